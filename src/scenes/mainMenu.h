#pragma once
// The scene "mainMenu", the hub of the game: new game and continue, the shop, the recipe book, the
// tutorials, the options, the leaderboards, the social sign-in and sign-out, the game's social and
// follow pages, and the exit question on the back key. The phone and the tablet layouts differ.
// It takes no parameters; every scene it leads to discards its view, so each visit builds afresh.
//
// Display names, for tests and the play bot:
//   "newGameButton", "continueButton", "storeButton" (afford badge "affordCount" on it),
//   "tutorialsButton", "recipeBookButton" (both layouts; the tablet's reads "Recipe Book"),
//   "rankButton" (tablet), "moreAppsButton" (phone),
//   "fbLoginButton" with "loginText" under it, or "fbLogoutButton",
//   "fbPageButton", "twitterFollowButton", "leaderboardButton" (side buttons),
//   "settingsButton", "versionText", "debugCashButton" (demo and debug builds only), "background".
//   The title on the first build in a run: "doorLeft", "doorRight" (groups of the door's picture,
//   "portholeLeft" / "portholeRight" and "handleLeft" / "handleRight"), "logo" and the touch area
//   "wholeScreen" over them, which opens the doors on its first touch.
//
// Ads: an interstitial on entering from a day or an end of day, after the title doors (or the like
// or follow prompt that follows them), and the banner after the sign-out dialog; any overlay over
// the menu, and leaving it, hides the ad on screen.
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"

class dbManager;

class mainMenu : public platform::Scene {
 public:
  mainMenu();
  ~mainMenu() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;
  void overlayBegan(const std::string& overlayName) override;
  void overlayEnded(const std::string& overlayName) override;

  // Whether Continue takes taps. Phones: a game was started. Tablets: past day 1, or cash other
  // than the starting cash.
  static bool continueEnabled(dbManager& store, bool tabletLayout);

  // The swap of the two social buttons. Without a position the new button takes the old one's
  // place, and nothing happens when the old one is not shown.
  void showLoginButton(std::optional<platform::Vec2> at = std::nullopt);
  void showLogoutButton(std::optional<platform::Vec2> at = std::nullopt);

  // --- the view's fields ---
  std::shared_ptr<platform::Button> continueBtn;
  std::shared_ptr<platform::Button> fbLoginBtn;
  platform::ImagePtr loginText;
  std::shared_ptr<platform::Button> fbLogoutBtn;
  // A side button opened the social page or the follow page (the resume reward reads it).
  bool socialReward = false;
  // The title, on the first build in a run only.
  platform::GroupPtr doorLeft, doorRight;
  platform::ImagePtr logo;
  std::shared_ptr<platform::Rect> wholeScreen;

  // What the prompt choice after the title doors shows, by the run count and the two answered
  // prompts: "overlays.fbLikeOverlay", "overlays.twitterFollowOverlay", or "" for an interstitial.
  static std::string promptFor(long long runCount, bool facebookLiked, bool twitterLiked);

 private:
  dbManager& db() const;
  std::shared_ptr<platform::Button> menuButton(const std::string& id, const std::string& label, double rightX,
                                               double y, void (mainMenu::*action)());
  std::shared_ptr<platform::Button> sideButton(const std::string& id, const std::string& file, double y,
                                               void (mainMenu::*action)());
  std::shared_ptr<platform::Button> socialButton(const std::string& id, const std::string& label,
                                                 platform::Vec2 at, void (mainMenu::*action)());
  void buildPhone(const platform::GroupPtr& v);
  void buildTablet(const platform::GroupPtr& v);
  void buildSideButtons(const platform::GroupPtr& v, double step);
  void buildSocialButton(const platform::GroupPtr& v);
  void setContinue(bool enabled);
  void buildTitleDoors(const platform::GroupPtr& v);
  void openDoors();
  void choosePrompt();

  void newGame();
  void continueGame();
  void store();
  void recipeBook();
  void tutorials();
  void leaderboards();
  void moreApps();
  void settings();
  void signIn();
  void signOut();
  void socialPage();
  void followPage();
  void debugCash();
  void onBack();

  // The scene object lasts the whole run (only its view is purged), so the doors are built once.
  bool doorsPending_ = true;
};
