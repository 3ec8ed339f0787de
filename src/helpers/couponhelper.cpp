#include "helpers/couponhelper.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "datatables/catalog.h"
#include "datatables/coupons.h"
#include "dbManager.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Frame.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/native/Native.h"
#include "platform/util/Digest.h"
#include "platform/widgets/Button.h"

namespace couponhelper {

namespace {

// The board, scaled to the shop's card area; everything else is placed about its centre.
constexpr double kBoardW = 296, kBoardH = 186;
constexpr double kFieldY = -58;
constexpr double kFieldX = -22;

struct Page {
  dbManager* store = nullptr;
  std::function<void()> callback;
  platform::GroupPtr board;
  platform::DisplayObjectPtr fieldFrame, checkButton;
  platform::TextFieldPtr field;
  platform::TextPtr desc, errorTitle, errorText;
  int followStep = 0;
  uint64_t generation = 0;
  bool checking = false;  // a check waits for the time service: the button takes no second tap
};

Page& page() {
  static Page p;
  return p;
}
uint64_t nextGeneration = 0;

// Every byte sequence a code field could hold; only well-formed UTF-8 can ever be a code.
bool isValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80)
      n = 0, cp = c;
    else if ((c & 0xE0) == 0xC0)
      n = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      n = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      n = 3, cp = c & 0x07;
    else
      return false;
    if (i + n >= s.size() && n > 0) return false;  // cut off at the end
    for (size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000)) return false;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += n + 1;
  }
  return true;
}

// On the stage and visible all the way up (a scene left behind stays in place, hidden).
bool onStage(const platform::DisplayObjectPtr& object) {
  const auto& stage = platform::stage();
  if (!object || !object->isVisible) return false;
  for (auto p = object->parent(); p; p = p->parent()) {
    if (!p->isVisible) return false;
    if (p == stage.scenes() || p == stage.overlays()) return true;
  }
  return false;
}

// A one-line text wider than `room` gets a smaller size, so that every language fits the board.
void fitWidth(const platform::TextPtr& t, double room) {
  if (t->width() > room) t->setSize(t->style().size * room / t->width());
}

bool readsAsDate(const commonFunctions::DateTimeRecord& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
}

void stopFollowing() {
  auto& p = page();
  if (p.followStep) platform::Frame::removeStep(p.followStep);
  p.followStep = 0;
}

// The native field lives above every scene; it follows its frame on the board while the board is
// on screen, and goes with the board.
void follow() {
  auto& p = page();
  if (!p.field) return;
  if (!p.board) {
    removeBoard();
    return;
  }
  // The shop's kept view is hidden while another scene shows: the field waits unseen.
  if (!onStage(p.board)) {
    if (p.field->hasFocus()) platform::setKeyboardFocus(nullptr);
    p.field->isVisible = false;
    return;
  }
  const auto at = p.fieldFrame->localToContent({0, 0});
  p.field->x = at.x;
  p.field->y = at.y;
  p.field->isVisible = true;
}

void removeErrorLine() {
  auto& p = page();
  if (p.errorTitle) p.errorTitle->removeSelf();
  if (p.errorText) p.errorText->removeSelf();
  p.errorTitle.reset();
  p.errorText.reset();
}

void showError(const std::string& key, double size) {
  auto& p = page();
  if (!p.board || !p.fieldFrame) return;  // no form any more (the page shows a prize)
  removeErrorLine();
  if (p.desc) p.desc->removeSelf();
  p.desc.reset();
  const double y = kFieldY + 30;
  p.errorTitle = platform::display::newText(p.board, i18n("error"), 0, y, hoboFont, size);
  p.errorTitle->name = "couponErrorTitle";
  p.errorTitle->setTextColor(220, 0, 0);
  p.errorText = platform::display::newText(p.board, i18n(key), 0, y, hoboFont, size);
  p.errorText->name = "couponErrorText";
  p.errorText->setTextColor(0, 0, 0);
  // "Error" then the message, as one centred line under the text box, smaller when it would not fit.
  const double fullWidth = p.errorTitle->width() + 6 + p.errorText->width(), room = kBoardW - 30;
  if (fullWidth > room) {
    p.errorTitle->setSize(size * room / fullWidth);
    p.errorText->setSize(size * room / fullWidth);
  }
  const double gap = 6, w1 = p.errorTitle->width(), w2 = p.errorText->width();
  const double left = kFieldX - (w1 + gap + w2) / 2;
  p.errorTitle->x = left + w1 / 2;
  p.errorText->x = left + w1 + gap + w2 / 2;
}

