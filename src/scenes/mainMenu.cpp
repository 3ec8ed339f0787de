/*
 * Builds the title screen and sends each of its buttons on to a scene, an overlay or a service.
 * create lays out the phone or the tablet menu and, while doorsPending_ is set, puts the title
 * doors on top; the first touch then runs openDoors, which slides them away and leads to an advert
 * or a prompt. Dialogs answer through keys in the shared state, which overlayEnded reads and
 * clears before it acts. Answers that may come late, from the sign-in or from the application's
 * return, look the menu up by name again instead of keeping a pointer to it.
 */
#include "scenes/mainMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "helpers/adHelper.h"
#include "helpers/appliPromotionHelper.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "helpers/socialhelper.h"
#include "overlays/confirmLogoutOverlay.h"
#include "overlays/confirmResetOverlay.h"
#include "platform/app/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/native/Alert.h"
#include "platform/native/Native.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/gamenetwork/GameNetwork.h"
#include "platform/system/Screen.h"
#include "platform/time/Timer.h"
#include "platform/time/Transition.h"
#include "startup.h"
#include "vendors/device.h"
#include "vendors/parse.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// The size the title doors' pictures are drawn at; the porthole and the handle keep its proportions.
constexpr double kDoorArtWidth = 341, kDoorArtHeight = 384;

// A dialog over the menu: modal, "zoomOutIn", 300 ms.
platform::OverlayOptions dialogOptions() {
  platform::OverlayOptions o;
  o.effect = "zoomOutIn";
  o.time = 300;
  o.isModal = true;
  return o;
}

// The plate's size also places it by its right edge and positions the count on the store button,
// so the three must change together.
constexpr double kMenuW = 135, kMenuH = 37;
constexpr double kSocialX = -50, kSocialY = 30;  // x from the content's centre
constexpr platform::Color kWhite{255, 255, 255, 255};
constexpr platform::Color kPressed{100, 100, 100, 255};
constexpr platform::Color kYellow{250, 204, 46, 255};

constexpr const char* kLikePrompt = "overlays.fbLikeOverlay";
constexpr const char* kFollowPrompt = "overlays.twitterFollowOverlay";
constexpr const char* kAdNetwork = "admob";  // the interstitial request names a network it ignores

platform::SceneRegistrar<mainMenu> registration("mainMenu");

// From the first time the menu is made to the end of the run: coming back to the application
// after a side button opened the social or follow page pays the like reward (once ever).
void listenForResume() {
  // The listener is never taken off again, so this flag keeps a second mainMenu object from adding
  // another one and handling each return twice.
  static bool listening = false;
  if (listening) return;
  listening = true;
  platform::AppEvents::addListener([](const platform::AppEvent& e) {
    if (e.type != "applicationResume") return;
    // Looked up at the moment of the event, since the menu that opened the page may have been
    // destroyed by then.
    auto* menu = dynamic_cast<mainMenu*>(scenes().getScene("mainMenu"));
    if (!menu || !menu->socialReward) return;
    socialhelper::rewardFbLike(*dbManager::shared());
    // Cleared after the reward, so that the next return to the application does not ask for it
    // again.
    menu->socialReward = false;
  });
}

}  // namespace

mainMenu::mainMenu() {
  listenForResume();
}
mainMenu::~mainMenu() = default;

dbManager& mainMenu::db() const {
  return *dbManager::shared();
}

// The phone menu trusts the store's started flag. The tablet menu works it out: day 1 with exactly
// the initial money counts as not started, while any other amount, or day 2 and later, enables the
// button.
bool mainMenu::continueEnabled(dbManager& store, bool tabletLayout) {
  if (!tabletLayout) return store.isGameStarted();
  return store.getDay() > 1 || store.getTotalCash() != config::keys().initialMoney;
}

// The action is a member function called on this object when the button is released. With a right
// edge at 465.6 the plate's centre is at 465.6 - 67.5 = 398.1.
std::shared_ptr<platform::Button> mainMenu::menuButton(const std::string& id, const std::string& label,
                                                       double rightX, double y, void (mainMenu::*action)()) {
  buttonhelper::Plate p{.id = id,
                        .picture = "media/main_menu/menubutton.png",
                        .width = kMenuW,
                        .height = kMenuH,
                        .label = label,
                        .fontSize = 18,
                        .color = kWhite,
                        .pressedColor = kPressed,
                        .emboss = true,
                        .labelYOffset = -2};
  // Placed by the middle of its right edge.
  return buttonhelper::plateButton(
      p, rightX - kMenuW / 2, y, [this, action] { (this->*action)(); }, view());
}

