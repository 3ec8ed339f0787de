#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/display/Shapes.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"

using namespace platform;
using platform::testing::Harness;

namespace {

// Every event of every scene, as "<scene>.<event>[:detail]".
std::vector<std::string> events;
// Scene objects made so far, by name: tells a purge (same object) from a removal (a new one).
std::map<std::string, int> made;

// A scene that records its events and fills its view with a full-screen touch target.
struct Recorder : Scene {
  int entries = 0;  // lives as long as the scene object
  int touches = 0;
  std::string seenParam;
  Recorder() { ++made[""]; }
  void create(const ValueMap& p) override {
    events.push_back(sceneName() + ".create" + (p.has("type") ? ":" + p.text("type") : ""));
    ++made[sceneName()];
    const auto& sc = screen();
    auto r = Rect::create(sc.contentWidth, sc.contentHeight);
    r->name = sceneName() + ".pad";
    r->x = sc.contentWidth / 2;
    r->y = sc.contentHeight / 2;
    r->addTouchListener([this](TouchEvent& e) {
      if (e.phase == "began") ++touches;
      return true;
    });
    view()->insert(r);
  }
  void enter(const ValueMap& p) override {
    ++entries;
    seenParam = p.text("type");
    events.push_back(sceneName() + ".enter" + (p.has("type") ? ":" + p.text("type") : ""));
  }
  void exit() override { events.push_back(sceneName() + ".exit"); }
  void destroy() override { events.push_back(sceneName() + ".destroy"); }
  void overlayBegan(const std::string& o) override { events.push_back(sceneName() + ".overlayBegan:" + o); }
  void overlayEnded(const std::string& o) override {
    events.push_back(sceneName() + ".overlayEnded:" + o +
                     (sceneManager().state().isSet("answer") ? "+answer" : ""));
    if (onOverlayEnded) onOverlayEnded();
  }
  std::function<void()> onOverlayEnded;
};

// A dialog half as wide as the screen, on the left: touches on the right half miss it.
struct Dialog : Recorder {
  void create(const ValueMap& p) override {
    events.push_back(sceneName() + ".create");
    auto r = Rect::create(100, 100);
    r->name = "dialog.box";
    r->x = 60;
    r->y = 60;
    r->addTouchListener([this](TouchEvent& e) {
      if (e.phase == "began") ++touches;
      return true;
    });
    view()->insert(r);
  }
};

// A first scene with nothing to show: it builds nothing and moves on from its create.
struct PassOn : Recorder {
  void create(const ValueMap&) override {
    events.push_back(sceneName() + ".create");
    sceneManager().gotoScene("sceneB");
  }
};

// A scene whose view takes 100 ms of the clock to build.
struct SlowBuild : Recorder {
  void create(const ValueMap& p) override {
    Recorder::create(p);
    Clock::advance(100);
  }
};

const SceneRegistrar<Recorder> regA("sceneA");
const SceneRegistrar<SlowBuild> regSlow("slowBuild");
const SceneRegistrar<PassOn> regPassOn("passOn");
const SceneRegistrar<Recorder> regB("sceneB");
const SceneRegistrar<Recorder> regC("sceneC");
const SceneRegistrar<Dialog> regDialog("dialog");

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sceneManager().reset();
    events.clear();
    made.clear();
  }
  void TearDown() override { sceneManager().reset(); }
  Recorder* scene(const std::string& n) { return static_cast<Recorder*>(sceneManager().getScene(n)); }
  void touchMiddle() {
    const auto& sc = screen();
    h.touch("began", sc.contentWidth * 0.75, sc.contentHeight / 2);
    h.touch("ended", sc.contentWidth * 0.75, sc.contentHeight / 2);
  }
  Harness h;
};

TEST_F(SceneTest, CreateComesOnceEnterEveryTimeAndExitBeforeTheNextScene) {
  auto& sm = sceneManager();
  sm.gotoScene("sceneA");
  sm.gotoScene("sceneB");
  sm.gotoScene("sceneA");
  EXPECT_EQ(events, (std::vector<std::string>{"sceneA.create", "sceneA.enter", "sceneA.exit", "sceneB.create",
                                              "sceneB.enter", "sceneB.exit", "sceneA.enter"}));
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneA");
  EXPECT_EQ(sm.getPrevious(), "sceneB");
  EXPECT_FALSE(sm.getScene("sceneB")->view()->isVisible);  // kept, out of sight
}

