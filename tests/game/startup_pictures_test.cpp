#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "config/content.h"
#include "dbManager.h"
#include "platform/folders/Folders.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/Harness.h"
#include "startup.h"
#include "support/ResourceFolder.h"

namespace fs = std::filesystem;

namespace {

// The build's resource folder seen through links, less one folder of pictures: a picture asked
// for from that folder is recorded as missing.
void linkResourcesWithout(const fs::path& from, const fs::path& to, const std::string& left) {
  for (const auto& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (name == "media") {
      for (const auto& media : fs::directory_iterator(entry.path()))
        if ("media/" + media.path().filename().string() != left)
          fs::create_symlink(media.path(), to / "media" / media.path().filename());
    } else {
      fs::create_symlink(entry.path(), to / name);
    }
  }
}

}  // namespace

// A start decodes the pictures of the screen it opens on, and none of the screen that follows
// it: a new save opens on the daily reward (the menu comes after it), a save already started
// today opens on the menu (no daily reward is shown).
TEST(StartupPictures, OnlyTheFirstScreensPicturesAreAskedFor) {
  struct Case {
    bool startedToday;
    const char* later;  // a folder of pictures that only a later screen shows
    const char* first;
  };
  const fs::path resources = platform::Folders::resource();
  ASSERT_FALSE(resources.empty());
  for (const Case& c :
       {Case{false, "media/main_menu", "dailyRewards"}, Case{true, "media/daily", "mainMenu"}}) {
    SCOPED_TRACE(c.first);
    testsupport::ResourceFolder folder("brindosa-startup-pictures");
    linkResourcesWithout(resources, folder.dir, c.later);
    platform::testing::Harness h("iphone5", config::contentFor);
    if (c.startedToday) {
      dbManager store;
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      store.setLastRun({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    }
    startup::run();
    h.advance(200);
    EXPECT_EQ(platform::sceneManager().getCurrentSceneName(), c.first);
    const auto& missing = platform::missingResources();
    for (const auto& m : missing) EXPECT_EQ(m.find(c.later), std::string::npos) << m;
  }
}