std::shared_ptr<platform::Button> mainMenu::sideButton(const std::string& id, const std::string& file,
                                                       double y, void (mainMenu::*action)()) {
  platform::ButtonOptions o;
  o.id = id;
  o.defaultFile = file;
  o.width = 50;
  o.height = 50;
  o.onRelease = [this, action](platform::TouchEvent&) { (this->*action)(); };
  auto b = platform::Button::create(o);
  b->x = 60 - 25;  // right edge at 60
  b->y = y;
  view()->insert(b);
  return b;
}

void mainMenu::setContinue(bool enabled) {
  // There is no button when create stopped for want of a store, or after destroy.
  if (!continueBtn) return;
  continueBtn->setEnabled(enabled);
  continueBtn->alpha = enabled ? 1 : 0.4;
  // The dimmed button also gets the pressed colour for both label states, so its label does not
  // change under a finger.
  if (enabled)
    continueBtn->setLabelColor(kYellow, kPressed);
  else
    continueBtn->setLabelColor(kPressed, kPressed);
}

void mainMenu::create(const platform::ValueMap&) {
  // Nearly everything below reads the store. Without it the view stays empty and doorsPending_
  // keeps its value for a later build.
  if (!dbManager::shared()) {
    platform::logMessage(platform::LogCategory::App, "mainMenu: no store in the shared state");
    return;
  }
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  // A new build of the menu forgets a page visit that has not been rewarded yet.
  socialReward = false;

  adHelper::AdSetup setup;
  setup.dbManager = dbManager::shared();
  setup.sceneManager = &scenes();
  setup.mainMenuName = "mainMenu";
  // Comes before the doors and prompts are built, because those paths end in calls to adHelper.
  adHelper::init(setup);

  // The first screen of a start on a save already rewarded today: its larger pictures are decoded
  // together rather than one after another.
  std::vector<std::string> pictures = {"media/main_menu/bg_new.png", "media/main_menu/menubutton.png",
                                       "media/main_menu/setting.png", "media/main_menu/settingpressed.png"};
  if (doorsPending_)
    for (const char* p : {"media/main_menu/door_left.png", "media/main_menu/door_right.png",
                          "media/main_menu/door_porthole.png", "media/main_menu/door_handle.png",
                          config::settings().japan_version ? "logo_ja/logo.png" : "logo_en/logo.png"})
      pictures.push_back(p);
  platform::preloadPictures(pictures);

  // Grown (keeping its shape) where a letterboxed screen is larger than the picture.
  const double bgScale = std::max({1.0, sc.actualContentWidth / 682, sc.actualContentHeight / 384});
  auto bg = platform::display::newImage(v, "media/main_menu/bg_new.png", W / 2, H / 2, 682 * bgScale,
                                        384 * bgScale);
  bg->name = "background";

  // Both layouts must set continueBtn, which setContinue needs later when a reset is confirmed.
  if (isHD)
    buildTablet(v);
  else
    buildPhone(v);

  if (isDemo || isDebug) {
    platform::ButtonOptions sq;
    sq.id = "debugCashButton";
    sq.shape = platform::ButtonShape::Rect;
    sq.width = sq.height = 50;
    sq.fillDefault = {255, 0, 0, 120};
    sq.fillOver = {255, 0, 0, 200};
    sq.fontSize = 0;
    sq.onRelease = [this](platform::TouchEvent&) { debugCash(); };
    auto square = platform::Button::create(sq);
    square->x = 95;
    square->y = 35;
    v->insert(square);
  }

  platform::ButtonOptions o;
  o.id = "settingsButton";
  o.defaultFile = "media/main_menu/setting.png";
  o.overFile = "media/main_menu/settingpressed.png";
  o.width = 50;
  o.height = 50;
  o.onRelease = [this](platform::TouchEvent&) { settings(); };
  auto settingsBtn = platform::Button::create(o);
  settingsBtn->x = 10 + 25;  // top-left corner 10 in from the edges
  settingsBtn->y = 10 + 25;
  v->insert(settingsBtn);

  auto version = platform::display::newText(v, config::keys().VERSION, 0, 0, "", 8);
  version->name = "versionText";
  version->setReferencePoint(platform::ReferencePoint::BottomRight);
  version->x = W - 3;
  version->y = H - 3;

  // The doors come last so that they and their touch catcher lie over all the controls. The flag
  // is cleared here, so returning to a rebuilt menu shows it without doors.
  if (doorsPending_) {
    doorsPending_ = false;
    buildTitleDoors(v);
  }
}

