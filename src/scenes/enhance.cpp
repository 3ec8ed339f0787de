/*
 * Runs the upgrade shop: a category list on the left, pages of cards on the right and the cash at
 * the top. openTab is the centre of it, turning a category into rows, and replacePages turns the
 * rows into slides and the iCards list. A tapped card opens a modal dialog whose answer comes back
 * through the shared state to overlayEnded, which applies it and refreshes the cash text. The
 * slider is shared and not owned by the scene, so sliderMade_ tracks whether it needs disposing,
 * while built_ guards the entry points outside the time between create and destroy.
 */
#include "scenes/enhance.h"

#include <algorithm>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "datas/cardGrid.h"
#include "datatables/itemtypes.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "helpers/couponhelper.h"
#include "helpers/purchaseHelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/Screen.h"
#include "platform/util/NumberFormat.h"
#include "platform/widgets/Button.h"
#include "scenes/game.h"
#include "shopRules.h"
#include "vendors/slider.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

platform::SceneRegistrar<enhance> registration("enhance");

// Used both to open the dialog and to recognise its end in overlayEnded, so the two stay in step.
constexpr const char* kDialog = "overlays.confirmBuyOverlay";
constexpr double kPageWidth = 320;
constexpr int kCardsPerPage = 6;
constexpr double kFrameWidth = 324;
constexpr double kArrowWidth = 20;
constexpr double kArrowGap = 2;

// The categories that openTab also sends on to the purchase scene.
bool isPackType(const std::string& id) {
  return id == "coin" || id == "express" || id == "hint";
}

// The card area's top-left corner.
double cardLeft() {
  return cardGrid::left();
}
double cardTop() {
  return cardGrid::top();
}

}  // namespace

enhance::enhance() = default;

enhance::~enhance() = default;

// Needs a live store, as the pointer is dereferenced without a test.
dbManager& enhance::db() const {
  return *dbManager::shared();
}

