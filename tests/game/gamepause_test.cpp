// The pause overlay: shown from a running day by its pause button, it holds the day's clock,
// resumes it or quits home, flips the saved music and sound switches, and answers the cash
// buttons; its layout by edition.
#include "scenes/gamePause.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "datas/ITimer.h"
#include "dbManager.h"
#include "platform/display/Image.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"
#include "scenes/game.h"
#include "scenes/gameProbe.h"
#include "support/GameFixture.h"

namespace {

using testsupport::GameFixture;

// One manager serves every test here, so its scene, overlay and state keys can outlast the fixture
// that set them up.
platform::SceneManager& sm() {
  return platform::SceneManager::instance();
}

// Puts the fixture's own store into the shared state. The deleter does nothing because the fixture
// keeps ownership. The pointer therefore doesn't keep the store alive, and each new fixture must
// call this again before a scene looks the store up.
void shareStore(GameFixture& f) {
  sm().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
}

// A running day, entered the way the menu enters it.
struct Day {
  GameFixture f;
  // Borrowed from the scene manager, never deleted here. It stays null if the cast fails.
  game* g = nullptr;

  // The order matters: old timers go first, then `before` fills the store, and only then is the
  // day entered, so the scene starts from the prepared data. A constructor can't use ASSERT, which
  // returns, so a missing scene is recorded as a failure and each test checks `g` itself.
  explicit Day(const std::function<void(dbManager&)>& before = {}) : f("iphone4") {
    platform::TimerManager::shared().cancelAll();
    if (before) before(f.db());
    shareStore(f);
    sm().gotoScene("game");
    f.harness().advance(1);
    g = dynamic_cast<game*>(sm().getScene("game"));
    if (!g) ADD_FAILURE() << "no day scene";
  }
  platform::testing::Harness& h() { return f.harness(); }
  // Presses the day's pause button and lets the overlay come down.
  void pause() {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(h().tap("pauseBtn"));
    h().advance(400);
    ASSERT_EQ(sm().getOverlayName(), "gamePause");
  }
};

TEST(PauseOverlay, HoldsTheDayUntilResumed) {
  Day d;
  ASSERT_TRUE(d.g);
  d.h().advance(5000);
  d.pause();
  // Read once the overlay is fully down, so ticks made while it was coming down don't count
  // against the hold.
  const long long ticks = d.g->iTimer->currentTime;
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
  d.h().advance(20000);
  EXPECT_EQ(d.g->iTimer->currentTime, ticks) << "the clock ran behind the overlay";

  ASSERT_TRUE(d.h().tap("pauseResume"));
  d.h().advance(400);
  EXPECT_EQ(sm().getOverlayName(), "");
  EXPECT_FALSE(sm().state().has("resumeGame")) << "the day reads and clears the answer";
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  d.h().advance(3000);
  // The clock gains one per second: 3000 ms give 3 ticks, and the 400 ms spent sliding away add
  // none.
  EXPECT_EQ(d.g->iTimer->currentTime, ticks + 3);

  // A second pause shows a fresh overlay.
  d.pause();
  EXPECT_TRUE(gameProbe(*d.g).tm().isPaused());
}

TEST(PauseOverlay, HomeQuitsToTheMenuKeepingCashAndDay) {
  Day d([](dbManager& db) {
    // Each recorded day of sales moves the day on by one, so four entries bring the store to day
    // 5.
    for (int i = 0; i < 4; ++i) db.insertDailySales(300);
    db.saveTotalCash(1234);
  });
  ASSERT_TRUE(d.g);
  const long long day = d.f.db().getDay();
  ASSERT_EQ(day, 5);
  d.h().advance(4000);
  d.pause();
  ASSERT_TRUE(d.h().tap("pauseHome"));
  d.h().advance(1000);
  EXPECT_EQ(sm().getCurrentSceneName(), "mainMenu");
  EXPECT_EQ(sm().getOverlayName(), "");
  EXPECT_FALSE(sm().state().has("endGame"));
  EXPECT_EQ(d.f.db().getTotalCash(), 1234);
  EXPECT_EQ(d.f.db().getDay(), day);
}

TEST(PauseOverlay, SwitchesFlipTheSavedStatesAndTheirPictures) {
  struct Case {
    const char* name;
    std::function<bool(dbManager&)> stored;
    std::function<const char*(bool)> picture;
  };
  const Case cases[] = {
      {"soundSwitch", [](dbManager& db) { return db.isSoundOn(); }, &gamePause::soundPicture},
      {"musicSwitch", [](dbManager& db) { return db.isMusicOn(); }, &gamePause::musicPicture},
  };
  Day d;
  ASSERT_TRUE(d.g);
  d.pause();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Looks the switch up by name on each call, so it also sees an image object that was replaced
    // by the tap. A missing image gives "(none)", which fails the comparison instead of
    // dereferencing null.
    auto picture = [&] {
      auto img = std::dynamic_pointer_cast<platform::Image>(d.h().find(c.name));
      return img ? img->path() : std::string("(none)");
    };
    const bool before = c.stored(d.f.db());
    EXPECT_EQ(picture(), c.picture(before));
    // Two taps per switch: if it starts on, the first must store off and the second on again. Each
    // setting ends as it began.
    for (bool expected : {!before, before}) {
      ASSERT_TRUE(d.h().tap(c.name));
      d.h().advance(50);
      EXPECT_EQ(c.stored(d.f.db()), expected);
      EXPECT_EQ(picture(), c.picture(expected));
      EXPECT_EQ(sm().getOverlayName(), "gamePause") << "a switch leaves the overlay open";
    }
  }
  // Sound off shows off on the next showing.
  ASSERT_TRUE(d.h().tap("soundSwitch"));
  ASSERT_TRUE(d.h().tap("pauseResume"));
  d.h().advance(400);
  d.pause();
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Image>(d.h().find("soundSwitch"))->path(),
            gamePause::soundPicture(false));
  // One tap is enough for off because the loop above put sound back to its starting state, which
  // is on in a new store.
  EXPECT_FALSE(d.f.db().isSoundOn());
}