// Even runs may ask for the like and odd runs for the follow, each until it is done. Run 1 asks
// nothing, run 2 gives the like prompt and run 3 the follow prompt; run 4 of a player who already
// likes the page gives the empty string, which means no prompt.
std::string mainMenu::promptFor(long long runCount, bool facebookLiked, bool twitterLiked) {
  if (!facebookLiked && runCount % 2 == 0) return kLikePrompt;
  if (!twitterLiked && runCount % 2 != 0 && runCount != 1) return kFollowPrompt;
  return "";
}

void mainMenu::buildTitleDoors(const platform::GroupPtr& v) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const double doorW = sc.actualContentWidth / 2, doorH = sc.actualContentHeight;
  // Both meet at the content's centre: the left one by its right edge, the right one by its left.
  // The door picture is stretched over its half of the screen, whatever the aspect; its porthole
  // and handle are drawn at their own proportions on it, so they stay round.
  const double k = std::min(doorW / kDoorArtWidth, doorH / kDoorArtHeight);
  // Children are placed from the door's centre. On a 480 x 320 screen each door is 240 wide, the
  // left one centred at 120 and the right one at 360; the porthole, 101 down in a picture 384
  // high, comes to about -75.8.
  auto door = [&](bool left) {
    const std::string side = left ? "Left" : "Right";
    auto g = platform::display::newGroup(v);
    g->x = left ? W / 2 - doorW / 2 : W / 2 + doorW / 2;
    g->y = H / 2;
    g->name = "door" + side;
    platform::display::newImage(g, left ? "media/main_menu/door_left.png" : "media/main_menu/door_right.png",
                                0, 0, doorW, doorH)
        ->name = "door" + side + "Picture";
    // In the middle of the upper panel.
    platform::display::newImage(g, "media/main_menu/door_porthole.png", 0,
                                (101.0 / kDoorArtHeight - 0.5) * doorH, 96 * k, 96 * k)
        ->name = "porthole" + side;
    // The handle sits 28 picture units in from the edge where the doors meet. That is the right
    // edge of the left door and the left edge of the right one, hence the change of sign. For a
    // door of 240 x 320, k is about 0.704 and the handle is at 100.3 or -100.3.
    const double handleX = doorW / 2 - 28 * k;
    platform::display::newImage(g, "media/main_menu/door_handle.png", left ? handleX : -handleX, 0, 18 * k,
                                88 * k)
        ->name = "handle" + side;
    return g;
  };
  doorLeft = door(true);
  doorRight = door(false);
  const bool japan = config::settings().japan_version;
  logo = platform::display::newImage(v, japan ? "logo_ja/logo.png" : "logo_en/logo.png", W / 2, 0.4 * H,
                                     268.4, 226.6);
  logo->name = "logo";
  // Starts at a tenth of its size; enter lets it grow to full size once the menu is shown.
  logo->xScale = logo->yScale = 0.1;

  // Practically invisible, yet it takes every touch until the doors open.
  wholeScreen = platform::display::newRect(v, W / 2, H / 2, sc.actualContentWidth, sc.actualContentHeight);
  wholeScreen->name = "wholeScreen";
  wholeScreen->setFillColor(0, 0, 0, 1);
  wholeScreen->isHitTestable = true;
  wholeScreen->addTouchListener([this](platform::TouchEvent&) {
    openDoors();
    return true;
  });
  // Taps have a listener of their own, so one that lands on the cover is answered here and not by
  // a button beneath.
  wholeScreen->addTapListener([](platform::TapEvent&) { return true; });
}

