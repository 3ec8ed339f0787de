// A post made from the shop's free-cash board or from the end of day is paid through the store
// even when its answer comes after the player has left the scene (or the scene has been purged
// or removed meanwhile); the scene's own part (its cash text) follows only while it is there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dbManager.h"
#include "platform/display/Text.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/time/TimerManager.h"
#include "platform/util/NumberFormat.h"
#include "scenes/endOfDay.h"
#include "scenes/enhance.h"
#include "support/GameFixture.h"

namespace {

struct LatePostProbe : platform::Scene {};

class LatePost : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("iphone4", "standard");
    platform::TimerManager::shared().cancelAll();
    for (const char* name : {"mainMenu", "game"})
      platform::SceneManager::registerScene(name, [] { return std::make_unique<LatePostProbe>(); });
    h().state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    db().setTutorialRan(10);  // the shop's coach mark would cover the board
    social_ = std::make_shared<platform::ScriptedSocialNetwork>();
    platform::setSocialNetwork(social_);
  }
  void TearDown() override {
    platform::setSocialNetwork(nullptr);
    fixture_.reset();
  }

  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  size_t requests() const {
    size_t n = 0;
    for (const auto& c : social_->calls) n += c.operation == "request";
    return n;
  }
  // Signs in from the open post box's button and sends the post; the answer is left pending.
  void sendPost(const std::string& button) {
    ASSERT_TRUE(h().tap(button)) << button;
    h().advance(100);
    social_->answerSession("login");
    ASSERT_TRUE(h().tap("postSend"));
    h().advance(100);
    ASSERT_EQ(requests(), 1u);
  }
  std::string cashText() {
    auto t = std::dynamic_pointer_cast<platform::Text>(h().find("cashText"));
    return t ? t->text() : "<none>";
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedSocialNetwork> social_;
};

TEST_F(LatePost, ThePostIsPaidOnceWhetherTheSceneStaysGoesOrIsBuiltAgain) {
  struct Case {
    const char* scene;
    const char* after;  // what happens before the answer comes
  };
  const Case cases[] = {
      {"enhance", "stays"},  {"enhance", "purged"},  {"enhance", "removed"},  {"enhance", "rebuilt"},
      {"endOfDay", "stays"}, {"endOfDay", "purged"}, {"endOfDay", "removed"},
  };
  for (const auto& c : cases) {
    SetUp();
    const std::string what = std::string(c.scene) + " " + c.after;
    auto& sm = platform::sceneManager();
    sm.gotoScene("mainMenu");
    h().advance(50);
    if (std::string(c.scene) == "enhance") {
      sm.gotoScene("enhance");
      h().advance(100);
      auto* shop = dynamic_cast<enhance*>(sm.getScene("enhance"));
      ASSERT_NE(shop, nullptr) << what;
      shop->openTab("free");
      h().advance(100);
      sendPost("fbBoardButton");
    } else {
      sm.gotoScene("endOfDay", "", 0, {{"dailyEarning", 10}, {"isMissionComplete", true}});
      h().advance(1500);
      if (h().isShown(h().find("offerClose"))) {
        h().tap("offerClose");
        h().advance(300);
      }
      sendPost("fbPostButton");
    }
    const std::string after = c.after;
    if (after != "stays") {
      sm.gotoScene("mainMenu");
      h().advance(50);
      if (after == "removed")
        sm.removeScene(c.scene);
      else
        sm.purgeScene(c.scene);
      h().advance(50);
      if (after == "rebuilt") {
        sm.gotoScene(c.scene);
        h().advance(100);
      }
    }
    const double before = db().getTotalCash();
    social_->answerRequest(false, R"({"id":"1_2"})");
    h().advance(100);
    EXPECT_EQ(db().getTotalCash(), before + 1000) << what;
    if (std::string(c.scene) == "enhance" && (after == "stays" || after == "rebuilt")) {
      EXPECT_EQ(cashText(), platform::numbers::withSeparators(static_cast<int64_t>(db().getTotalCash())))
          << what;
    }
    social_->answerRequest(false, R"({"id":"1_2"})");  // a second answer pays nothing more
    h().advance(100);
    EXPECT_EQ(db().getTotalCash(), before + 1000) << what;
  }
}

}  // namespace