// A plain scene under the overlay that keeps what the overlay answered when it ended.
struct Answers {
  // Empty means the key was absent, which differs from a key present with the value false.
  std::optional<bool> resumeGame, endGame;
  std::optional<std::string> getCoin;
};
// Kept outside the scene because the manager creates and owns the Probe, and the test has no
// pointer to it.
Answers lastAnswers;

class Probe : public platform::Scene {
 public:
  // Resets the record, copies the keys that are present, then clears them from the shared state so
  // that one case's answer can't show up in the next.
  void overlayEnded(const std::string& name) override {
    if (name != "gamePause") return;
    auto& s = sm().state();
    lastAnswers = {};
    if (s.has("resumeGame")) lastAnswers.resumeGame = s.flag("resumeGame");
    if (s.has("endGame")) lastAnswers.endGame = s.flag("endGame");
    if (s.has("getCoin")) lastAnswers.getCoin = s.text("getCoin");
    for (const char* k : {"resumeGame", "endGame", "getCoin"}) s.clear(k);
  }
};

// Shows the overlay over the probe scene.
void showOverPause(GameFixture& f) {
  platform::SceneManager::registerScene("pauseProbe", [] { return std::make_unique<Probe>(); });
  shareStore(f);
  sm().gotoScene("pauseProbe");
  f.harness().advance(1);
  platform::OverlayOptions o;
  o.effect = "fromTop";
  o.time = 300;
  o.isModal = true;
  sm().showOverlay("gamePause", o);
  // Longer than the 300 ms slide, so the overlay is at rest when this returns.
  f.harness().advance(400);
}

TEST(PauseOverlay, EachControlAnswersWithOneKey) {
  struct Case {
    const char* control;
    std::optional<bool> resumeGame, endGame;
    std::optional<std::string> getCoin;
    uint64_t closeMs;  // resume slides up, the others close at once
  };
  const Case cases[] = {
      {"pauseResume", true, std::nullopt, std::nullopt, 300},
      {"pauseHome", std::nullopt, true, std::nullopt, 0},
      {"buyCoin", std::nullopt, std::nullopt, std::string("buyCoin"), 0},
      {"freeCoin", std::nullopt, std::nullopt, std::string("freeCoin"), 0},
  };
  GameFixture f("iphone4");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    showOverPause(f);
    ASSERT_EQ(sm().getOverlayName(), "gamePause");
    // A marker no case expects: if overlayEnded never runs, the getCoin comparison fails even
    // where all three answers should be empty.
    lastAnswers = {{}, {}, std::string("(not ended)")};
    ASSERT_TRUE(f.harness().tap(c.control));
    f.harness().advance(1);
    // For resume, the overlay is still up after 1 ms. The extra tap on home must leave endGame
    // empty, and 350 ms more outlast the 300 ms slide. The other controls must be gone within that
    // first 1 ms.
    if (c.closeMs > 0) {
      EXPECT_EQ(sm().getOverlayName(), "gamePause") << "still sliding";
      // A second control while it slides away changes nothing.
      f.harness().tap("pauseHome");
      f.harness().advance(c.closeMs + 50);
    }
    EXPECT_EQ(sm().getOverlayName(), "");
    EXPECT_EQ(lastAnswers.resumeGame, c.resumeGame);
    EXPECT_EQ(lastAnswers.endGame, c.endGame);
    EXPECT_EQ(lastAnswers.getCoin, c.getCoin);
  }
}