void mainMenu::openDoors() {
  // One press can bring several touch events; after the first the cover is gone, so the doors open
  // once.
  if (!wholeScreen) return;
  // From now on the menu's controls take touches, while the doors still stand or move.
  wholeScreen->removeSelf();
  wholeScreen.reset();

  const auto& sc = platform::screen();
  const double W = sc.contentWidth;
  const double doorW = sc.actualContentWidth / 2;
  if (logo) {
    platform::TweenParams shrink;
    shrink.xScale = shrink.yScale = 0.1;
    shrink.alpha = 0;
    shrink.time = 200;
    platform::transition::to(logo, std::move(shrink));
  }
  const bool japan = config::settings().japan_version;
  // Moves a door after a wait of 700 ms, hides it when it stops and then runs `done`. `done` runs
  // even if the door has gone meanwhile, so it has to check for itself that the menu is still
  // there.
  auto slide = [this](const platform::GroupPtr& door, double x, std::function<void()> done) {
    if (!door) return;
    platform::TweenParams p;
    p.x = x;
    p.delay = 700;
    p.time = 500;
    std::weak_ptr<platform::Group> weak = door;
    p.onComplete = [weak, done = std::move(done)] {
      if (auto d = weak.lock()) d->isVisible = false;
      if (done) done();
    };
    transitionTo(door, std::move(p));
  };
  // With W = 480 and doors 240 wide, the left door moves from 120 to -120 and the right one from
  // 360 to 600.
  slide(doorLeft, -doorW / 2, nullptr);
  std::function<void()> rightStopped;
  // The Japanese edition has no prompts: the advert follows when the right door stops, 1200 ms
  // after the touch, if the menu is still the current scene.
  if (japan) {
    rightStopped = [this] {
      if (view() && scenes().getCurrentSceneName() == "mainMenu")
        adHelper::showFullscreenAdWithBanner(kAdNetwork);
    };
  }
  slide(doorRight, W + doorW / 2, std::move(rightStopped));
  if (!japan) {
    // Counted from the touch, so the choice falls while the doors are still moving, 300 ms into
    // their slide of 500 ms.
    performWithDelay(1000, [this] { choosePrompt(); });
  }
}

// A player who left the menu within the second after the doors has moved on: nothing follows
// over the next scene.
void mainMenu::choosePrompt() {
  if (!view() || scenes().getCurrentSceneName() != "mainMenu") return;
  auto& store = db();
  const std::string prompt =
      promptFor(store.getAppRunCount(), store.isFacebookLiked(), store.isTwitterLiked());
  // With no prompt due the advert comes at once. Otherwise it waits until the prompt closes, when
  // overlayEnded asks for it.
  if (prompt.empty()) {
    adHelper::showFullscreenAdWithBanner(kAdNetwork);
    return;
  }
  platform::OverlayOptions o;
  o.effect = "zoomOutIn";
  o.time = 200;
  o.isModal = false;
  scenes().showOverlay(prompt, o);
}

void mainMenu::buildPhone(const platform::GroupPtr& v) {
  auto& store = db();
  const auto& sc = platform::screen();
  const double W = sc.contentWidth;
  const double right = 0.97 * W;
  // Rows count from 1: row 1 is at 20 and row 5 at 200.
  auto y = [](int row) { return 20.0 + 45.0 * (row - 1); };

  menuButton("newGameButton", i18n("newgame"), right, y(1), &mainMenu::newGame);
  continueBtn = menuButton("continueButton", i18n("continue"), right, y(2), &mainMenu::continueGame);
  // Needs continueBtn from the line above; called earlier it would do nothing and leave the button
  // enabled.
  setContinue(continueEnabled(store, false));
  auto storeBtn = menuButton("storeButton", i18n("store"), right, y(3), &mainMenu::store);
  commonFunctions::showAffordCount(std::nullopt, store, storeBtn, kMenuW / 2, -kMenuH / 3);
  menuButton("tutorialsButton", i18n("tutorials"), right, y(4), &mainMenu::tutorials);
  menuButton("recipeBookButton", i18n("recipebook"), right, y(5), &mainMenu::recipeBook);

  // The ad wall's remote switch answers only in the Japanese edition on iOS; elsewhere the entry
  // always shows. Until an answer has come it stays hidden, for this build of the view.
  const bool japan = config::settings().japan_version;
  const bool ios = vendors::device().ios;
  if (parse::enabled().value_or(false)) {
    // menuButton takes the right edge, so the plate's width is added to this left edge. With W =
    // 480 the right edge is at 149.4, or at 216.9 on iOS.
    double leftX = 0.03 * W + (ios ? kMenuW / 2 : 0);
    menuButton("moreAppsButton", japan ? "オススメ" : "More Apps", leftX + kMenuW, y(5), &mainMenu::moreApps);
  }

  // The Japanese phone menu has neither social nor side buttons, so showLoginButton and
  // showLogoutButton called there without a position find no button to replace and do nothing.
  if (!japan) {
    buildSocialButton(v);
    buildSideButtons(v, 60);
  }
}