void enhance::create(const platform::ValueMap&) {
  built_ = true;
  social_->view = view();
  // Taken when the shop is built and not in enter, so going to the purchase scene and back to a
  // shop that is still built does not change where Return leads.
  returnScene = scenes().getPrevious();
  iCards.clear();
  cashSound_ = platform::Audio::loadSound("media/audio/cash-register.mp3");

  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const bool tall = config::settings().device.tall;
  const bool japan = config::settings().japan_version;
  const auto& v = view();
  auto bg = platform::display::newImage(v, "media/store/ui/shop_bg.png", W / 2, H / 2, sc.actualContentWidth,
                                        sc.actualContentHeight);
  bg->name = "shopBackground";

  pageLayer_ = platform::display::newGroup(v);
  pageLayer_->name = "pageLayer";
  // Only the current page shows: the layer is clipped to the card area.
  pageLayer_->setClip(platform::Bounds::of(cardLeft(), cardTop() - 5, cardLeft() + 300, cardTop() + 185));

  // The category list.
  scrollTab::Options o;
  o.buttons = datatables::itemtypes();
  o.width = isHD ? 115 : tall ? 100 : 94;
  o.db = &db();
  o.ownedItems = db().getAllItems();
  o.onPress = [this](const std::string& id) { openTab(id); };
  tabs_ = scrollTab::create(o);
  tabs_->view->x = isHD ? 4 : W / 2 - (tall ? 245 : 240);
  // The Japanese edition's list starts higher (no panel there), but no higher than just below the
  // Return button, which would cover its first tab.
  tabs_->view->y = isHD ? 155 : japan ? std::max(50.0, sc.screenOriginY + 75 + 41.0 / 2 + 4) : 150;
  v->insert(tabs_->view);

  auto frame = platform::display::newImage(v, "media/store/ui/frame.png", cardLeft() + 150, cardTop() + 90,
                                           kFrameWidth, 230);
  frame->name = "frame";

  // Tablets get the panel in every edition, phones outside the Japanese one.
  if (isHD || !japan) buildPanel();

  // The page arrows either side of the card area.
  auto arrow = [&](const std::string& id, const std::string& side, double x, void (*step)()) {
    platform::ButtonOptions b;
    b.id = id;
    b.defaultFile = "media/store/ui/arrow_" + side + ".png";
    b.overFile = "media/store/ui/arrow_" + side + "_pressed.png";
    b.width = kArrowWidth;
    b.height = 65;
    b.onRelease = [step](platform::TouchEvent&) { step(); };
    auto btn = platform::Button::create(b);
    btn->x = x;
    btn->y = cardTop() + 90;
    v->insert(btn);
  };
  // Left and right of the card area, moved in only as far as needed to stay clear of the category
  // list's buttons and badges (tablets) and inside the screen (the narrowest phones).
  double tabsRight = 0;
  // Measured after the list was placed and inserted, since the bounds are in screen content
  // coordinates. With the buttons ending at 130 the left arrow's centre may not be below 142: the
  // gap of 2 plus half its width of 20.
  for (const auto& b : tabs_->storeBtns) tabsRight = std::max(tabsRight, b->contentBounds().xMax);
  const double screenRight = sc.screenOriginX + sc.actualContentWidth;
  arrow("arrowLeft", "left", std::max(cardLeft() - 35, tabsRight + kArrowGap + kArrowWidth / 2),
        [] { vendors::slider::slidePrev(); });
  arrow("arrowRight", "right", std::min(cardLeft() + 335, screenRight - kArrowGap - kArrowWidth / 2),
        [] { vendors::slider::slideNext(); });

  auto roof = platform::display::newImage(v, "media/store/ui/roof.png", W / 2, sc.screenOriginY + 30,
                                          sc.actualContentWidth, 60);
  roof->name = "roof";

  titleBorder_ = platform::display::newImage(v, "media/store/ui/title_border.png", 260, 0.225 * H, 200, 40);
  titleBorder_->name = "titleBorder";
  titleText_ = platform::display::newText(v, "", 260, 0.225 * H, hoboFont, 30);
  titleText_->name = "titleText";

  const double right = sc.screenOriginX + sc.actualContentWidth;
  auto bank =
      platform::display::newImage(v, "media/store/ui/coins.png", right - 40, sc.screenOriginY + 75, 40, 40);
  bank->name = "bank";
  cashText_ = platform::display::newText(v, "", 0, 0, hoboFont, 20);
  cashText_->name = "cashText";
  cashText_->setTextColor(255, 255, 255);
  // Anchored at its right end, so a longer amount grows to the left. The coin picture begins at
  // right - 60, just where the text ends.
  cashText_->setReferencePoint(platform::ReferencePoint::CenterRight);
  cashText_->x = right - 60;
  cashText_->y = sc.screenOriginY + 75;

  buttonhelper::plateButton(
      buttonhelper::returnPlate(), sc.screenOriginX + 55, sc.screenOriginY + 75, [this] { goBack(); }, v);

  // Last, because both calls write to objects made above: the cash text, the title and the page
  // layer.
  refreshCash();
  openTab("ingredient");
}

