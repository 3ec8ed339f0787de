#pragma once
// The scene "enhance": the upgrade shop. A category list on the left, the category's items as
// cards on sliding pages of six in the middle; a tap on a card opens the item dialog
// ("overlays.confirmBuyOverlay"), through which the player buys the item for cash or chooses
// whether it is in use. The shop goes back to the scene that opened it (setting the shared flag
// "resumeGame" when that is the day).
//
// Parameter: "item" (text), the category to open on entry: also "free" (the free-cash board),
// "coupon" (the coupon page, which no category leads to), or a pack family "coin", "express" or
// "hint" (straight on to the real-money store on that family).
//
// A panel at the top left (phones outside the Japanese edition, tablets in every edition) leads to
// the real-money store: buy cash (not in the Kindle edition), express deliveries, hints.
//
// What the dialog's answer does to the items in use is the shop's rules (shopRules.h): toppings
// toggle, up to a limit in use; opening hours toggle without a limit; every other category keeps
// exactly the chosen item in use.
//
// Display names: "shopBackground", "pageLayer", "frame", "roof", "titleText", "titleBorder",
// "bank", "cashText", "returnButton", "arrowLeft", "arrowRight", "categoryList" with "tab.<id>",
// the cards "card.<itemId>", and the panel "buyPanel" with its rows "panelRow.coin",
// "panelRow.express" and "panelRow.hint". The "free" tab holds the free-cash board ("socialBoard",
// see helpers/socialhelper.h) as its one page, the "coupon" tab the coupon page
// (helpers/couponhelper.h).
#include <memory>
#include <string>
#include <vector>

#include "datas/ICard.h"
#include "helpers/socialhelper.h"
#include "platform/audio/Audio.h"
#include "platform/display/Geometry.h"
#include "platform/display/Group.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"
#include "scrollTab.h"

class dbManager;

class enhance : public platform::Scene {
 public:
  enhance();
  ~enhance() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;
  void overlayEnded(const std::string& overlayName) override;

  // Opens the category with that id (what a tap on its tab does).
  void openTab(const std::string& id);
  // What a tap on a card does: opens the item dialog for it.
  void cardTapped(const ICardPtr& card);
  // The Return button and the back key.
  void goBack();

  std::vector<ICardPtr> iCards;  // the cards of the tab on show, in page order
  std::string returnScene;
  std::string currentTab;
  // The posts' side of the shop: its view and the post box the free-cash board opened.
  const socialhelper::SocialViewPtr& social() const { return social_; }
  // What the free-cash board's posts answer while the view that asked lives: the box goes; a post
  // without error pays the day's reward of its network (once per calendar day), refreshes the
  // cash and rings the till. Answers that come after that view has gone are paid by the store.
  void postResult(const socialhelper::PostResult& result);

 private:
  dbManager& db() const;
  void replacePages(const std::vector<CatalogRow>& rows, const platform::GroupPtr& board = nullptr);
  void refreshCash();
  void setTitle(const std::string& text, bool centred);
  void buildPanel();
  // To the real-money store on that pack family.
  void goToStore(const std::string& type, const std::string& effect);
  // The item dialog's pack result: the Android reminder first, then the purchase.
  void buyPack(const ICardPtr& card);

  platform::GroupPtr pageLayer_;
  platform::TextPtr titleText_, cashText_;
  platform::DisplayObjectPtr titleBorder_;
  platform::GroupPtr buyPanel_;
  std::shared_ptr<scrollTab::CategoryList> tabs_;
  platform::Sound cashSound_;
  socialhelper::SocialViewPtr social_ = std::make_shared<socialhelper::SocialView>();
  bool sliderMade_ = false;
  bool built_ = false;
};