void mainMenu::buildTablet(const platform::GroupPtr& v) {
  auto& store = db();
  const auto& sc = platform::screen();
  const double right = 0.95 * sc.contentWidth;
  // Row 1 is at 40 and row 6 at 290.
  auto y = [](int row) { return 40.0 + 50.0 * (row - 1); };

  menuButton("newGameButton", i18n("newgame"), right, y(1), &mainMenu::newGame);
  continueBtn = menuButton("continueButton", i18n("continue"), right, y(2), &mainMenu::continueGame);
  setContinue(continueEnabled(store, true));
  auto storeBtn = menuButton("storeButton", i18n("store"), right, y(3), &mainMenu::store);
  commonFunctions::showAffordCount(std::nullopt, store, storeBtn, kMenuW / 2, -kMenuH / 3);
  menuButton("rankButton", i18n("rank"), right, y(4), &mainMenu::leaderboards);
  menuButton("tutorialsButton", i18n("tutorials"), right, y(5), &mainMenu::tutorials);
  menuButton("recipeBookButton", "Recipe Book", right, y(6), &mainMenu::recipeBook);

  buildSideButtons(v, 50);
  buildSocialButton(v);
}

void mainMenu::buildSideButtons(const platform::GroupPtr&, double step) {
  // The step sets the spacing: 60 puts the three at 90, 150 and 210, and 50 puts them at 90, 140
  // and 190.
  sideButton("fbPageButton", "media/dayEnd/fb.png", 90, &mainMenu::socialPage);
  sideButton("twitterFollowButton", "media/dayEnd/tweet.png", 90 + step, &mainMenu::followPage);
  // The leaderboard button appears only if a game network is already in the shared state when the
  // view is built; one that arrives later shows at the next build.
  if (scenes().state().has(startup::kGameNetwork))
    sideButton("leaderboardButton", "media/main_menu/gamecenter.png", 90 + 2 * step, &mainMenu::leaderboards);
}

void mainMenu::buildSocialButton(const platform::GroupPtr&) {
  const platform::Vec2 at{platform::screen().contentWidth / 2 + kSocialX, kSocialY};
  auto fb = scenes().state().object<facebookUtil>(facebookUtil::kStateKey);
  // No facebookUtil in the shared state counts as logged out.
  if (fb && fb->isLogin())
    showLogoutButton(at);
  else
    showLoginButton(at);
}

// The social button (log in or log out) at `at`, shown in the view.
std::shared_ptr<platform::Button> mainMenu::socialButton(const std::string& id, const std::string& label,
                                                         platform::Vec2 at, void (mainMenu::*action)()) {
  buttonhelper::Plate p{.id = id,
                        .picture = "media/main_menu/fblogin.png",
                        .width = 121,
                        .height = 30,
                        .label = label,
                        .fontSize = 14,
                        .color = kWhite,
                        .pressedColor = platform::Color{180, 180, 180, 255}};
  auto b = buttonhelper::plateButton(
      p, at.x, at.y, [this, action] { (this->*action)(); }, view());
  return b;
}

