// Every dialog of the game on its one base: each keeps its own dimmer, close area and way out, the
// first close or answer is the only one, and the next showing starts afresh.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dataMapper.h"
#include "datas/ICard.h"
#include "datas/recipeDesk.h"
#include "dbManager.h"
#include "helpers/buttonhelper.h"
#include "platform/display/Display.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "support/GameFixture.h"

namespace {

struct DialogBaseOpener : platform::Scene {
  int tapsBelow = 0;
  void create(const platform::ValueMap&) override {
    const auto& sc = platform::screen();
    auto catcher = platform::Rect::create(sc.actualContentWidth * 2, sc.actualContentHeight * 2);
    catcher->name = "belowTheDialog";
    catcher->x = sc.contentWidth / 2;
    catcher->y = sc.contentHeight / 2;
    catcher->isHitTestable = true;
    catcher->addTapListener([this](platform::TapEvent&) {
      ++tapsBelow;
      return true;
    });
    view()->insert(catcher);
  }
};

class DialogBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Letterboxed: a dimmer must reach over the bands too.
    fixture_ = std::make_unique<testsupport::GameFixture>("android-800x480");
    platform::TimerManager::shared().cancelAll();
    platform::SceneManager::registerScene("dialogBaseOpener",
                                          [] { return std::make_unique<DialogBaseOpener>(); });
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    platform::sceneManager().gotoScene("dialogBaseOpener");
    h().advance(50);
  }
  void TearDown() override {
    platform::sceneManager().reset();
    fixture_.reset();
  }

  CatalogRow row(const std::string& type, const std::string& itemId) {
    for (const auto& r : dataMapper::getItemsByType(db(), type))
      if (r->itemId == itemId) return r;
    ADD_FAILURE() << itemId;
    return nullptr;
  }
  // What each dialog's opener hands it.
  platform::ValueMap paramsFor(const std::string& dialog) {
    platform::ValueMap p;
    if (dialog == "overlays.dayGiftOverlay") p.set("item", row("plate", "plate_3"));
    if (dialog == "overlays.inviteFriendsOverlay" || dialog == "overlays.showDetailsOverlay" ||
        dialog == "overlays.confirmBuyOverlay")
      p.set("iCard", ICard::create(row("plate", "plate_3"), nullptr));
    if (dialog == "overlays.confirmBuyOverlay") p.set("isEnoughCash", true);
    if (dialog == "overlays.notificationOverlay") p.set("title", std::string("Hello"));
    if (dialog == "recipe") p.set("iSushiDesk", std::make_shared<recipeDesk>(db()));
    return p;
  }
  void show(const std::string& dialog, bool modal = true) {
    platform::OverlayOptions o;
    o.effect = "zoomOutIn";
    o.time = 200;
    o.isModal = modal;
    o.params = paramsFor(dialog);
    platform::sceneManager().showOverlay(dialog, std::move(o));
    h().advance(300);
    ASSERT_EQ(platform::sceneManager().getOverlayName(), dialog);
  }
  platform::GroupPtr view(const std::string& dialog) {
    auto* s = platform::sceneManager().getScene(dialog);
    return s ? s->view() : nullptr;
  }
  // The object of that name inside the dialog's own view.
  platform::DisplayObjectPtr inDialog(const std::string& dialog, const std::string& name) {
    auto v = view(dialog);
    return v ? v->find(name) : nullptr;
  }
  std::string overlay() { return platform::sceneManager().getOverlayName(); }
  DialogBaseOpener* opener() {
    return dynamic_cast<DialogBaseOpener*>(platform::sceneManager().getScene("dialogBaseOpener"));
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }
  std::unique_ptr<testsupport::GameFixture> fixture_;
};

