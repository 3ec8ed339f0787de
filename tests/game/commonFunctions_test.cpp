#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commonFunctions.h"
#include "config/keys.h"
#include "support/LocalServer.h"

namespace {

using commonFunctions::DateTimeRecord;

TEST(ParseServerDateTime, DecodesDatesAndRefusesWhatIsNoDate) {
  struct Case {
    const char* text;
    std::optional<DateTimeRecord> date;
  };
  const Case cases[] = {
      {R"({"year":2027,"month":1,"day":31})", DateTimeRecord{2027, 1, 31, 0, 0, 0}},
      {R"({"year":2026,"month":12,"day":27,"hour":9,"minute":5,"second":7,"timeZone":"UTC"})",
       DateTimeRecord{2026, 12, 27, 9, 5, 7}},
      {"<html>Service Unavailable</html>", std::nullopt},
      {"", std::nullopt},
      {R"([2026,12,27])", std::nullopt},
      {R"({"year":2026,"month":12})", std::nullopt},
      {R"({"year":"2026","month":"12","day":"27"})", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(commonFunctions::parseServerDateTime(std::string(c.text)), c.date) << c.text;
}

TEST(ParseServerDateTime, WithoutAnAnswerGivesTheLocalDate) {
  const auto before = commonFunctions::localDate();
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
  const std::string saved = config::services().timeService;
  config::services().timeService = server.url("/");

  std::optional<platform::network::Event> got;
  commonFunctions::getNetworkTime([&](const platform::network::Event& e) { got = e; });
  ASSERT_TRUE(testsupport::pumpFramesUntil([&] { return got.has_value(); }));
  config::services().timeService = saved;

  EXPECT_EQ(method, "GET");
  EXPECT_EQ(path, "/");
  EXPECT_EQ(body, "");
  EXPECT_FALSE(got->isError);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(commonFunctions::parseServerDateTime(got->response.text), (DateTimeRecord{2030, 2, 3, 0, 0, 0}));
}

struct Row {
  std::string itemId;
  std::string type;
};

TEST(GetInUseAccessories, FirstItemOfTheType) {
  const std::vector<std::shared_ptr<Row>> inUse = {std::make_shared<Row>(Row{"plate_2", "plate"}),
                                                   std::make_shared<Row>(Row{"glass_1", "glass"}),
                                                   std::make_shared<Row>(Row{"glass_4", "glass"})};
  EXPECT_EQ(commonFunctions::getInUseAccessories("glass", inUse)->itemId, "glass_1");
  EXPECT_EQ(commonFunctions::getInUseAccessories("plate", inUse)->itemId, "plate_2");
  EXPECT_EQ(commonFunctions::getInUseAccessories("napkin", inUse), nullptr);
  EXPECT_EQ(commonFunctions::getInUseAccessories("glass", std::vector<std::shared_ptr<Row>>{}), nullptr);
}

}  // namespace
