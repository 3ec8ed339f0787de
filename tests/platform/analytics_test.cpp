/*
 * Checks the analytics log by reading the file back: each case gets its own temporary root folder,
 * logs two events and decodes every line found as JSON. Folders::setRoot has to come before the
 * logging, because it decides where the file goes.
 */
#include "platform/services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folders/Folders.h"
#include "platform/util/Json.h"

namespace fs = std::filesystem;
using namespace platform;

TEST(DesktopAnalytics, WritesOneJsonLinePerEventOnlyWhenStartedWithAKey) {
  struct Case {
    const char* name;
    bool init;
    std::string key;
    size_t lines;
  } cases[] = {
      {"with a key", true, "K3Y-SECRET-VALUE", 2},
      {"empty key: starts and keeps quiet", true, "", 0},
      {"never started", false, "", 0},
  };
  for (const auto& c : cases) {
    // mkdtemp overwrites the X's in place, so it needs a writable array, made afresh for each
    // case.
    char tmpl[] = "/tmp/brindosa-analytics-XXXXXX";
    fs::path root = mkdtemp(tmpl);
    Folders::setRoot(root.string());
    DesktopAnalytics analytics;
    if (c.init) analytics.init(c.key);
    analytics.logEvent("use coupon");
    analytics.logEvent("Tap \"Play\"");

    std::vector<json::Value> lines;
    std::string raw;
    // If no file was written the stream fails to open, the loop body never runs and the count
    // stays 0.
    std::ifstream in(fs::path(Folders::documents()) / DesktopAnalytics::kFileName);
    for (std::string line; std::getline(in, line);) {
      raw += line;
      auto v = json::decode(line);
      ASSERT_TRUE(v.has_value()) << c.name << ": " << line;
      lines.push_back(*v);
    }
    ASSERT_EQ(lines.size(), c.lines) << c.name;
    if (c.lines == 2) {
      EXPECT_EQ(lines[0]["name"], "use coupon");
      EXPECT_EQ(lines[1]["name"], "Tap \"Play\"");
      std::string time = lines[0]["time"];
      // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
      EXPECT_EQ(time.size(), 24u) << time;  // 2026-12-27T12:34:56.789Z
      EXPECT_EQ(time.back(), 'Z');
      EXPECT_EQ(raw.find(c.key), std::string::npos);  // the key never reaches the log
    }
    Folders::setRoot("");
    fs::remove_all(root);
  }
}
