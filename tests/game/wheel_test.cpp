// The wheel of fortune: what each segment gives (also with nothing left to give), the bonus of
// the share dialog, a whole spin on the physics engine (the same seed and push give the same
// segment), and the share dialog's multiplier.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/keys.h"
#include "core/i18n.h"
#include "dataMapper.h"
#include "dbManager.h"
#include "overlays/socialMultiplierOverlay.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/time/TimerManager.h"
#include "platform/util/Random.h"
#include "scenes/wheelOfFortune.h"
#include "support/GameFixture.h"

namespace {

// An empty scene registered under the name "game", so that leaving the wheel can be checked by
// scene name alone.
struct Probe : platform::Scene {};

class Wheel : public ::testing::Test {
 protected:
  void SetUp() override { boot("iphone4", "standard"); }
  void TearDown() override {
    platform::sceneManager().reset();
    fixture_.reset();
  }
  // Starts over with a new fixture, so one test can run many cases from the same state. References
  // taken from the previous scene, database or harness are no longer valid afterwards.
  void boot(const std::string& device, const std::string& edition, long long day = 1) {
    // The scenes go first, while the fixture they ran on still exists; TearDown keeps the same
    // order. On the first boot there is no fixture and nothing to reset.
    if (fixture_) platform::sceneManager().reset();
    // Emptied before the assignment below, because make_unique would otherwise build the new
    // fixture while the old one was still alive.
    fixture_.reset();
    fixture_ = std::make_unique<testsupport::GameFixture>(device, edition);
    platform::TimerManager::shared().cancelAll();
    // The fixed seed makes the random draws repeat from boot to boot, which the same-segment test
    // relies on.
    platform::Random::seed(42);
    platform::SceneManager::registerScene("game", [] { return std::make_unique<Probe>(); });
    // The deleter does nothing because the fixture provides the manager: dropping this state entry
    // must not delete it.
    h().state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    while (db().getDay() < day) db().insertDailySales(100);
  }
  wheelOfFortune& open() {
    platform::sceneManager().gotoScene("wheelOfFortune");
    h().advance(50);
    auto* w = dynamic_cast<wheelOfFortune*>(platform::sceneManager().getScene("wheelOfFortune"));
    EXPECT_TRUE(w);
    return *w;
  }
  // Taps the board and lets the wheel turn until the spin has ended (or a minute has passed).
  uint64_t spinToTheEnd(wheelOfFortune& w) {
    EXPECT_TRUE(h().tap("resultBoard"));
    // Time here is the harness's clock, moved in steps of 100 ms, so the returned duration can lie
    // up to one step past the moment the spin ended.
    const uint64_t start = h().now();
    while (!w.ended && h().now() - start < 60000) h().advance(100);
    return h().now() - start;
  }
  std::string text(const std::string& name) {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find(name));
    return t ? t->text() : "<none>";
  }
  // Adds the rows of these types that are still locked, which leaves the "item" and "ingredient"
  // segments with nothing to give. Rows already unlocked are passed over so they are not added
  // twice.
  void ownEverything() {
    for (const char* type : {"wine", "spaghetti", "soup", "glass", "plate", "cheftable", "cutlery", "salt",
                             "pepper", "mat", "napkin", "background", "ingredient"})
      for (const auto& row : dataMapper::getItemsByType(db(), type))
        if (!row->unlocked) db().addItem(row->itemId, type, false);
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  std::unique_ptr<testsupport::GameFixture> fixture_;
};

TEST_F(Wheel, WhatEachSegmentGives) {
  struct Case {
    // nullopt stands for a spin without a segment: no cash and no caption, even with a bonus of 3.
    std::optional<std::string> value;
    double bonus;
    bool nothingLeft;
    long long cashAdded;
    std::string caption;  // "" when the prize has a title and picture
    std::string bonusSum, bonusExtra;
  };
  // The bonus pays (bonus - 1) shares on top of the prize. €500 at 3 gives 500 + 2 x 500 = 1500. A
  // prize that is not cash counts as €8000 a share, so "try" at 2 adds 1 x 8000, and at 1 adds
  // nothing. The same holds when everything is already unlocked.
  const std::vector<Case> cases = {
      {"100", 1, false, 100, "€100", "", ""},
      {"250", 1, false, 250, "€250", "", ""},
      {"1000", 1, false, 1000, "€1,000", "", ""},
      {"500", 3, false, 1500, "€500", "€500 x 2", "€1000"},
      {"try", 1, false, 0, i18n("tryagain"), "", ""},
      {"try", 2, false, 8000, i18n("tryagain"), "€8000 x 1", "€8000"},
      {"item", 1, false, 0, "", "", ""},
      {"item", 2, true, 8000, "You already unlocked all item", "€8000 x 1", "€8000"},
      {"ingredient", 2, false, 8000, "", "€8000 x 1", "€8000"},
      {"ingredient", 1, true, 0, "You already unlocked all ingredient", "", ""},
      {std::nullopt, 3, false, 0, "<none>", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("none") + " x" + std::to_string(c.bonus) +
                 (c.nothingLeft ? " nothing left" : ""));
    // givePrize changes cash and belongings, so each case needs its own boot.
    boot("iphone4", "standard");
    if (c.nothingLeft) ownEverything();
    auto& w = open();
    // Set directly, which leaves the share dialog out of this test.
    w.bonus = c.bonus;
    // The starting figures are read after ownEverything(), so the differences below come from the
    // prize alone.
    const long long cash = db().getTotalCash();
    const auto ownedBefore = db().getItemsByType("ingredient").size();
    const auto pizzasBefore = db().getItemsByType("pizza").size();
    w.givePrize(c.value);
    EXPECT_EQ(db().getTotalCash(), cash + c.cashAdded);
    // An empty caption in the table means "not checked here"; the title and picture are looked at
    // further down instead.
    if (!c.caption.empty()) {
      EXPECT_EQ(text("prizeCaption"), c.caption);
    }
    EXPECT_EQ(text("bonusSum"), c.bonusSum.empty() ? "<none>" : c.bonusSum);
    EXPECT_EQ(text("bonusExtra"), c.bonusExtra.empty() ? "<none>" : c.bonusExtra);
    if (c.value == "ingredient" && !c.nothingLeft) {
      // The cheapest topping is owned, not in use, and the recipes it completes are unlocked.
      EXPECT_EQ(db().getItemsByType("ingredient").size(), ownedBefore + 1);
      // The toppings grow by exactly one, but the recipes only have to grow, since one topping may
      // complete several.
      EXPECT_GT(db().getItemsByType("pizza").size(), pizzasBefore);
      EXPECT_EQ(text("prizeTitle"), i18n("youget"));
    }
    if (c.value == "item" && !c.nothingLeft) {
      EXPECT_EQ(text("prizeTitle"), i18n("youget"));
      EXPECT_TRUE(h().find("prizePicture"));
    }
  }
}

TEST_F(Wheel, TheSameSeedAndPushGiveTheSameSegment) {
  struct Run {
    int push = 0;
    std::optional<std::string> value;
    long long cash = 0;
  };
  // Boots afresh, spins once and returns what the spin produced, with cash as the gain and not the
  // total. Booting inside is what makes two calls comparable.
  auto play = [&](const std::string& device, const std::string& edition) {
    boot(device, edition);
    auto& w = open();
    const long long before = db().getTotalCash();
    const uint64_t took = spinToTheEnd(w);
    EXPECT_TRUE(w.ended) << "still turning after " << took << " ms";
    // The extra 1000 ms leaves room for the 100 ms steps in which spinToTheEnd() looks.
    EXPECT_LE(took, wheelOfFortune::kMaxSpinMs + 1000);
    EXPECT_TRUE(h().find("continueButton"));
    return Run{w.pushStrength, w.value, db().getTotalCash() - before};
  };
  // Every device class: the needle reaches the pegs and the segments on wide screens too.
  for (const auto& [device, edition] : {std::pair<std::string, std::string>{"iphone4", "standard"},
                                        {"iphone5", "standard"},
                                        {"android-800x480", "standard"},
                                        {"ipad", "tablet"},
                                        {"android-1280x800", "tablet"}}) {
    SCOPED_TRACE(device);
    const Run first = play(device, edition);
    // Taken before the second play, which replaces the fixture and with it the wheel at rest.
    fixture_->screenshot("wheel-at-rest-" + device);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
    const Run again = play(device, edition);
    // Comparing the push as well as the segment tells the causes apart: a different push points to
    // the random draw, an equal push with another segment to the physics.
    EXPECT_EQ(first.push, again.push);
    EXPECT_EQ(first.value, again.value);
    EXPECT_EQ(first.cash, again.cash);
    // An ASSERT, because the value is dereferenced just below.
    ASSERT_TRUE(first.value.has_value());
    const auto& segs = wheelOfFortune::segments();
    EXPECT_NE(std::find(segs.begin(), segs.end(), *first.value), segs.end());
    // Continue leads to the day.
    ASSERT_TRUE(h().tap("continueButton"));
    h().advance(400);
    EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "game");
  }
}

