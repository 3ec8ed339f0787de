#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/content.h"
#include "platform/app/AppEvents.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/gamenetwork/ScriptedGameNetwork.h"
#include "platform/testing/Harness.h"
#include "startup.h"

// A first run opens the daily reward, which leads on to a real menu.
TEST(StartupFirstScene, TheDailyRewardComesFirstAndLeadsToTheMenu) {
  ASSERT_TRUE(platform::SceneManager::isRegistered("dailyRewards"));
  ASSERT_TRUE(platform::SceneManager::isRegistered("mainMenu"));
  platform::testing::Harness h("android-1280x720", config::contentFor);
  startup::run();  // a first run: the local date at once, no time service
  h.advance(600);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "dailyRewards");
  EXPECT_TRUE(h.tap("dailyTapArea"));
  h.advance(400);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "mainMenu");
  EXPECT_NE(h.find("newGameButton"), nullptr);
}

// The game network starts only on iOS, only once the application-start event has come, and its
// one answer decides what the shared state says about it.
TEST(StartupFirstScene, GameNetworkSignInOnIosAfterApplicationStart) {
  struct Case {
    const char* device;
    bool signedIn;
    bool starts;
  };
  const Case cases[] = {{"iphone4", true, true}, {"iphone5", false, true}, {"android-1280x720", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    platform::testing::Harness h(c.device, config::contentFor);
    auto network = std::make_shared<platform::ScriptedGameNetwork>();
    platform::setGameNetwork(network);
    startup::run();
    EXPECT_TRUE(network->calls.empty()) << "nothing starts before the application-start event";

    platform::AppEvents::emit("applicationResume");  // other events are ignored
    EXPECT_TRUE(network->calls.empty());
    platform::AppEvents::emit("applicationStart");
    platform::AppEvents::emit("applicationStart");  // and it starts once
    auto& state = platform::sceneManager().state();
    if (!c.starts) {
      EXPECT_TRUE(network->calls.empty());
      EXPECT_FALSE(state.has("isGCLogin"));
      platform::setGameNetwork(nullptr);
      continue;
    }
    EXPECT_EQ(network->calls, (std::vector<std::string>{"init:gamecenter"}));
    EXPECT_FALSE(state.has("isGCLogin")) << "absent until the sign-in answers";
    network->answerSignIn(c.signedIn);
    EXPECT_EQ(state.isSet("isGCLogin"), c.signedIn);
    EXPECT_TRUE(state.has("isGCLogin"));
    auto shared = state.object<platform::GameNetwork>("gameNetwork");
    EXPECT_EQ(shared.get(), c.signedIn ? network.get() : nullptr);
    platform::setGameNetwork(nullptr);
  }
}