TEST_F(SceneTest, PurgeKeepsTheSceneObjectRemoveForgetsIt) {
  struct Case {
    bool remove;
    int objectsMade;  // scene objects after coming back
    int entries;      // what the scene object remembers
  };
  for (auto c : {Case{false, 1, 2}, Case{true, 2, 1}}) {
    SetUp();
    auto& sm = sceneManager();
    sm.gotoScene("sceneA");
    sm.gotoScene("sceneB");
    events.clear();
    int before = made[""];
    c.remove ? sm.removeScene("sceneA") : sm.purgeScene("sceneA");
    EXPECT_EQ(events, std::vector<std::string>{"sceneA.destroy"});
    EXPECT_FALSE(sm.hasView("sceneA"));
    EXPECT_EQ(sm.getScene("sceneA") != nullptr, !c.remove);
    sm.gotoScene("sceneA");
    EXPECT_EQ(events.back(), "sceneA.enter");
    EXPECT_EQ(events[events.size() - 2], "sceneA.create");  // built afresh either way
    EXPECT_EQ(made[""] - before + 1, c.objectsMade) << (c.remove ? "remove" : "purge");
    EXPECT_EQ(scene("sceneA")->entries, c.entries) << (c.remove ? "remove" : "purge");
  }
  // The current scene is never purged from under itself.
  sceneManager().purgeScene("sceneA");
  EXPECT_TRUE(sceneManager().hasView("sceneA"));
}

TEST_F(SceneTest, ParamsReachCreateAndEveryEnter) {
  auto& sm = sceneManager();
  sm.gotoScene("sceneA");
  sm.gotoScene("sceneB", "", 0, {{"type", "coin"}});
  sm.gotoScene("sceneA");
  sm.gotoScene("sceneB", "", 0, {{"type", "express"}});  // view kept: only enter runs
  EXPECT_EQ(events[3], "sceneB.create:coin");
  EXPECT_EQ(events[4], "sceneB.enter:coin");
  EXPECT_EQ(events.back(), "sceneB.enter:express");
  EXPECT_EQ(scene("sceneB")->params().text("type"), "express");
}

TEST_F(SceneTest, OverlayTellsTheSceneBelowItsNameAndLeavesPreviousAlone) {
  auto& sm = sceneManager();
  sm.gotoScene("sceneB");
  sm.gotoScene("sceneA");
  events.clear();
  sm.showOverlay("dialog", {"fromTop", 300, true, {}});
  h.advance(300);
  EXPECT_EQ(sm.getOverlayName(), "dialog");
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneA");
  EXPECT_EQ(sm.getPrevious(), "sceneB");
  sm.state().set("answer", true);  // the dialog's result
  sm.hideOverlay(false, "slideUp", 300);
  h.advance(300);
  EXPECT_EQ(events,
            (std::vector<std::string>{"dialog.create", "sceneA.overlayBegan:dialog", "dialog.enter",
                                      "dialog.exit", "dialog.destroy", "sceneA.overlayEnded:dialog+answer"}));
  EXPECT_EQ(sm.getOverlayName(), "");
  EXPECT_EQ(sm.getPrevious(), "sceneB");
  EXPECT_EQ(sm.getScene("dialog"), nullptr);  // hidden without purgeOnly: removed

  // Asking for a scene nobody registered changes nothing, not even the overlay on show.
  sm.showOverlay("dialog", {});
  events.clear();
  sm.gotoScene("noSuchScene");
  sm.showOverlay("noSuchDialog", {});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sm.getOverlayName(), "dialog");
  sm.hideOverlay();

  // Leaving for another scene closes an overlay on show without a result.
  events.clear();
  sm.state().clear("answer");
  sm.showOverlay("dialog", {});
  sm.gotoScene("sceneC");
  EXPECT_EQ(events[5], "sceneA.overlayEnded:dialog");  // before sceneA hears exit
  EXPECT_EQ(events[6], "sceneA.exit");
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneC");
}

TEST_F(SceneTest, ModalOverlaySwallowsTouchesForTheSceneBelowAndAPlainOneDoesNot) {
  for (bool modal : {true, false}) {
    SetUp();
    auto& sm = sceneManager();
    sm.gotoScene("sceneA");
    sm.showOverlay("dialog", {"", 0, modal, {}});
    touchMiddle();  // beside the dialog's box
    h.tap(60, 60);  // on it
    EXPECT_EQ(scene("sceneA")->touches, modal ? 0 : 1) << (modal ? "modal" : "plain");
    EXPECT_EQ(scene("dialog")->touches, 1);
    sm.hideOverlay();
    touchMiddle();
    EXPECT_EQ(scene("sceneA")->touches, modal ? 1 : 2);
  }
}

