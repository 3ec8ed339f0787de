#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Frame.h"
#include "platform/core/MainQueue.h"
#include "platform/display/Shapes.h"
#include "platform/net/Network.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/Harness.h"
#include "platform/time/TimerManager.h"

using namespace platform;
using platform::testing::Harness;

namespace {

// What fired, by scene and kind ("owningA.timer", "owningA.transition", ...).
std::map<std::string, int> fired;

// Something animated that is in no view: its transitions stop only when cancelled.
struct Gauge : Tweenable {
  double x = 0;
  double getTweenProp(TweenProp) const override { return x; }
  void setTweenProp(TweenProp, double v) override { x = v; }
  bool isRemoved() const override { return false; }
};

// A scene that starts, as it is made, an owned timer, an owned transition and hands out guarded
// callbacks: one for a plain caller, one answering a value, one on the day's shared manager.
struct Owning : Scene {
  std::shared_ptr<Gauge> gauge = std::make_shared<Gauge>();
  std::function<void()> later;
  std::function<bool(int)> answer;
  void create(const ValueMap&) override {
    view()->insert(Rect::create(10, 10));
    const std::string n = sceneName();
    performWithDelay(100, [n] { ++fired[n + ".timer"]; });
    TweenParams p;
    p.x = 10;
    p.time = 100;
    p.onComplete = [n] { ++fired[n + ".transition"]; };
    transitionTo(gauge, p);
    later = guarded([n] { ++fired[n + ".guarded"]; });
    answer = guarded([](int v) { return v > 0; });
    TimerManager::shared().performWithDelay(100, guarded([n] { ++fired[n + ".shared"]; }));
  }
  // What destroy closes may answer at once (an alert cancelled): nobody hears it any more.
  void destroy() override { later(); }
};

const SceneRegistrar<Owning> regOwningA("owningA");
const SceneRegistrar<Owning> regOwningB("owningB");
const SceneRegistrar<Owning> regOwningDialog("owningDialog");

class OwnedCallbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    sceneManager().reset();
    fired.clear();
  }
  void TearDown() override {
    TimerManager::shared().cancelAll();
    sceneManager().reset();
  }
  Owning* scene(const std::string& n) { return static_cast<Owning*>(sceneManager().getScene(n)); }
  Harness h;
};

TEST_F(OwnedCallbacks, NothingOfADiscardedSceneFiresAndAKeptOneRunsAsUsual) {
  struct Case {
    const char* name;
    std::function<void(SceneManager&)> leave;  // from owningA on show (or its dialog)
    bool fires;
  };
  const Case cases[] = {
      {"kept", [](SceneManager& sm) { sm.gotoScene("owningB"); }, true},
      {"purged",
       [](SceneManager& sm) {
         sm.gotoScene("owningB");
         sm.purgeScene("owningA");
       },
       false},
      {"removed",
       [](SceneManager& sm) {
         sm.gotoScene("owningB");
         sm.removeScene("owningA");
       },
       false},
      {"purgeAll",
       [](SceneManager& sm) {
         sm.gotoScene("owningB");
         sm.purgeAll();
       },
       false},
  };
  for (const auto& c : cases) {
    SetUp();
    auto& sm = sceneManager();
    sm.gotoScene("owningA");
    // Held as the network or the store would hold them, past the scene.
    auto later = scene("owningA")->later;
    auto answer = scene("owningA")->answer;
    auto gauge = scene("owningA")->gauge;
    c.leave(sm);
    h.advance(200);
    later();
    const int n = c.fires ? 1 : 0;
    for (const char* kind : {"timer", "transition", "shared", "guarded"})
      EXPECT_EQ(fired[std::string("owningA.") + kind], n) << c.name << " " << kind;
    EXPECT_EQ(fired["owningB.timer"], 1) << c.name;  // the scene on show runs on
    EXPECT_EQ(answer(5), c.fires) << c.name;         // a silenced callback answers false
    EXPECT_EQ(gauge->x == 10, c.fires) << c.name;
  }
}

TEST_F(OwnedCallbacks, AHiddenOverlaysCallbacksNeverFireWhetherPurgedOrRemoved) {
  for (bool purgeOnly : {true, false}) {
    SetUp();
    auto& sm = sceneManager();
    sm.gotoScene("owningA");
    sm.showOverlay("owningDialog", {});
    auto later = scene("owningDialog")->later;
    sm.hideOverlay(purgeOnly, "fade", 50);  // discarded once its effect is over
    h.advance(250);
    later();
    for (const char* kind : {"timer", "transition", "shared", "guarded"})
      EXPECT_EQ(fired[std::string("owningDialog.") + kind], 0)
          << (purgeOnly ? "purged " : "removed ") << kind;
    EXPECT_EQ(fired["owningA.timer"], 1);
    EXPECT_EQ(sm.getOverlayName(), "");
  }
}