// Shows the prize in place of the form; nothing when the page is gone.
void showGranted(uint64_t generation, const std::string& picture, double w, double h) {
  auto& p = page();
  if (p.generation != generation || !p.board) return;
  removeErrorLine();
  stopFollowing();
  if (p.field) p.field->removeField();
  p.field.reset();
  for (auto* o : {&p.fieldFrame, &p.checkButton}) {
    if (*o) (*o)->removeSelf();
    o->reset();
  }
  if (p.desc) p.desc->removeSelf();
  p.desc.reset();
  auto congrats = platform::display::newText(p.board, i18n("congratulation"), 0, -66, hoboFont, 20);
  congrats->name = "couponCongrats";
  congrats->setTextColor(0, 0, 0);
  auto prize = platform::display::newImage(p.board, picture, 0, -28, w, h);
  prize->name = "couponPrize";
  auto redeemed = platform::display::newText(p.board, i18n("prizeredeemed"), 0, 9, hoboFont, 16);
  redeemed->name = "couponRedeemed";
  redeemed->setTextColor(0, 0, 0);
}

struct Grant {
  long long cash = 0;
  CatalogRow topping;
};

// What the code gives on `date`, or nothing.
std::optional<Grant> match(const std::string& code, const commonFunctions::DateTimeRecord& date) {
  const auto& list = datatables::coupons();
  for (const auto& c : list) {
    const auto* id = std::get_if<std::string>(&c.id);
    if (c.type == "fixedcoin" && id && *id == code) return Grant{c.value, nullptr};
  }
  const std::string* salt = config::lookup(config::keys().SALT, config::keys().platform);
  if (salt) {
    for (const auto& c : list) {
      const auto* id = std::get_if<int>(&c.id);
      if (c.type != "coin" || !id || dailyCode(*id, date, *salt) != code) continue;
      // The first row with that number says what it is worth.
      for (const auto& r : list) {
        const auto* rid = std::get_if<int>(&r.id);
        if (rid && *rid == *id) return Grant{r.value, nullptr};
      }
    }
  }
  if (auto row = dataMapper::getCouponItem(code)) return Grant{0, row};
  return std::nullopt;
}

void answered(const platform::network::Event& e, const std::string& code, dbManager* store,
              std::function<void()> callback, uint64_t generation) {
  auto& p = page();
  const bool samePage = p.generation == generation;
  if (samePage) p.checking = false;
  auto error = [&](const std::string& key, double size) {
    if (samePage) showError(key, size);
  };
  std::optional<commonFunctions::DateTimeRecord> date;
  // An empty answer must not fall back to the device's clock: only a date the service gave counts.
  if (!e.isError && e.status != 503 && e.status != 404 && !e.response.text.empty())
    date = commonFunctions::parseServerDateTime(e.response.text);
  if (!date || !readsAsDate(*date)) {
    error("connectionerror", 13);
    return;
  }
  // Two checks of one code may be on their way at once; only the first answer may grant it.
  if (store->isCouponUsed(code)) {
    error("invalidcode", 16);
    return;
  }
  auto grant = match(code, *date);
  if (!grant) {
    error("invalidcode", 16);
    return;
  }
  if (grant->topping) {
    store->addItem(grant->topping->itemId, "ingredient", false);
    grant->topping->unlocked = true;
  } else {
    store->addCash(grant->cash);
  }
  store->setCouponUsed(code);
  if (grant->topping) {
    const CatalogTable* t = datatables::byType("ingredient");
    const double w = t ? t->width : 110, h = t ? t->height : 110;
    showGranted(generation, "media/store/" + grant->topping->imgName + ".png", 0.3 * w, 0.3 * h);
  } else {
    showGranted(generation, "media/store/coin1.png", 76, 50);
  }
  if (callback) callback();
}

}  // namespace

std::string dailyCode(int id, const commonFunctions::DateTimeRecord& date, const std::string& salt) {
  const auto& w = config::keys().COUPON_WEIGHTS;
  const long long number = static_cast<long long>(date.year) * w.year +
                           static_cast<long long>(date.month) * w.month +
                           static_cast<long long>(date.day) * w.day + id;
  return platform::digest::md5Hex(std::to_string(number) + salt).substr(0, 7);
}