TEST_F(SceneTest, TouchesWaitForTheEffectAndChangesAskedMeanwhileFollowInOrder) {
  auto& sm = sceneManager();
  sm.gotoScene("sceneA");
  sm.gotoScene("sceneB", "crossFade", 400);
  sm.gotoScene("sceneC", "", 0, {{"type", "later"}});  // asked during the effect: waits
  h.advance(200);
  touchMiddle();
  EXPECT_EQ(scene("sceneA")->touches + scene("sceneB")->touches, 0);
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneB");
  h.advance(250);
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneC");
  EXPECT_EQ(events, (std::vector<std::string>{"sceneA.create", "sceneA.enter", "sceneA.exit", "sceneB.create",
                                              "sceneB.enter", "sceneB.exit", "sceneC.create:later",
                                              "sceneC.enter:later"}));
  touchMiddle();
  EXPECT_EQ(scene("sceneC")->touches, 1);
}

TEST_F(SceneTest, AChangeAskedInsideASceneEventFollowsThatEvent) {
  // The pause overlay's "home": the overlay closes at once and the scene below leaves from its
  // overlayEnded, while the manager is still closing the overlay.
  auto& sm = sceneManager();
  sm.gotoScene("sceneA");
  scene("sceneA")->onOverlayEnded = [&] {
    sm.gotoScene("sceneB", "fade", 400);
    sm.showOverlay("dialog", {});  // and one more change right behind it
  };
  sm.showOverlay("dialog", {"fromTop", 300, true, {}});
  h.advance(300);
  events.clear();
  sm.hideOverlay();
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneB");
  h.advance(400);
  EXPECT_EQ(events, (std::vector<std::string>{"dialog.exit", "dialog.destroy", "sceneA.overlayEnded:dialog",
                                              "sceneA.exit", "sceneB.create", "sceneB.enter", "dialog.create",
                                              "sceneB.overlayBegan:dialog", "dialog.enter"}));
}

TEST_F(SceneTest, AnEmptySceneThatMovesOnIsNotFadedInAndOut) {
  auto& sm = sceneManager();
  sm.gotoScene("passOn", "fade", 400);
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneB");
  EXPECT_FALSE(sm.isChanging());
  EXPECT_EQ(events, (std::vector<std::string>{"passOn.create", "passOn.enter", "passOn.exit", "sceneB.create",
                                              "sceneB.enter"}));
  // A scene with something to show still fades in, even when it moves on at once.
  events.clear();
  sm.gotoScene("sceneA", "fade", 400);
  sm.gotoScene("sceneC");
  EXPECT_TRUE(sm.isChanging());
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneA");
  h.advance(400);
  EXPECT_EQ(sm.getCurrentSceneName(), "sceneC");
}

TEST_F(SceneTest, AnEffectStandsStillWhileTheApplicationIsInTheBackground) {
  auto& sm = sceneManager();
  sm.gotoScene("sceneA");
  sm.gotoScene("sceneB", "fade", 400);
  h.advance(100);
  AppEvents::emit("applicationSuspend");
  h.advance(2000);
  EXPECT_TRUE(sm.isChanging());
  AppEvents::emit("applicationResume");
  h.advance(290);
  EXPECT_NE(events.back(), "sceneB.enter");
  h.advance(20);
  EXPECT_EQ(events.back(), "sceneB.enter");
}

TEST_F(SceneTest, EveryEffectTakesItsTimeAndLeavesTheViewsInPlace) {
  struct Case {
    const char* effect;
    // Just before half-way: what the incoming (in) and outgoing (out) views show.
    std::function<bool(const DisplayObject& in, const DisplayObject& out)> halfway;
  };
  const Case cases[] = {
      {"fade", [](auto& in, auto& out) { return out.alpha < 0.1 && !in.isVisible; }},
      {"crossFade", [](auto& in, auto& out) { return in.alpha > 0.4 && in.alpha < 0.6 && out.alpha < 0.6; }},
      {"fromRight", [](auto& in, auto& out) { return in.x > 0 && out.x == 0; }},
      {"fromLeft", [](auto& in, auto& out) { return in.x < 0 && out.x == 0; }},
      {"fromTop", [](auto& in, auto& out) { return in.y < 0 && out.y == 0; }},
      {"fromBottom", [](auto& in, auto& out) { return in.y > 0 && out.y == 0; }},
      {"slideLeft", [](auto& in, auto& out) { return in.x > 0 && out.x < 0; }},
      {"slideRight", [](auto& in, auto& out) { return in.x < 0 && out.x > 0; }},
      {"slideUp", [](auto& in, auto& out) { return in.y > 0 && out.y < 0; }},
      {"slideDown", [](auto& in, auto& out) { return in.y < 0 && out.y > 0; }},
      {"zoomOutIn", [](auto& in, auto& out) { return out.xScale < 0.1 && !in.isVisible; }},
      {"zoomInOut", [](auto& in, auto& out) { return out.xScale > 1.9 && out.alpha < 0.1 && !in.isVisible; }},
  };
  for (auto& c : cases) {
    SetUp();
    auto& sm = sceneManager();
    sm.gotoScene("sceneA");
    sm.gotoScene("sceneB", c.effect, 320);
    auto in = sm.getScene("sceneB")->view();
    auto out = sm.getScene("sceneA")->view();
    h.advance(150);
    EXPECT_TRUE(c.halfway(*in, *out)) << c.effect;
    EXPECT_NE(events.back(), "sceneB.enter") << c.effect;
    h.advance(170);
    EXPECT_EQ(events.back(), "sceneB.enter") << c.effect;
    EXPECT_EQ(in->x, 0);
    EXPECT_EQ(in->y, 0);
    EXPECT_EQ(in->xScale, 1);
    EXPECT_EQ(in->alpha, 1);
    EXPECT_TRUE(in->isVisible);
    EXPECT_FALSE(out->isVisible) << c.effect;
  }
}