// Without a position the new button takes the place of the logout button, which is how
// overlayEnded calls it. With neither a position nor a button to replace it does nothing.
void mainMenu::showLoginButton(std::optional<platform::Vec2> at) {
  const auto& v = view();
  if (!v) return;
  if (fbLogoutBtn && !fbLogoutBtn->isRemoved()) {
    // Read before the old button is removed; a position given by the caller wins.
    if (!at) at = platform::Vec2{fbLogoutBtn->x, fbLogoutBtn->y};
    fbLogoutBtn->removeSelf();
    fbLogoutBtn.reset();
  }
  if (!at) return;
  fbLoginBtn = socialButton("fbLoginButton", i18n("connecttofacebook"), *at, &mainMenu::signIn);
  if (auto label = fbLoginBtn->labelText()) label->x += 10;
  loginText = platform::display::newImage(v, "media/main_menu/logintext.png", at->x + 10,
                                          at->y + (isHD ? 30 : 25), 157, 16);
  loginText->name = "loginText";
}

// The counterpart of showLoginButton. It also removes the line of text under the login button,
// which belongs to the logged-out state alone.
void mainMenu::showLogoutButton(std::optional<platform::Vec2> at) {
  const auto& v = view();
  if (!v) return;
  if (fbLoginBtn && !fbLoginBtn->isRemoved()) {
    if (!at) at = platform::Vec2{fbLoginBtn->x, fbLoginBtn->y};
    fbLoginBtn->removeSelf();
    fbLoginBtn.reset();
    if (loginText) loginText->removeSelf();
    loginText.reset();
  }
  if (!at) return;
  fbLogoutBtn = socialButton("fbLogoutButton", i18n("logout"), *at, &mainMenu::signOut);
}

void mainMenu::enter(const platform::ValueMap&) {
  const std::string previous = scenes().getPrevious();
  // Coming back from a day or from its end shows an advert; arriving from other scenes does not.
  if (previous == "game" || previous == "endOfDay") adHelper::showFullscreenAdWithBanner(kAdNetwork);
  listenForBack([this] { onBack(); });
  for (const char* name : {"game", "enhance", "recipeBook", "tutorials"}) scenes().purgeScene(name);
  for (const char* name : {"dailyRewards", "adlayer", "gameOptions"}) scenes().removeScene(name);

  // The logo exists only in a build that had doors. Entered again after the doors have opened, the
  // same logo would grow but stay unseen, because openDoors faded it to alpha 0.
  if (logo) {
    platform::TweenParams grow;
    grow.xScale = grow.yScale = 1;
    grow.time = 300;
    platform::transition::to(logo, std::move(grow));
  }
}

void mainMenu::exit() {
  adHelper::hideMediumAds();
  removeKeyListeners();
}

// Drops the references to the old view's parts, so that code testing them for null does not act on
// a view that has gone.
void mainMenu::destroy() {
  removeKeyListeners();
  continueBtn.reset();
  fbLoginBtn.reset();
  loginText.reset();
  fbLogoutBtn.reset();
  doorLeft.reset();
  doorRight.reset();
  logo.reset();
  wholeScreen.reset();
}

void mainMenu::overlayBegan(const std::string&) {
  adHelper::hideMediumAds();
}

void mainMenu::overlayEnded(const std::string& overlayName) {
  auto& state = scenes().state();
  if (overlayName == "overlays.confirmResetOverlay") {
    // The key is set only when the player confirmed the reset; closing the dialog in any other way
    // leaves the menu as it was.
    if (!state.isSet(confirmResetOverlay::kReset)) return;
    setContinue(false);
    // Cleared before going on, so that the next closing of this dialog is not taken for a
    // confirmation.
    state.clear(confirmResetOverlay::kReset);
    continueGame();
  } else if (overlayName == "overlays.confirmLogoutOverlay") {
    if (state.isSet(confirmLogoutOverlay::kLogout)) {
      showLoginButton();
      state.clear(confirmLogoutOverlay::kLogout);
    }
    // overlayBegan hid these adverts when the dialog opened, so they come back whether the player
    // logged out or not.
    adHelper::showMediumAds();
  } else if (overlayName == kLikePrompt || overlayName == kFollowPrompt) {
    // The advert that choosePrompt held back while it showed the prompt.
    adHelper::showFullscreenAdWithBanner(kAdNetwork);
  }
}

// --- actions ---

void mainMenu::newGame() {
  // With no started game there is nothing to lose, so no question is asked. continueGame plays the
  // button sound itself, which is why the sound below comes after this return.
  if (!db().isGameStarted()) {
    continueGame();
    return;
  }
  audiohelper::playButtonSound();
  // Nothing is reset here; a confirmed reset goes on in overlayEnded, which then enters the day.
  scenes().showOverlay("overlays.confirmResetOverlay", dialogOptions());
}