void enhance::buildPanel() {
  // Under the Return button and above the category list (whose first badge starts at y 150), left
  // of the page arrow, on every device class. The Kindle edition sells no cash here: its two rows
  // keep their places and the panel shrinks to them.
  const auto& sc = platform::screen();
  const bool tall = config::settings().device.tall;
  auto panel = platform::display::newGroup(view());
  panel->name = "buyPanel";
  std::vector<std::string> rows;
  if (!isKindle) rows.push_back("coin");
  rows.push_back("express");
  rows.push_back("hint");
  constexpr double kRowH = 18, kPanelW = 120, kPad = 3.5;
  // Three rows give 3 * 18 + 7 = 61, the Kindle's two give 43.
  const double panelH = kRowH * static_cast<double>(rows.size()) + 2 * kPad;
  auto bg = platform::display::newImage(panel, "media/store/ui/panel.png", 0, 0, kPanelW, panelH);
  bg->name = "buyPanelBackground";
  for (size_t i = 0; i < rows.size(); ++i) {
    // A copy for the tap listener, which outlives the local rows list.
    const std::string type = rows[i];
    auto row = platform::display::newGroup(panel);
    row->name = "panelRow." + type;
    // Row centres count from the panel's middle: with three rows they are at -18, 0 and 18.
    row->y = -panelH / 2 + kPad + kRowH * (static_cast<double>(i) + 0.5);
    // The whole row answers a tap, not only its picture or label.
    auto hit = platform::display::newRect(row, 0, 0, kPanelW - 6, kRowH);
    hit->setFillColor(255, 255, 255, 0);
    // The fill is fully transparent, so the rectangle has to be told to take taps all the same.
    hit->isHitTestable = true;
    const std::string icon = type == "coin"      ? "media/store/ui/coins.png"
                             : type == "express" ? "media/store/ui/express_icon.png"
                                                 : "media/store/ui/hint_icon.png";
    platform::display::newImage(row, icon, -kPanelW / 2 + 17, 0, 16, 16);
    if (type == "coin") {
      platform::display::newImage(row, "media/store/ui/coinsbutton.png", 10, 0, 70, 17);
      auto label = platform::display::newText(row, i18n("buycoin"), 10, 0, hoboFont, 13);
      label->setTextColor(255, 250, 200);
      label->name = "panelLabel.coin";
    } else {
      auto label = platform::display::newText(row, i18n(type == "express" ? "express" : "buyhint"), 10, 0,
                                              hoboFont, 13);
      label->setTextColor(84, 31, 17);
      label->name = "panelLabel." + type;
    }
    row->addTapListener([this, type](platform::TapEvent&) {
      goToStore(type, "slideLeft");
      return true;
    });
  }
  panel->xScale = panel->yScale = tall ? 0.86 : 0.8;
  // Half the scaled width is added because x is the panel's centre; its left edge ends up 4 units
  // inside the screen.
  panel->x = sc.screenOriginX + 4 + kPanelW * panel->xScale / 2;
  // Rows grow down from under the Return button; the phones' list starts at 150, the tablets' lower.
  panel->y = sc.screenOriginY + 96.5 + panelH * panel->yScale / 2;
  if (isHD)
    panel->y = (sc.screenOriginY + 96.5 + 155) / 2;  // the tablets' list starts lower: centre it in the gap
  buyPanel_ = panel;
}

void enhance::goToStore(const std::string& type, const std::string& effect) {
  platform::ValueMap params;
  params.set("type", type);
  scenes().gotoScene("inAppPurchase", effect, 300, std::move(params));
}

// Looks up the platform's product id and starts the purchase, on Android after the reminder has
// been answered. A missing card, item or id ends as an empty id, for which no purchase is made.
void enhance::buyPack(const ICardPtr& card) {
  const std::string osName = platform::currentDevice().platformName;
  const std::string* id = card && card->item ? card->item->productId(osName) : nullptr;
  const std::string productId = id ? *id : "";
  // Captures the id by value, because on Android it runs after buyPack has returned. The state
  // entry is cleared before the purchase begins.
  auto buy = [productId] {
    scenes().state().clear(shopRules::kInAppPurchase);
    if (!productId.empty()) purchaseHelper::purchase(productId);
  };
  if (config::keys().platform == "Android") {
    platform::showAlert("", i18n("inappreminder"), {"OK"}, [buy](const platform::AlertEvent&) { buy(); });
  } else {
    buy();
  }
}

// With centred set, text and border go back to their common place; otherwise just the wording
// changes. Before the title exists the call does nothing.
void enhance::setTitle(const std::string& text, bool centred) {
  if (!titleText_) return;
  titleText_->setText(text);
  if (centred) {
    titleText_->x = 260;
    titleText_->y = 0.225 * platform::screen().contentHeight;
    if (titleBorder_) {
      titleBorder_->x = titleText_->x;
      titleBorder_->y = titleText_->y;
    }
  }
}