TEST_F(SceneTest, AnEffectCountsFromWhenItWasAskedForSoTheFirstFrameAfterABuildShowsIt) {
  // The first scene of a start fades in from black: its first frame is not a black one.
  auto& sm = sceneManager();
  sm.gotoScene("slowBuild", "fade", 400);
  auto in = sm.getScene("slowBuild")->view();
  h.advance(16);
  EXPECT_NEAR(in->alpha, (100.0 + 16) / 400, 0.01);
  h.advance(400 - 100 - 16);
  EXPECT_EQ(events.back(), "slowBuild.enter") << "the effect took its 400 ms from the request";
  EXPECT_EQ(in->alpha, 1);
  // A scene to leave stays on show while the next one builds, and then leaves in full.
  sm.gotoScene("sceneA");
  sm.removeScene("slowBuild");
  sm.gotoScene("slowBuild", "fade", 400);
  auto out = sm.getScene("sceneA")->view();
  h.advance(16);
  EXPECT_NEAR(out->alpha, 1 - 2 * 16.0 / 400, 0.01);
}

TEST_F(SceneTest, BackKeyReachesOnlyTheCurrentSceneAndAnAlertTakesItFirst) {
  auto& sm = sceneManager();
  std::vector<std::string> heard;
  sm.gotoScene("sceneA");
  scene("sceneA")->addKeyListener([&](const KeyEvent& e) {
    if (e.phase == "down") heard.push_back("A");
    return true;
  });
  sm.gotoScene("sceneB");
  scene("sceneB")->addKeyListener([&](const KeyEvent& e) {
    if (e.phase == "down") heard.push_back("B");
    return true;
  });
  EXPECT_TRUE(h.pressBack());
  sm.showOverlay("dialog", {"", 0, true, {}});  // a dialog gives the key no meaning of its own
  EXPECT_TRUE(h.pressBack());
  AlertEvent answer{"", -1};
  showAlert("Exit?", "Are you sure?", {"YES", "NO"}, [&](const AlertEvent& e) { answer = e; });
  EXPECT_TRUE(h.pressBack());  // closes the alert only
  EXPECT_EQ(heard, (std::vector<std::string>{"B", "B"}));
  EXPECT_EQ(answer.action, "cancelled");
  EXPECT_EQ(shownAlertCount(), 0);
}

TEST(SharedState, HoldsFlagsNumbersTextsAndObjectsByName) {
  ValueMap state;
  auto tm = std::make_shared<std::vector<int>>(3, 7);
  state.set("resumeGame", true);
  state.set("endGame", false);
  state.set("dailyEarning", 1234);
  state.set("getCoin", "buyCoin");
  state.set("tm", tm);
  EXPECT_TRUE(state.isSet("resumeGame"));
  EXPECT_FALSE(state.isSet("endGame"));  // present, but false
  EXPECT_TRUE(state.has("endGame"));
  EXPECT_TRUE(state.isSet("getCoin"));  // any other value counts as set
  EXPECT_FALSE(state.isSet("missing"));
  EXPECT_EQ(state.number("dailyEarning"), 1234);
  EXPECT_EQ(state.text("getCoin"), "buyCoin");
  EXPECT_EQ(state.text("dailyEarning", "none"), "none");  // a number is no text
  EXPECT_EQ(state.object<std::vector<int>>("tm"), tm);    // the very object, shared
  EXPECT_EQ(state.object<std::string>("tm"), nullptr);    // asked as the wrong type
  state.clear("getCoin");
  EXPECT_FALSE(state.has("getCoin"));
}

}  // namespace