void mainMenu::continueGame() {
  audiohelper::playButtonSound();
  scenes().gotoScene("game", "fade", 550);
}

void mainMenu::store() {
  audiohelper::playButtonSound();
  scenes().gotoScene("enhance", "fromRight", 300);
}

void mainMenu::recipeBook() {
  audiohelper::playButtonSound();
  scenes().gotoScene("recipeBook", "fromRight", 300);
}

void mainMenu::tutorials() {
  logEvent("Tap MainMenu Tutorial");
  audiohelper::playButtonSound();
  scenes().gotoScene("tutorials", "fade", 400);
}

void mainMenu::leaderboards() {
  audiohelper::playButtonSound();
  auto& state = scenes().state();
  // The alert does not end the call: the leaderboards are still asked for when a network is in the
  // shared state.
  if (!state.isSet(startup::kIsGCLogin))
    platform::showAlert("Login Game Center", "Please login game center from outside the game", {"OK"});
  if (state.has(startup::kGameNetwork)) {
    // The key may be there without an object of this type behind it; the platform's own game
    // network is used then.
    auto network = state.object<platform::GameNetwork>(startup::kGameNetwork);
    (network ? *network : platform::gameNetwork()).showLeaderboards("AllTime");
  }
}

// The ad wall opens without the button sound.
void mainMenu::moreApps() {
  appliPromotionHelper::show();
}

void mainMenu::settings() {
  audiohelper::playButtonSound();
  scenes().gotoScene("gameOptions", "fromTop", 200);
}

void mainMenu::signIn() {
  audiohelper::playButtonSound();
  auto fb = scenes().state().object<facebookUtil>(facebookUtil::kStateKey);
  auto store = dbManager::shared();
  if (!fb) return;
  // The callback is handed to this same object, so it holds it weakly and does not keep it alive.
  // The store is held strongly, so it is still there when the answer comes.
  std::weak_ptr<facebookUtil> weakFb = fb;
  fb->fetchOwnInfo([weakFb, store] {
    auto fbNow = weakFb.lock();
    if (!fbNow) return;
    // The second request starts only after the first has answered, and the ingredient is given
    // after both. If either one does not call back, nothing is given and the login button stays.
    fbNow->fetchAllFriendsJson([store] {
      logEvent("Facebook Login from MainMenu");
      // The item is added to the store first and then put in use.
      store->addItem("ingredient_5", "ingredient", false);
      commonFunctions::setInUseIngredient("ingredient_5", true, *store);
      // The swap only touches the menu on show, whichever build of it that is by now; its next
      // build shows the right button anyway.
      auto* menu = dynamic_cast<mainMenu*>(scenes().getScene("mainMenu"));
      if (menu && scenes().getCurrentSceneName() == "mainMenu" && menu->view()) menu->showLogoutButton();
    });
  });
}

void mainMenu::signOut() {
  logEvent("Logout Facebook From Main Menu");
  audiohelper::playButtonSound();
  scenes().showOverlay("overlays.confirmLogoutOverlay", dialogOptions());
}

void mainMenu::socialPage() {
  audiohelper::playButtonSound();
  platform::native::openURL(config::keys().FACEBOOK.PAGE);
  // Marks the visit; the reward itself is paid by the resume listener when the player comes back
  // to the application.
  socialReward = true;
  logEvent("Tap Main Menu Facebook Like");
}

void mainMenu::followPage() {
  audiohelper::playButtonSound();
  platform::native::openURL(config::keys().TWITTER.FOLLOW_NORMAL);
  // The follow page sets the same mark as the social page, so coming back from either leads to the
  // same reward call.
  socialReward = true;
  logEvent("Tap Main Menu Twitter Like");
}

void mainMenu::debugCash() {
  db().addCash(7000000);
}

void mainMenu::onBack() {
  platform::showAlert("Exit?", "Are you sure to quit Brindosa?", {"YES", "NO"},
                      [](const platform::AlertEvent& e) {
                        // The alert's buttons count from 1, so index 1 is "YES"; "NO" or any other
                        // way of closing it keeps the application running.
                        if (e.action == "clicked" && e.index == 1) platform::native::exit();
                      });
}