TEST(PauseOverlay, LayoutByEdition) {
  struct Case {
    const char* edition;
    double platesBelow;              // home and resume, from the centre
    std::optional<double> buyCoinX;  // from the centre; none: no such button
    std::optional<double> freeCoinX;
  };
  const Case cases[] = {
      {"standard", 0, -45, 85},
      {"kindle", 0, std::nullopt, 35},
      {"japan", 15, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    GameFixture f("iphone4", c.edition);
    showOverPause(f);
    // Read after the fixture is built for this edition, since the expected positions are measured
    // from the centre of its screen.
    const double cx = platform::screen().contentWidth / 2, cy = platform::screen().contentHeight / 2;
    auto home = f.harness().find("pauseHome"), resume = f.harness().find("pauseResume");
    ASSERT_TRUE(home && resume);
    EXPECT_DOUBLE_EQ(home->x, cx - 65);
    EXPECT_DOUBLE_EQ(resume->x, cx + 65);
    EXPECT_DOUBLE_EQ(home->y, cy + c.platesBelow);
    // The button must exist exactly when the case gives an offset. For standard, buyCoin sits at
    // cx - 45 and freeCoin at cx + 85; for japan both must be absent, and the loop moves on before
    // touching a null pointer.
    for (auto [name, x] : {std::pair{"buyCoin", c.buyCoinX}, std::pair{"freeCoin", c.freeCoinX}}) {
      auto b = f.harness().find(name);
      ASSERT_EQ(b != nullptr, x.has_value()) << name;
      if (!b) continue;
      EXPECT_DOUBLE_EQ(b->x, cx + *x) << name;
      EXPECT_DOUBLE_EQ(b->y, cy + 55) << name;
    }
    EXPECT_EQ(f.harness().find("coinsPicture") != nullptr, c.buyCoinX.has_value());
    EXPECT_EQ(f.harness().find("freeCoinsPicture") != nullptr, c.freeCoinX.has_value());
    // Taken down while this edition's fixture and store still exist, because the manager outlives
    // both.
    sm().hideOverlay();
    f.harness().advance(1);
  }
}

// Stands in for the recipe book: its return goes back to the day with "resumeGame" set.
class BookStandIn : public platform::Scene {};

TEST(PauseOverlay, RecipeBookAndBackResumesTheDay) {
  // Registered before the day starts, so the overlay's book button leads to this empty scene.
  platform::SceneManager::registerScene("recipeBook", [] { return std::make_unique<BookStandIn>(); });
  Day d;
  ASSERT_TRUE(d.g);
  d.h().advance(4000);
  d.pause();
  const long long ticks = d.g->iTimer->currentTime;
  ASSERT_TRUE(d.h().tap("recipeBookButton"));
  d.h().advance(400);
  EXPECT_EQ(sm().getCurrentSceneName(), "recipeBook");
  EXPECT_EQ(sm().getOverlayName(), "");
  // Going to the book is not an answer: the day is told neither to resume nor to quit.
  for (const char* k : {"resumeGame", "endGame", "getCoin"}) EXPECT_FALSE(sm().state().has(k)) << k;

  sm().state().set("resumeGame", true);
  sm().gotoScene("game", "fromLeft", 300);
  d.h().advance(400);
  ASSERT_EQ(sm().getCurrentSceneName(), "game");
  // Uses the pointer taken at the start, so the test relies on the same day object surviving the
  // trip to the book.
  EXPECT_FALSE(gameProbe(*d.g).tm().isPaused());
  d.h().advance(2000);
  // The count goes on from the value held at the pause: 2000 ms add 2, and the 400 ms of the
  // return slide add none.
  EXPECT_EQ(d.g->iTimer->currentTime, ticks + 2);

  // Paused again: a fresh overlay, and the book's view is let go.
  d.pause();
  EXPECT_TRUE(d.h().find("pauseResume"));
  EXPECT_FALSE(sm().hasView("recipeBook"));
}

TEST(PauseOverlay, ScreenshotOverADay) {
  Day d([](dbManager& db) { db.setTutorialRan(1); });
  ASSERT_TRUE(d.g);
  d.h().advance(6000);
  d.pause();
  // Checks only that a screenshot came back, not what it looks like.
  EXPECT_FALSE(d.f.screenshot("pause-overlay").empty());
}

}  // namespace