// Shows one category, replacing all pages. "free" and "coupon" have a board in place of cards and
// return early; an unknown id is logged and leaves the present tab as it is.
void enhance::openTab(const std::string& id) {
  if (!built_) return;
  if (id == "free") {
    currentTab = id;
    setTitle(i18n("freecoins"), true);
    // A post may be answered after the player has left the shop: the store, which outlives the
    // scene, pays it then; only the cash text and the till need the shop.
    std::weak_ptr<dbManager> store = dbManager::shared();
    // Gives true when the shop has taken the result itself, payment included. The callback below
    // must stop then, or the same post would be paid twice.
    auto shown = guarded([this](const socialhelper::PostResult& r) {
      postResult(r);
      return true;
    });
    replacePages(
        {}, socialhelper::drawSocialBoard(social_, [shown, store](const socialhelper::PostResult& r) mutable {
          if (shown(r)) return;
          if (r.isError) return;
          if (auto s = store.lock()) s->setPost(r.platform);
          // The shop has been built again since: its cash text shows the reward.
          auto* shop = dynamic_cast<enhance*>(scenes().getScene("enhance"));
          if (shop && shop->built_) shop->refreshCash();
        }));
    return;
  }
  if (id == "coupon") {
    currentTab = id;
    setTitle(i18n("coupon"), true);
    // Has to come before the board is drawn: replacePages removes any coupon board and makes the
    // empty first page that the new board is put on.
    replacePages({});
    auto board = couponhelper::drawCouponBoard(db(), guarded([this] { refreshCash(); }));
    board->x = 150;  // the middle of the card area
    board->y = 90;
    if (auto page = std::dynamic_pointer_cast<platform::Group>(vendors::slider::getSlide(1)))
      page->insert(board);
    return;
  }
  // There is no return here: the category is also laid out in the shop while the scene changes.
  if (isPackType(id)) goToStore(id, "slideRight");
  const CatalogTable* table = datatables::byType(id);
  if (!table) {
    platform::logMessage(platform::LogCategory::App, "enhance: no category \"%s\"", id.c_str());
    return;
  }
  currentTab = id;
  // Only the ingredients go through the query sorted by price.
  auto rows = id == "ingredient" ? dataMapper::getItemsByTypeSortByPrice(db(), id)
                                 : dataMapper::getItemsByType(db(), id);
  replacePages(rows);
  setTitle(table->name, true);
}

// Closes the post box whatever the outcome, then pays, shows the new cash and plays the till sound
// for a post without error.
void enhance::postResult(const socialhelper::PostResult& result) {
  socialhelper::removePostBox(social_);
  if (result.isError || !built_) return;
  db().setPost(result.platform);
  refreshCash();
  platform::PlayOptions o;
  o.channel = SOUND_CHANNEL;
  platform::Audio::play(cashSound_, o);
}

// Rebuilds the slider from nothing for each tab. The board is used only when there are no rows.
void enhance::replacePages(const std::vector<CatalogRow>& rows, const platform::GroupPtr& board) {
  couponhelper::removeBoard();
  // On the first tab of a building there is nothing to dispose of. Afterwards the card list is
  // emptied together with the pages, so it never mixes cards of two tabs.
  if (sliderMade_) {
    vendors::slider::dispose();
    iCards.clear();
  }
  vendors::slider::init(kPageWidth);
  sliderMade_ = true;
  auto sprite = vendors::slider::getSprite();
  sprite->x = cardLeft();
  sprite->y = cardTop();
  pageLayer_->insert(sprite);

  auto onTap = [this](const ICardPtr& c) { cardTapped(c); };
  platform::GroupPtr page;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Every sixth row opens a new page: row index 7 goes to slot 1 of page2, and 13 rows make
    // pages of 6, 6 and 1.
    const size_t slot = i % kCardsPerPage;
    if (slot == 0) {
      page = platform::display::newGroup();
      page->name = "page" + std::to_string(i / kCardsPerPage + 1);
      vendors::slider::addSlide(page);
    }
    auto card = ICard::create(rows[i], onTap);
    const platform::Vec2 centre = cardGrid::centre(static_cast<int>(slot));
    // The grid gives centres in the scene's coordinates, but the slider's sprite already sits at
    // the card area's corner, so that corner is taken off again.
    card->view->x = centre.x - cardLeft();
    card->view->y = centre.y - cardTop();
    page->insert(card->view);
    iCards.push_back(card);
  }
  // An empty category still gets one page, and the coupon tab relies on it when it asks the slider
  // for slide 1.
  if (rows.empty()) {
    page = platform::display::newGroup();
    page->name = "page1";
    vendors::slider::addSlide(page);
    if (board) {
      board->x += 50;
      board->y += 25;
      page->insert(board);
    }
  }
}

void enhance::refreshCash() {
  if (cashText_)
    cashText_->setText(platform::numbers::withSeparators(static_cast<int64_t>(db().getTotalCash())));
}

