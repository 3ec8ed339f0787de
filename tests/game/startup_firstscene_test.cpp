#include <gtest/gtest.h>

#include "config/content.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/Harness.h"
#include "startup.h"

// This program registers no daily-reward scene: start-up must still reach a real screen.
TEST(StartupFirstScene, WithoutTheDailyRewardSceneTheMenuOpens) {
  ASSERT_FALSE(platform::SceneManager::isRegistered("dailyRewards"));
  ASSERT_TRUE(platform::SceneManager::isRegistered("mainMenu"));
  platform::testing::Harness h("android-1280x720", config::contentFor);
  startup::run();  // a first run: the local date at once, no time service
  h.advance(600);
  EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), "mainMenu");
  EXPECT_NE(h.find("newGameButton"), nullptr);
}