TEST_F(Wheel, AWheelThatNeverSettlesStillEnds) {
  auto& w = open();
  ASSERT_TRUE(h().tap("resultBoard"));
  const uint64_t start = h().now();
  // Something keeps the wheel turning, so the pegs never stop knocking the needle.
  while (!w.ended && h().now() - start < 60000) {
    // Set again before every step, so whatever slowing the physics did in the last 100 ms is
    // undone.
    w.wheelBody()->setAngularVelocity(200);
    h().advance(100);
  }
  EXPECT_TRUE(w.ended);
  // The spin must neither be cut off before the limit nor run on for more than 600 ms after it;
  // the 100 ms steps of this loop use up part of that margin.
  EXPECT_GE(h().now() - start, wheelOfFortune::kMaxSpinMs);
  EXPECT_LE(h().now() - start, wheelOfFortune::kMaxSpinMs + 600);
  // Even a wheel stopped by the limit has to name a segment and go through the usual prize
  // display.
  EXPECT_TRUE(w.value.has_value());
  EXPECT_TRUE(h().find("prizeCaption"));
  EXPECT_TRUE(h().find("continueButton"));
}

TEST_F(Wheel, OnlyTheFirstTapSpinsAndTheBackKeyDoesNothing) {
  auto& w = open();
  EXPECT_TRUE(h().pressBack());
  h().advance(400);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "wheelOfFortune");
  ASSERT_TRUE(h().tap("resultBoard"));
  // Kept to recognise a second spin by its changed strength. The result of the second tap is not
  // checked, only that the strength stayed the same.
  const int push = w.pushStrength;
  EXPECT_GE(push, 6000);
  EXPECT_LE(push, 12000);
  EXPECT_EQ(text("spinText"), i18n("goodluck"));
  h().advance(100);
  h().tap("resultBoard");
  EXPECT_EQ(w.pushStrength, push);
}