void enhance::enter(const platform::ValueMap& params) {
  if (!built_) return;
  listenForBack([this] { goBack(); });
  scenes().purgeScene("mainMenu");
  scenes().purgeScene("inAppPurchase");
  // exit disposes of the sound and empties the handle, so an enter without a new create has to
  // load it again.
  if (!cashSound_) cashSound_ = platform::Audio::loadSound("media/audio/cash-register.mp3");

  auto& store = db();
  // Tutorial 10 belongs to a visit from the game and is marked as run as soon as it is shown, so
  // it does not come up on the next one.
  if (returnScene == "game" && !store.isTutorialRan(10)) {
    auto host = std::make_shared<commonFunctions::TutorialHost>();
    host->view = view();
    commonFunctions::showTutorial(host, 10, store);
    store.setTutorialRan(10);
  }
  // Replaces the ingredient tab that create opened, when the caller asked for a certain category.
  if (params.has("item")) openTab(params.text("item"));
  refreshCash();
  if (config::settings().japan_version) adHelper::showMediumAds();
}

void enhance::goBack() {
  // Set before the scene change, so that the entry is in the shared state when the game scene
  // takes over.
  if (returnScene == "game") scenes().state().set(game::kResumeGame, true);
  audiohelper::playButtonSound();
  scenes().gotoScene(returnScene.empty() ? "mainMenu" : returnScene, "slideRight", 300);
}

void enhance::exit() {
  removeKeyListeners();
  socialhelper::removePostBox(social_);
  if (config::settings().japan_version) adHelper::hideMediumAds();
  platform::Audio::stop(SOUND_CHANNEL);
  platform::Audio::dispose(cashSound_);
  // The empty handle is what enter tests to decide on reloading.
  cashSound_ = {};
}

void enhance::destroy() {
  socialhelper::removePostBox(social_);
  social_->view.reset();
  // Must be asked before currentTab is cleared at the end.
  if (currentTab == "coupon") couponhelper::removeBoard();
  if (sliderMade_) vendors::slider::dispose();
  // Cleared with the slider gone, or the first replacePages of the next building would dispose of
  // it again.
  sliderMade_ = false;
  built_ = false;
  iCards.clear();
  tabs_.reset();
  pageLayer_.reset();
  titleText_.reset();
  cashText_.reset();
  titleBorder_.reset();
  buyPanel_.reset();
  currentTab.clear();
}

// Opens the dialog with the card and whether the cash is enough at this moment. Nothing is bought
// here; the decision arrives in overlayEnded.
void enhance::cardTapped(const ICardPtr& card) {
  if (!card || !card->item) return;
  const bool isEnoughCash = shopRules::isEnoughCash(*card->item, db());
  platform::OverlayOptions o;
  o.effect = "zoomOutIn";
  o.time = 200;
  o.isModal = true;
  o.params.set("iCard", card);
  o.params.set("isEnoughCash", isEnoughCash);
  scenes().showOverlay(kDialog, std::move(o));
}

void enhance::overlayEnded(const std::string& overlayName) {
  if (!built_) return;
  if (overlayName == kDialog) {
    using Kind = shopRules::DialogAnswer::Kind;
    // The dialog leaves its answer in the shared state, so this is read only when that dialog has
    // ended and not for other overlays.
    const shopRules::DialogAnswer answer = shopRules::takeAnswer(scenes().state());
    switch (answer.kind) {
      case Kind::Purchased: {
        // Gets the whole list, not just the bought card, and is followed by the list refresh so
        // that the tabs work from the new set of owned items.
        shopRules::afterPurchase(iCards, answer.card, db());
        if (tabs_) tabs_->refresh(db().getAllItems());
        platform::PlayOptions o;
        o.channel = SOUND_CHANNEL;
        platform::Audio::play(cashSound_, o);
        break;
      }
      case Kind::Pack:
        buyPack(answer.card);
        break;
      // Leads to the free-coin tab or to the coin page of the purchase scene; any other value
      // leaves the shop as it is.
      case Kind::GetCoin:
        if (answer.coin == shopRules::kFreeCoin)
          openTab("free");
        else if (answer.coin == shopRules::kBuyCoin)
          goToStore("coin", "slideRight");
        break;
      case Kind::ChosenTopping:
        shopRules::toppingToggle(iCards, answer.card, db(), false);
        break;
      case Kind::ChosenItem:
        shopRules::chooseItem(iCards, answer.card, db());
        break;
      case Kind::None:
        break;
    }
  }
  // Runs after every overlay, whatever the answer, so the amount shown follows the store.
  refreshCash();
}
