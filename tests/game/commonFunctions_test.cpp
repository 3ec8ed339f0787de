/*
 * Checks the shared game helpers, from date decoding and the network time to toasts, coach marks,
 * the limit on toppings in use and the badge of affordable items. Pure functions are called
 * directly, the time request goes to a local HTTP server, and whatever needs a stage or saved data
 * uses SharedHelpersTest, which pairs a simulated device with a store in that device's documents
 * directory. The time service's address and the tutorial step list are shared by the whole
 * process, so the tests that replace them put the address back and empty the list.
 */
#include "commonFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/content.h"
#include "config/keys.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/testing/Harness.h"
#include "support/LocalServer.h"

namespace {

using commonFunctions::DateTimeRecord;

TEST(ParseServerDateTime, DecodesDatesAndRefusesWhatIsNoDate) {
  struct Case {
    const char* text;
    std::optional<DateTimeRecord> date;
  };
  // Year, month and day must all be present as JSON numbers; digits inside strings are refused.
  // Missing time parts become 0 and an extra field such as timeZone is ignored. Decoding limits
  // values only to what an int can hold: 1e300 becomes 2147483647, while an hour of 99 comes
  // through as 99.
  const Case cases[] = {
      {R"({"year":2027,"month":1,"day":31})", DateTimeRecord{2027, 1, 31, 0, 0, 0}},
      {R"({"year":2026,"month":12,"day":27,"hour":9,"minute":5,"second":7,"timeZone":"UTC"})",
       DateTimeRecord{2026, 12, 27, 9, 5, 7}},
      {"<html>Service Unavailable</html>", std::nullopt},
      {"", std::nullopt},
      {R"([2026,12,27])", std::nullopt},
      {R"({"year":2026,"month":12})", std::nullopt},
      {R"({"year":"2026","month":"12","day":"27"})", std::nullopt},
      // Parts beyond a whole number are held at its limits, never wrapped round.
      {R"({"year":1e300,"month":-1e300,"day":13,"hour":99})",
       DateTimeRecord{2147483647, -2147483648, 13, 99, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(commonFunctions::parseServerDateTime(std::string(c.text)), c.date) << c.text;
}

TEST(ParseServerDateTime, WithoutAnAnswerGivesTheLocalDate) {
  const auto before = commonFunctions::localDate();
  // No text at all differs from empty text: nullopt falls back to the device's own date, whereas
  // "" in the table above gives no date.
  const auto date = commonFunctions::parseServerDateTime(std::nullopt);
  ASSERT_TRUE(date.has_value());
  // Allow the test to straddle midnight.
  const auto after = commonFunctions::localDate();
  EXPECT_TRUE((date->year == before.year && date->month == before.month && date->day == before.day) ||
              (date->year == after.year && date->month == after.month && date->day == after.day));
}

TEST(GetNetworkTime, AsksTheRootOfTheTimeServiceAndHandsOnTheEvent) {
  testsupport::LocalServer server;
  std::string method, path, body;
  server.server.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
    method = req.method;
    path = req.path;
    body = req.body;
    res.set_content(R"({"year":2030,"month":2,"day":3})", "application/json");
  });
  server.start();
  // Kept so that the shared setting can be put back; later code would otherwise ask a server that
  // ends with this test.
  const std::string saved = config::services().timeService;
  config::services().timeService = server.url("/");

  std::optional<platform::network::Event> got;
  commonFunctions::getNetworkTime([&](const platform::network::Event& e) { got = e; });
  // The answer comes asynchronously, so frames are pumped until the callback has filled got. The
  // ASSERT also guards the got-> reads below, which need a value.
  ASSERT_TRUE(testsupport::pumpFramesUntil([&] { return got.has_value(); }));
  config::services().timeService = saved;

  EXPECT_EQ(method, "GET");
  EXPECT_EQ(path, "/");
  EXPECT_EQ(body, "");
  EXPECT_FALSE(got->isError);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(commonFunctions::parseServerDateTime(got->response.text), (DateTimeRecord{2030, 2, 3, 0, 0, 0}));
}

// The lookup accepts this local type, so it is generic over its rows and can be tested without a
// store.
struct Row {
  std::string itemId;
  std::string type;
};

TEST(GetInUseAccessories, FirstItemOfTheType) {
  const std::vector<std::shared_ptr<Row>> inUse = {std::make_shared<Row>(Row{"plate_2", "plate"}),
                                                   std::make_shared<Row>(Row{"glass_1", "glass"}),
                                                   std::make_shared<Row>(Row{"glass_4", "glass"})};
  // List order decides between equal types: glass_1 stands before glass_4 and wins. A type that no
  // row has, or an empty list, gives null.
  EXPECT_EQ(commonFunctions::getInUseAccessories("glass", inUse)->itemId, "glass_1");
  EXPECT_EQ(commonFunctions::getInUseAccessories("plate", inUse)->itemId, "plate_2");
  EXPECT_EQ(commonFunctions::getInUseAccessories("napkin", inUse), nullptr);
  EXPECT_EQ(commonFunctions::getInUseAccessories("glass", std::vector<std::shared_ptr<Row>>{}), nullptr);
}

class SharedHelpersTest : public ::testing::Test {
 protected:
  SharedHelpersTest() : h_("android-480x320", config::contentFor), store_(h_.documentsDir()) {}
  // Must stay declared before store_. Members are built in declaration order and store_ takes its
  // directory from h_; in the reverse destruction order the store also goes first.
  platform::testing::Harness h_;
  dbManager store_;
};

TEST_F(SharedHelpersTest, AnAnimatedToastLives2900MsAboveEveryScene) {
  auto toast = commonFunctions::showToast("Hello there", true);
  EXPECT_EQ(toast->parent(), h_.stage().top());
  EXPECT_DOUBLE_EQ(toast->x, 256);  // the middle of 512 x 320
  EXPECT_DOUBLE_EQ(toast->y, 160);
  auto text = h_.find("toastText");
  auto box = h_.find("toastBox");
  ASSERT_TRUE(text && box);
  // The box is sized from the rendered text, 20 wider and 8 higher, so a longer message gets a
  // wider box.
  EXPECT_DOUBLE_EQ(box->width(), text->width() + 20);
  EXPECT_DOUBLE_EQ(box->height(), text->height() + 8);

  // The three advances add up to 2600, 2750 and 2910 ms. The toast is still opaque at the first,
  // partly faded at the second and gone at the third, which brackets an end at 2900 ms.
  h_.advance(2600);
  EXPECT_DOUBLE_EQ(toast->alpha, 1);
  h_.advance(150);
  EXPECT_GT(toast->alpha, 0);
  EXPECT_LT(toast->alpha, 1);
  EXPECT_FALSE(toast->isRemoved());
  h_.advance(160);
  EXPECT_TRUE(toast->isRemoved());
  EXPECT_EQ(h_.find("toast"), nullptr);
}

TEST_F(SharedHelpersTest, AToastTheCallerRemovesOrKeeps) {
  auto early = commonFunctions::showToast("gone soon", true);
  h_.advance(1000);
  // Removal at 1000 ms comes before the fade. What is left of the animation must then pass without
  // effect, and a second removeSelf() must be tolerated.
  early->removeSelf();
  h_.advance(3000);  // its fade would have ended meanwhile
  early->removeSelf();
  EXPECT_TRUE(early->isRemoved());

  // Without animation the toast has no end of its own; it stays until the caller removes it
  // through the returned handle.
  auto kept = commonFunctions::showToast("stays", false);
  h_.advance(10000);
  EXPECT_FALSE(kept->isRemoved());
  EXPECT_DOUBLE_EQ(kept->alpha, 1);
}

TEST_F(SharedHelpersTest, TheCoachMarkRunner) {
  // Records what a step's builder was given. Keeping onNext lets the test move the tutorial on by
  // hand, as a tap on the coach mark would.
  struct Seen {
    std::function<void()> onNext;
    bool hadResume = false;
    std::string param;
  };
  // A std::map keeps its elements in place when others are added. That matters because calling
  // seen[1].onNext() runs the builder of step 2, which adds seen[2] during the call.
  std::map<int, Seen> seen;
  std::vector<commonFunctions::TutorialStep> list;
  for (int id : {1, 2, 3, 4}) {
    list.push_back({id, "item" + std::to_string(id),
                    [id, &seen](const platform::GroupPtr& group, std::function<void()> onNext,
                                std::function<void()> resume, dbManager&, const platform::ValueMap& params) {
                      group->insert(platform::Rect::create(10, 10));
                      seen[id] = {onNext, static_cast<bool>(resume), params.text("angle")};
                    }});
  }
  commonFunctions::setTutorialSteps(list);

  int pauses = 0;
  auto host = std::make_shared<commonFunctions::TutorialHost>();
  host->view = platform::Group::create();
  host->pauseGame = [&] { ++pauses; };
  host->resumeGame = [] {};
  host->currentTut = 1;

  commonFunctions::showTutorial(host, 1, store_, {{"angle", "45"}});
  EXPECT_EQ(pauses, 1);
  ASSERT_TRUE(host->tutMask);
  EXPECT_EQ(host->tutMask->parent(), host->view);
  EXPECT_EQ(host->tutItem, "item1");
  EXPECT_TRUE(seen[1].hadResume);
  EXPECT_EQ(seen[1].param, "45");

  // onNext: the step goes, the next one comes, without parameters.
  const auto first = host->tutMask;
  // The group was saved in first because onNext puts the next step's group into host->tutMask;
  // without the copy the old group could not be checked.
  seen[1].onNext();
  EXPECT_TRUE(first->isRemoved());
  EXPECT_EQ(host->currentTut, 2);
  EXPECT_EQ(host->tutItem, "item2");
  EXPECT_EQ(seen[2].param, "");
  EXPECT_EQ(pauses, 2);

  // A step already shown: no pause, nothing shown; onNext onto it only removes the current one.
  store_.setTutorialRan(3);
  const auto second = host->tutMask;
  // currentTut still moves on to 3, but the builder of step 3 does not run, so the pause count
  // stays at 2 and the view ends up empty.
  seen[2].onNext();
  EXPECT_TRUE(second->isRemoved());
  EXPECT_EQ(host->currentTut, 3);
  // count() is used since seen[3] would itself create the entry whose absence is being checked.
  EXPECT_EQ(seen.count(3), 0u);
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(host->view->numChildren(), 0u);

  commonFunctions::showTutorial(host, 3, store_);
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(host->view->numChildren(), 0u);
  EXPECT_FALSE(store_.isTutorialRan(1)) << "the runner never marks a step";

  // A host without pause and resume still shows its step.
  auto plain = std::make_shared<commonFunctions::TutorialHost>();
  plain->view = platform::Group::create();
  commonFunctions::showTutorial(plain, 4, store_);
  // With no resumeGame on the host the builder receives an empty function, so a step has to test
  // resume before calling it.
  EXPECT_FALSE(seen[4].hadResume);
  EXPECT_EQ(plain->view->numChildren(), 1u);
  // The list outlives this test while its builders refer to the local map seen, so it is emptied
  // before that map goes.
  commonFunctions::setTutorialSteps({});
}

TEST_F(SharedHelpersTest, AToppingGoesInUseOnlyWhileFewerThanNineAre) {
  // The toppings a new store starts with are among these eight, so the loop ends with exactly
  // eight in use and one place free.
  for (int n = 1; n <= 8; ++n) store_.addItem("ingredient_" + std::to_string(n), "ingredient", true);
  store_.addItem("ingredient_20", "ingredient", false);
  store_.addItem("ingredient_21", "ingredient", false);

  commonFunctions::setInUseIngredient("ingredient_20", true, store_);  // the ninth
  EXPECT_EQ(store_.getInUseIngredients().size(), 9u);
  // Nine in use is no longer fewer than nine, so the request is dropped without an error and the
  // topping stays owned but unused.
  commonFunctions::setInUseIngredient("ingredient_21", true, store_);  // a tenth: refused
  EXPECT_EQ(store_.getInUseIngredients().size(), 9u);
  // Both flags start opposite to the expected result, so a missing row fails the test instead of
  // passing unnoticed.
  bool owned = false, inUse = true;
  for (const auto& item : store_.getAllIngredients()) {
    if (item.itemId == "ingredient_21") owned = true, inUse = item.inUse;
  }
  EXPECT_TRUE(owned);
  EXPECT_FALSE(inUse);
}

TEST_F(SharedHelpersTest, APattyInUseTakesOneOfTheNinePlaces) {
  // Eight toppings in use (the new file's starting ones among them), and a patty.
  for (int n = 1; store_.getInUseIngredients().size() < 8; ++n)
    store_.addItem("ingredient_" + std::to_string(n), "ingredient", true);
  store_.addItem("patty_1", "patty", true);
  store_.addItem("ingredient_20", "ingredient", false);
  // Eight toppings and the patty fill the nine places, so this is refused although
  // getInUseIngredients() lists only eight: the patty counts towards the limit but not in that
  // list. Once the patty is out of use, the same call succeeds.
  commonFunctions::setInUseIngredient("ingredient_20", true, store_);
  EXPECT_EQ(store_.getInUseIngredients().size(), 8u);
  store_.setUseItem("patty_1", false);
  commonFunctions::setInUseIngredient("ingredient_20", true, store_);
  EXPECT_EQ(store_.getInUseIngredients().size(), 9u);
}

TEST_F(SharedHelpersTest, TheAffordableItemsBadge) {
  auto target = platform::Group::create();
  h_.stage().scenes()->insert(target);
  auto badges = [&] { return target->findAll("affordCount").size(); };
  // Returns "none" when there is no number text, so a missing badge cannot be mistaken for a
  // count.
  auto shownCount = [&] {
    auto text = std::dynamic_pointer_cast<platform::Text>(target->find("affordCountText"));
    return text ? text->text() : std::string("none");
  };

  // Cash exactly equal to a price counts: wine_2 costs 800.
  store_.saveTotalCash(800);
  commonFunctions::showAffordCount(std::string("wine"), store_, target, 30, 40);
  ASSERT_EQ(badges(), 1u);
  EXPECT_EQ(shownCount(), "1");
  auto badge = commonFunctions::affordBadgeOf(target);
  EXPECT_DOUBLE_EQ(badge->x, 30);
  EXPECT_DOUBLE_EQ(badge->y, 40);
  EXPECT_DOUBLE_EQ(target->find("affordCountText")->xScale, 0.1);
  // A new number starts at a tenth of its size and has grown to full size after 300 ms.
  h_.advance(300);
  EXPECT_DOUBLE_EQ(target->find("affordCountText")->xScale, 1);

  // The same count again: the same badge, its number not grown again.
  commonFunctions::showAffordCount(std::string("wine"), store_, target, 30, 40);
  EXPECT_EQ(badges(), 1u);
  // Comparing the pointers shows that the badge object was kept, not replaced by an equal one.
  EXPECT_EQ(commonFunctions::affordBadgeOf(target), badge);
  EXPECT_DOUBLE_EQ(target->find("affordCountText")->xScale, 1);

  // 3, then two of them bought: one badge reading 1; then nothing affordable: no badge.
  store_.saveTotalCash(5000);
  commonFunctions::showAffordCount(std::string("wine"), store_, target, 30, 40);
  EXPECT_EQ(shownCount(), "3");
  store_.addItem("wine_2", "wine", false);
  store_.addItem("wine_3", "wine", false);
  // Owned items drop out of the count: of the three wines within 5000, two are now bought, which
  // leaves 1.
  commonFunctions::showAffordCount(std::string("wine"), store_, target, 30, 40);
  EXPECT_EQ(badges(), 1u);
  EXPECT_EQ(shownCount(), "1");
  store_.saveTotalCash(100);
  commonFunctions::showAffordCount(std::string("wine"), store_, target, 30, 40);
  EXPECT_EQ(badges(), 0u);
}

TEST_F(SharedHelpersTest, WithoutATypeTheBadgeCountsEveryShopTypeButOpeningHours) {
  // Catalogue rows are shared for the run and keep flags an earlier test gave them.
  for (const auto& type : commonFunctions::kAffordTypes)
    for (const auto& row : datatables::byType(type)->list) row->unlocked = row->inUse = false;
  auto target = platform::Group::create();
  // A new store with 1000: wine 2, pasta 2, soups 1 and 2, glass 2, plate 2, cutlery 2, salt 2,
  // pepper 2, mat 2, napkin 2 and pepperoni; the opening hours of 500 and 1000 do not count.
  store_.saveTotalCash(1000);
  commonFunctions::showAffordCount(std::nullopt, store_, target, 0, 0);
  ASSERT_NE(commonFunctions::affordBadgeOf(target), nullptr);
  // Wine, pasta, two soups, glass, plate, cutlery, salt, pepper, mat and napkin make eleven, and
  // pepperoni is the twelfth. A change of catalogue prices around 1000 changes this number.
  EXPECT_EQ(commonFunctions::affordBadgeOf(target)->count, 12);
}

}  // namespace