TEST_F(Wheel, TheShareDialogOnItsDaysAndItsMultiplier) {
  struct Case {
    long long day;
    bool shows;
    // Fed to the dialog in this order. The multiplier starts at 1 and grows by one for each result
    // whose flag is false: one true and one false give 2 on day 16, two false give 3 on day 26.
    std::vector<socialhelper::PostResult> results;
    bool tapClose;
    double multiplier;
  };
  const std::vector<Case> cases = {
      {5, false, {}, false, 1},
      {6, true, {}, true, 1},
      {16, true, {{true, "twitter"}, {false, "facebook"}}, true, 2},
      {26, true, {{false, "twitter"}, {false, "facebook"}}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    boot("iphone4", "standard", c.day);
    auto& w = open();
    h().advance(400);
    auto& sm = platform::sceneManager();
    // Comparing two booleans covers both directions: the dialog appears on its days and stays away
    // on day 5.
    EXPECT_EQ(sm.getOverlayName() == "overlays.socialMultiplierOverlay", c.shows);
    if (!c.shows) {
      EXPECT_EQ(w.bonus, 1);
      continue;
    }
    if (c.day == 6) fixture_->screenshot("wheel-share-dialog");
    EXPECT_TRUE(h().missingResources().empty()) << h().missingResources().front();
    auto* d = dynamic_cast<socialMultiplierOverlay*>(sm.getScene("overlays.socialMultiplierOverlay"));
    ASSERT_TRUE(d);
    for (const auto& r : c.results) d->postResult(r);
    if (c.tapClose) {
      ASSERT_TRUE(h().tap("shareCloseArea"));
    }
    h().advance(600);  // sharing both closes by itself 500 ms later
    EXPECT_EQ(sm.getOverlayName(), "");
    EXPECT_EQ(w.bonus, c.multiplier);
    // No entry may stay behind in the state, where a later visit to the wheel could find it.
    EXPECT_FALSE(h().state().has("bonusMultiplier"));
  }
}

TEST_F(Wheel, TheShareDialogsTextsAndItsBusyButtons) {
  boot("iphone4", "standard", 6);
  auto& sm = platform::sceneManager();
  open();
  h().advance(400);
  auto* d = dynamic_cast<socialMultiplierOverlay*>(sm.getScene("overlays.socialMultiplierOverlay"));
  ASSERT_TRUE(d);
  // The space before the "@" keeps the link apart from the mention that follows it.
  EXPECT_NE(d->twitterText().find(config::keys().STORELINK + " @"), std::string::npos);
  EXPECT_NE(d->facebookData().message.find(config::keys().STORELINK), std::string::npos);
  EXPECT_EQ(d->facebookData().link, config::keys().STORELINK);
  EXPECT_EQ(d->facebookData().name, i18n("brindosa"));
  EXPECT_TRUE(h().find("shareClose"));  // the close area carries a visible mark

  // A button taken less than 2000 ms ago ignores the tap.
  auto analytics = std::make_shared<platform::ScriptedAnalytics>();
  analytics->init("key");
  platform::installAnalytics(analytics);
  auto taps = [&] {
    return std::count(analytics->events().begin(), analytics->events().end(), "tap facebook for multiplier");
  };
  ASSERT_TRUE(h().tap("facebookButton"));
  h().advance(1500);
  h().tap("facebookButton");
  EXPECT_EQ(taps(), 1);
  // This tap comes 1500 + 600 = 2100 ms after the first but only 600 ms after the ignored one. It
  // counts, so an ignored tap does not start the wait again.
  h().advance(600);
  h().tap("facebookButton");
  EXPECT_EQ(taps(), 2);
  // The analytics are installed globally, so they are taken out again before other tests run.
  platform::installAnalytics(nullptr);
}

}  // namespace
