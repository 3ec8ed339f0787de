/*
 * Checks that the like reward adds 2,000 to the saved cash a single time, under one toast, and
 * that resetting the game makes it payable again. Both tests call the reward with the fixture's
 * own database, then compare the stored cash and the toast texts found on the stage.
 */
#include "helpers/socialhelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbManager.h"
#include "platform/display/Display.h"
#include "platform/display/Text.h"
#include "support/GameFixture.h"

namespace {

class LikeReward : public ::testing::Test {
 protected:
  void SetUp() override { fixture_ = std::make_unique<testsupport::GameFixture>("iphone4"); }

  dbManager& db() { return fixture_->db(); }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    // The cast passes over children that are not groups, since only a group can be searched for
    // toast texts.
    for (auto& o : fixture_->harness().stage().top()->children())
      if (auto g = std::dynamic_pointer_cast<platform::Group>(o))
        for (auto& t : g->findAll("toastText"))
          if (auto text = std::dynamic_pointer_cast<platform::Text>(t)) out.push_back(text->text());
    return out;
  }

  std::unique_ptr<testsupport::GameFixture> fixture_;
};

TEST_F(LikeReward, PaysOnceUntilAGameReset) {
  db().saveTotalCash(100);
  socialhelper::rewardFbLike(db());
  EXPECT_EQ(db().getTotalCash(), 2100);
  EXPECT_EQ(toasts(), std::vector<std::string>{"You are rewarded €2,000!"});

  fixture_->harness().advance(3000);  // the toast is gone
  socialhelper::rewardFbLike(db());
  EXPECT_EQ(db().getTotalCash(), 2100);
  EXPECT_TRUE(toasts().empty());

  db().resetGame();
  // Read after the reset, so the check holds whatever cash a reset game starts with.
  const long long afterReset = db().getTotalCash();
  socialhelper::rewardFbLike(db());
  EXPECT_EQ(db().getTotalCash(), afterReset + 2000);
  EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(LikeReward, ALikeTakenEarlierPaysNothing) {
  db().setLike();  // e.g. in an earlier run
  const long long cash = db().getTotalCash();
  socialhelper::rewardFbLike(db());
  EXPECT_EQ(db().getTotalCash(), cash);
  EXPECT_TRUE(toasts().empty());
}

}  // namespace