TEST_F(DialogBase, EachDialogKeepsItsOwnDimmerAndAnInvisibleCloseSquare) {
  struct Case {
    std::string dialog;
    std::string dimmer;  // "" for none
    platform::Color fill;
    std::string closeArea;  // "" when the dialog closes through a control of its own
    int swallows;           // a tap on the dimmed area: 1 taken, 0 passed on, -1 not asked
  };
  const platform::Color black130{0, 0, 0, 130}, black190{0, 0, 0, 190};
  const std::vector<Case> cases = {
      {"overlays.dayGiftOverlay", "dimmer", black130, "closeArea", 0},
      {"overlays.inviteFriendsOverlay", "dimmer", black130, "closeArea", 0},
      {"overlays.moreCashOverlay", "dimmer", black130, "closeArea", 0},
      {"overlays.showDetailsOverlay", "dimmer", black130, "closeArea", 0},
      {"overlays.confirmBuyOverlay", "dimmer", black130, "closeControl", 0},
      {"overlays.confirmResetOverlay", "dimmer", black130, "closeArea", 0},
      {"overlays.confirmLogoutOverlay", "", {}, "closeArea", 0},
      {"overlays.notificationOverlay", "", {}, "closeArea", 0},
      {"overlays.socialMultiplierOverlay", "shareDimmer", black130, "shareCloseArea", 0},
      {"overlays.fbLikeOverlay", "promptDimmer", black190, "", 1},
      {"overlays.twitterFollowOverlay", "promptDimmer", black190, "", 1},
      {"overlays.discountOverlay", "offerDarkLayer", black190, "", 1},
      {"recipe", "recipeDimmer", {30, 30, 30, 160}, "", -1},
      {"overlays.tagFriends", "darkBg", black130, "", -1},
      {"gamePause", "pauseLayer", {0, 0, 0, 170}, "", -1},
  };
  const auto& sc = platform::screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    show(c.dialog, c.swallows < 0);
    auto v = view(c.dialog);
    ASSERT_TRUE(v);
    if (c.dimmer.empty()) {
      for (const char* name : {"dimmer", "darkBg"}) EXPECT_FALSE(inDialog(c.dialog, name)) << name;
    } else {
      auto d = std::dynamic_pointer_cast<platform::Rect>(inDialog(c.dialog, c.dimmer));
      ASSERT_TRUE(d);
      EXPECT_EQ(v->child(0), d) << "under everything else of the dialog";
      const auto fill = d->fillColor();
      EXPECT_EQ(fill.r, c.fill.r);
      EXPECT_EQ(fill.g, c.fill.g);
      EXPECT_EQ(fill.b, c.fill.b);
      EXPECT_EQ(fill.a, c.fill.a);
      const auto b = d->contentBounds();
      EXPECT_NEAR(b.xMin, sc.screenOriginX, 0.01);
      EXPECT_NEAR(b.yMin, sc.screenOriginY, 0.01);
      EXPECT_NEAR(b.width(), sc.actualContentWidth, 0.01);
      EXPECT_NEAR(b.height(), sc.actualContentHeight, 0.01);
    }
    if (!c.closeArea.empty()) {
      auto area = std::dynamic_pointer_cast<platform::Rect>(inDialog(c.dialog, c.closeArea));
      ASSERT_TRUE(area);
      EXPECT_EQ(area->fillColor().a, 1) << "practically invisible: the panel's art draws the mark";
      const auto b = area->contentBounds();
      EXPECT_NEAR(b.width(), 40, 0.01);
      EXPECT_NEAR(b.height(), 40, 0.01);
      EXPECT_NEAR((b.xMin + b.xMax) / 2, sc.contentWidth / 2 + 140, 0.01);
      EXPECT_NEAR((b.yMin + b.yMax) / 2, sc.contentHeight / 2 - 85, 0.01);
    }
    if (c.swallows >= 0) {
      // The bottom-left corner of the screen: only the dimmer (if any) lies there.
      const int before = opener()->tapsBelow;
      h().tap(sc.screenOriginX + 3, sc.screenOriginY + sc.actualContentHeight - 3);
      EXPECT_EQ(opener()->tapsBelow - before, c.swallows ? 0 : 1);
    }
    platform::sceneManager().hideOverlay();
    h().advance(50);
  }
}

// A second tap while the dialog is on its way out (a close after a close, an answer after a
// close, another answer) finds it closing and does nothing; a new showing takes taps again.
TEST_F(DialogBase, OnlyTheFirstCloseOrAnswerCountsUntilTheNextShowing) {
  struct Case {
    std::string dialog, first, second;
    std::vector<std::string> keysAfterBoth;  // the answers left in the shared state
    std::string secondAlone;                 // what the second control answers on a new showing
  };
  const std::vector<Case> cases = {
      {"overlays.moreCashOverlay", "closeArea", "buyCoin", {}, "getCoin"},
      {"overlays.moreCashOverlay", "freeCoin", "buyCoin", {"getCoin"}, "getCoin"},
      {"overlays.inviteFriendsOverlay", "closeArea", "buyButton", {}, "successPurchase"},
      {"overlays.confirmBuyOverlay", "closeControl", "confirmButton", {}, "successPurchase"},
      {"overlays.confirmResetOverlay", "closeArea", "confirmButton", {}, "reset"},
      {"gamePause", "pauseResume", "pauseHome", {"resumeGame"}, "endGame"},
  };
  const std::vector<std::string> keys = {"getCoin", "successPurchase", "inAppPurchase", "reset",
                                         "logout",  "resumeGame",      "endGame"};
  auto answered = [&] {
    std::vector<std::string> out;
    for (const auto& k : keys)
      if (state().has(k)) out.push_back(k);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog + ": " + c.first + " then " + c.second);
    fixture_->resetCatalogue();
    db().resetGame();
    db().saveTotalCash(1000000);
    const long long cash = db().getTotalCash();
    show(c.dialog);
    ASSERT_TRUE(h().tap(inDialog(c.dialog, c.first)));
    // Still on show: the close has only begun.
    ASSERT_TRUE(h().tap(inDialog(c.dialog, c.second)));
    h().advance(400);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(answered(), c.keysAfterBoth);
    if (c.keysAfterBoth.empty()) {
      EXPECT_EQ(db().getTotalCash(), cash) << "nothing bought";
    }
    if (c.second == "buyCoin" && !c.keysAfterBoth.empty()) {
      EXPECT_EQ(state().text("getCoin"), "freeCoin");
    }
    for (const auto& k : keys) state().clear(k);

    fixture_->resetCatalogue();
    db().resetGame();
    show(c.dialog);
    ASSERT_TRUE(h().tap(inDialog(c.dialog, c.second)));
    h().advance(400);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(answered(), std::vector<std::string>{c.secondAlone});
    for (const auto& k : keys) state().clear(k);
  }
}

