/*
 * Draws a grid of language flags, greys all but the current one, and on a tap stores the new
 * choice both through dbManager and in the global language. create() fills flags_, and each tap
 * listener finds its flag there by index, so the list must keep the order in which the pictures
 * were made. The on-screen button and the back key share one way out, back().
 */
#include "scenes/selectLanguage.h"

#include <cmath>

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/languages.h"
#include "dbManager.h"
#include "helpers/audiohelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

platform::SceneRegistrar<selectLanguage> registration("selectLanguage");

constexpr int kGrey = 100;

}  // namespace

selectLanguage::~selectLanguage() = default;

// Splits the area into equal cells and returns the centre of one, so dx and dy are half a cell.
// For the last flag of a full line i % 4 is 0, which makes c -1 and is turned into 7 * dx. On 480
// x 320 with six flags, dx is 60 and dy is 80: flag 4 stands at (420, 80) and flag 5 at (60, 240).
// Fewer than four flags share a single line.
platform::Vec2 selectLanguage::flagPosition(int i, int n, double w, double h) {
  double dx, dy;
  if (n >= 4) {
    dx = w / 8;
    dy = h / (2 * std::ceil(n / 4.0));
  } else {
    dx = w / (2.0 * n);
    dy = h / 2;
  }
  const int c = 2 * (i % 4) - 1;
  const double x = c == -1 ? 7 * dx : c * dx;
  const double y = dy * (2 * std::ceil(i / 4.0) - 1);
  return {x, y};
}

void selectLanguage::create(const platform::ValueMap&) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  flags_.clear();

  // Both pictures reach over the bands a letterboxed screen leaves beside the content.
  auto bg = platform::display::newImage(v, "media/tutorials/page/background.png", W / 2, H / 2,
                                        sc.actualContentWidth, sc.actualContentHeight);
  bg->name = "background";
  auto header =
      platform::display::newImage(v, "media/tutorials/page/header.png", W / 2, 30, sc.actualContentWidth, 60);
  header->name = "header";

  platform::ButtonOptions b;
  b.id = "backButton";
  b.defaultFile = "media/tutorials/page/button_backa.png";
  b.overFile = "media/tutorials/page/button_backb.png";
  b.width = 33;
  b.height = 37;
  b.onRelease = [this](platform::TouchEvent&) { back(); };
  auto backBtn = platform::Button::create(b);
  backBtn->x = 10 + 33 / 2.0;
  backBtn->y = 10 + 37 / 2.0;
  v->insert(backBtn);

  // The header's sign is light, for the dark titles of the other frames; this title is yellow.
  auto board = platform::display::newImage(v, "media/tutorials/page/title_board.png", W / 2, 30, 170, 38);
  board->name = "titleBoard";
  auto title = platform::display::newEmbossedText(v, i18n("language"), W / 2, 30, hoboFont, 25);
  title->setTextColor(250, 204, 46);
  title->name = "title";

  const auto& table = datatables::languages();
  const int n = static_cast<int>(table.list.size());
  for (int i = 1; i <= n; ++i) {
    const LanguageEntry& row = table.list[static_cast<size_t>(i - 1)];
    const auto at = flagPosition(i, n, W, H);
    auto picture = platform::display::newImage(v, row.img, at.x, at.y, table.width, table.height);
    picture->name = "flag_" + row.id;
    if (!language || *language != row.id) picture->setFillColor(kGrey, kGrey, kGrey);
    // The entry points into the language table instead of copying the row, so the table must
    // outlive this view.
    flags_.push_back({picture, &row});
    const size_t index = flags_.size() - 1;
    // The index is captured rather than a reference, because flags_ may move its entries while it
    // grows. The range check covers a tap that arrives after destroy() has emptied the list.
    picture->addTapListener([this, index](platform::TapEvent&) {
      if (index < flags_.size()) choose(flags_[index]);
      return true;
    });
  }
}

void selectLanguage::choose(const Flag& flag) {
  // Greying every flag first means the old choice need not be known, and tapping the current flag
  // again leaves it bright.
  for (auto& f : flags_) f.picture->setFillColor(kGrey, kGrey, kGrey);
  dbManager::shared()->setUserLanguage(flag.row->id);
  flag.picture->setFillColor(255, 255, 255);
  language = flag.row->id;
}

void selectLanguage::enter(const platform::ValueMap&) {
  scenes().purgeScene("gameOptions");
  listenForBack([this] { back(); });
}

void selectLanguage::exit() {
  removeKeyListeners();
}

void selectLanguage::destroy() {
  removeKeyListeners();
  flags_.clear();
}

void selectLanguage::back() {
  audiohelper::playButtonSound();
  scenes().gotoScene("gameOptions", "slideRight", 300);
}