TEST_F(OwnedCallbacks, AScenePurgedAndMadeAgainOwnsItsNewCallbacksOnly) {
  auto& sm = sceneManager();
  sm.gotoScene("owningA");
  auto first = scene("owningA")->later;
  sm.gotoScene("owningB");
  sm.purgeScene("owningA");
  sm.gotoScene("owningA");  // made again: its create starts a new round
  sm.purgeScene("owningB");
  h.advance(200);
  first();
  scene("owningA")->later();
  EXPECT_EQ(fired["owningA.timer"], 1);
  EXPECT_EQ(fired["owningA.transition"], 1);
  EXPECT_EQ(fired["owningA.guarded"], 1);  // the new one; the old one stays silent
  EXPECT_EQ(scene("owningA")->ownedActiveCount(), 0u);
}

// Leaving and discarding the scene from inside its own timer, transition or guarded callback.
// Its ticks are counted in `fired`: the removed scene object is gone a frame later.
struct SelfEnding : Scene {
  void create(const ValueMap& p) override {
    view()->insert(Rect::create(10, 10));
    const std::string how = p.text("how");
    auto leave = [this] {
      ++fired["ticks"];
      sceneManager().gotoScene("owningB");
      sceneManager().removeScene("selfEnding");
      ++fired["ticks"];  // the scene object still stands while its callback runs
      performWithDelay(0, [] { ++fired["afterRemoval"]; });
    };
    if (how == "timer") performWithDelay(50, leave, 0);
    if (how == "cancel")
      performWithDelay(
          50,
          [this] {
            ++fired["ticks"];
            cancelOwned();
            performWithDelay(20, [] { ++fired["madeAfterCancel"]; });
          },
          0);
    if (how == "transition") {
      TweenParams tp;
      tp.time = 50;
      tp.onComplete = leave;
      transitionTo(gauge, tp);
    }
    if (how == "guarded") TimerManager::shared().performWithDelay(50, guarded(leave), 0);
  }
  std::shared_ptr<Gauge> gauge = std::make_shared<Gauge>();
};
const SceneRegistrar<SelfEnding> regSelfEnding("selfEnding");

TEST_F(OwnedCallbacks, CancellingFromInsideAnOwnedCallbackIsSafe) {
  for (const char* how : {"timer", "transition", "guarded"}) {
    SetUp();
    auto& sm = sceneManager();
    sm.gotoScene("selfEnding", "", 0, {{"how", how}});
    h.advance(60);
    EXPECT_EQ(fired["ticks"], 2) << how;
    h.advance(200);  // a repeating timer: it fires no more
    EXPECT_EQ(fired["ticks"], 2) << how;
    EXPECT_EQ(sm.getScene("selfEnding"), nullptr) << how;
    EXPECT_EQ(fired["afterRemoval"], 0) << how;
    EXPECT_EQ(sm.getCurrentSceneName(), "owningB") << how;
  }
  // Cancelling everything from a repeating timer stops it; what is made afterwards is owned anew.
  SetUp();
  sceneManager().gotoScene("selfEnding", "", 0, {{"how", "cancel"}});
  h.advance(200);
  EXPECT_EQ(fired["ticks"], 1);
  EXPECT_EQ(fired["madeAfterCancel"], 1);
}

// A scene that asks a slow server and shows the answer; the answer may come after it has gone.
struct Asking : Scene {
  std::string shown;
  void create(const ValueMap& p) override {
    view()->insert(Rect::create(10, 10));
    const std::string url = p.text("url");
    auto onAnswer = guarded([this](const network::Event& e) { shown = e.response.text; });
    network::request(url, "GET", [onAnswer](const network::Event& e) mutable {
      ++fired["delivered"];
      onAnswer(e);
    });
  }
};
const SceneRegistrar<Asking> regAsking("asking");

TEST_F(OwnedCallbacks, ANetworkAnswerAfterTheSceneWentDoesNothing) {
  httplib::Server server;
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
  server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
    res.set_content("late", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/slow";

  for (bool leave : {false, true}) {
    SetUp();
    released = false;
    auto& sm = sceneManager();
    sm.gotoScene("asking", "", 0, {{"url", url}});
    auto* s = static_cast<Asking*>(sm.getScene("asking"));
    if (leave) {
      sm.gotoScene("owningB");
      sm.purgeScene("asking");  // the object stays: a stray answer could still write into it
    }
    {
      std::lock_guard<std::mutex> lock(m);
      released = true;
    }
    cv.notify_all();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fired["delivered"] == 0 && std::chrono::steady_clock::now() < end) {
      h.advance(16);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(fired["delivered"], 1) << (leave ? "left" : "stayed");
    EXPECT_EQ(s->shown, leave ? "" : "late");
  }
  network::cancelAll();
  server.stop();
  serving.join();
  MainQueue::clear();
}

}  // namespace