platform::GroupPtr drawCouponBoard(dbManager& store, std::function<void()> callback) {
  removeBoard();
  auto& p = page();
  p.store = &store;
  p.callback = std::move(callback);
  p.generation = ++nextGeneration;

  p.board = platform::display::newGroup();
  p.board->name = "couponBoard";
  platform::display::newImage(p.board, "media/store/ui/coupon_board.png", 0, 0, kBoardW, kBoardH);

  p.fieldFrame =
      platform::display::newImage(p.board, "media/store/ui/coupon_field.png", kFieldX, kFieldY, 170, 34);
  p.fieldFrame->name = "couponFieldFrame";
  p.field = platform::TextField::createField(0, 0, 160, 30);
  p.field->name = "couponField";
  p.field->setListener(onSubmit);
  p.field->isVisible = false;  // until it has followed its frame onto the screen

  platform::ButtonOptions o;
  o.id = "couponCheck";
  o.defaultFile = "media/store/ui/coupon_check.png";
  o.width = 34;
  o.height = 34;
  o.onRelease = [](platform::TouchEvent&) {
    if (auto f = page().field) check(f->text());
  };
  auto checkBtn = platform::Button::create(o);
  checkBtn->x = kFieldX + 85 + 20;
  checkBtn->y = kFieldY;
  p.board->insert(checkBtn);
  p.checkButton = checkBtn;

  platform::TextOptions d;
  d.text = i18n("typeincoupon");
  d.fontSize = 13;
  d.width = 190;
  d.align = platform::TextAlign::Center;
  p.desc = platform::display::newText(p.board, d, kFieldX, -14);
  p.desc->name = "couponDesc";
  p.desc->setTextColor(0, 0, 0);

  auto more = platform::display::newText(p.board, i18n("likefollowmorecoupon"), 0, 32, hoboFont, 18);
  more->name = "couponMore";
  fitWidth(more, kBoardW - 30);
  more->setTextColor(0, 0, 0);

  auto linkButton = [&](const std::string& id, const std::string& picture, const std::string& key, double x,
                        std::string url) {
    buttonhelper::Plate b{
        .id = id, .picture = picture, .width = 100, .height = 34, .label = i18n(key), .fontSize = 16};
    buttonhelper::plateButton(
        b, x, 66,
        [url] {
          audiohelper::playButtonSound();
          platform::native::openURL(url);
        },
        p.board);
  };
  linkButton("couponLike", "media/store/ui/likebutton.png", "like", -60, config::keys().FACEBOOK.LIKE);
  linkButton("couponFollow", "media/store/ui/followbutton.png", "follow", 60, config::keys().TWITTER.FOLLOW);

  p.followStep = platform::Frame::addStep(platform::kPhaseLate, [](uint64_t) { follow(); });
  return p.board;
}

void onSubmit(const platform::TextInputEvent& event) {
  if (event.phase == "submitted" || event.phase == "ended") {
    auto f = page().field;
    if (f && f->hasFocus()) platform::setKeyboardFocus(nullptr);
  }
}

void check(const std::string& code) {
  auto& p = page();
  if (!p.store || !p.board || p.checking) return;
  // No code is anything but plain text; a field holding broken UTF-8 can match none, and such
  // bytes are never handed to the database.
  if (!isValidUtf8(code) || p.store->isCouponUsed(code)) {
    showError("invalidcode", 16);
    return;
  }
  logEvent("use coupon");
  p.checking = true;
  dbManager* store = p.store;
  auto callback = p.callback;
  const uint64_t generation = p.generation;
  commonFunctions::getNetworkTime([code, store, callback, generation](const platform::network::Event& e) {
    answered(e, code, store, callback, generation);
  });
  if (platform::keyboardFocus()) platform::setKeyboardFocus(nullptr);
}

platform::TextFieldPtr field() {
  return page().field;
}

void removeBoard() {
  auto& p = page();
  stopFollowing();
  if (p.field) p.field->removeField();
  p.field.reset();
  removeErrorLine();
  p.board.reset();
  p.fieldFrame.reset();
  p.checkButton.reset();
  p.desc.reset();
  // A pending answer keeps its own store and callback; the page itself is over.
  p.generation = ++nextGeneration;
  p.checking = false;
}

}  // namespace couponhelper