// How each dialog goes: whether its dimmer leaves before the dialog's effect, and how long the
// dialog stays on show after the close tap.
TEST_F(DialogBase, EachDialogLeavesItsOwnWay) {
  struct Case {
    std::string dialog, control, dimmer;
    uint64_t at;       // ms after the tap
    bool dimmerThere;  // at that moment
    bool shown;        // the dialog still the overlay at that moment
  };
  const std::vector<Case> cases = {
      // At once, zooming out: the dimmer goes first.
      {"overlays.confirmResetOverlay", "closeArea", "dimmer", 60, false, true},
      {"overlays.moreCashOverlay", "closeArea", "dimmer", 60, false, true},
      // 10 ms later, without an effect.
      {"overlays.confirmBuyOverlay", "closeControl", "dimmer", 2, true, true},
      {"overlays.confirmBuyOverlay", "closeControl", "dimmer", 60, false, false},
      {"overlays.socialMultiplierOverlay", "shareCloseArea", "shareDimmer", 2, true, true},
      {"overlays.socialMultiplierOverlay", "shareCloseArea", "shareDimmer", 60, false, false},
      // 10 ms later, zooming out.
      {"overlays.fbLikeOverlay", "promptQuit", "promptDimmer", 2, true, true},
      {"overlays.fbLikeOverlay", "promptQuit", "promptDimmer", 100, false, true},
      // The dimmer leaves with the dialog.
      {"recipe", "recipeClose", "recipeDimmer", 100, true, true},
      {"gamePause", "pauseResume", "pauseLayer", 100, true, true},
      // At once, without an effect.
      {"overlays.confirmLogoutOverlay", "closeArea", "", 20, false, false},
      {"gamePause", "pauseHome", "pauseLayer", 20, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog + " " + c.control + " +" + std::to_string(c.at));
    show(c.dialog);
    ASSERT_TRUE(h().tap(inDialog(c.dialog, c.control)));
    h().advance(c.at);
    EXPECT_EQ(overlay() == c.dialog, c.shown);
    if (!c.dimmer.empty()) {
      EXPECT_EQ(inDialog(c.dialog, c.dimmer) != nullptr, c.dimmerThere);
    }
    h().advance(400);
    EXPECT_EQ(overlay(), "");
    for (const char* k : {"bonusMultiplier", "resumeGame", "endGame"}) state().clear(k);
  }
}

// The one plate: the label keeps its colour while pressed unless a pressed colour is given, and
// only a touch that ends on the plate taps it.
TEST(PlateButtonHelper, TheLabelColoursAndTheTap) {
  testsupport::GameFixture fixture("iphone4");
  auto& h = fixture.harness();
  auto parent = platform::display::newGroup();
  fixture.show(parent);
  struct Case {
    std::optional<platform::Color> pressed;
    platform::Color whilePressed;
  };
  const platform::Color yellow{238, 229, 171, 255}, grey{100, 100, 100, 255};
  for (const Case& c : {Case{std::nullopt, yellow}, Case{grey, grey}}) {
    SCOPED_TRACE(c.pressed ? "with a pressed colour" : "without");
    buttonhelper::Plate p;
    p.id = "testPlate";
    p.picture = "media/store/ui/buybutton.png";
    p.width = 114;
    p.height = 25;
    p.label = "OK";
    p.fontSize = 13;
    p.color = yellow;
    p.pressedColor = c.pressed;
    int taps = 0;
    auto b = buttonhelper::plateButton(
        p, 200, 150, [&taps] { ++taps; }, parent);
    ASSERT_EQ(b->parent(), parent);
    EXPECT_EQ(b->name, "testPlate");
    EXPECT_DOUBLE_EQ(b->x, 200);
    EXPECT_DOUBLE_EQ(b->y, 150);
    ASSERT_TRUE(b->labelText());
    EXPECT_EQ(b->labelText()->text(), "OK");
    EXPECT_EQ(b->labelText()->fillColor(), yellow);

    h.touch("began", 200, 150);
    EXPECT_EQ(b->labelText()->fillColor(), c.whilePressed);
    h.touch("ended", 200, 150);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(b->labelText()->fillColor(), yellow);

    // Off the plate before the end: no tap.
    h.touch("began", 200, 150);
    h.touch("moved", 20, 20);
    h.touch("ended", 20, 20);
    EXPECT_EQ(taps, 1);
    b->removeSelf();
  }
}

}  // namespace
