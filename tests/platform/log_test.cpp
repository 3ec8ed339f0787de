#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/StderrCapture.h"

using platform::LogCategory;

namespace {

std::vector<std::string> logged(const std::function<void()>& what) {
  testsupport::StderrCapture capture;
  what();
  return capture.read();
}

}  // namespace

// What reaches stderr is the text as given, one line per message: no prefix, no lost tail.
TEST(LogMessageLines, TheTextReachesStderrAsGivenOneLineEach) {
  const std::string longName(5000, 'x');  // longer than any fixed buffer would hold
  struct Case {
    std::string expected;
    std::function<void()> log;
  };
  const std::vector<Case> cases = {
      {"store: purchase before the store was started",
       [] { platform::logMessage(LogCategory::Store, "store: purchase before the store was started"); }},
      {"network: GET 127.0.0.1 failed: status 404",
       [] {
         platform::logMessage(LogCategory::Net, "network: %s %s failed: status %d", "GET", "127.0.0.1", 404);
       }},
      {"[dbManager] " + longName,
       [&] { platform::logMessage(LogCategory::Save, "[dbManager] %s", longName.c_str()); }},
      {"", [] { platform::logMessage(LogCategory::App, "%s", ""); }},
  };
  for (const auto& c : cases) EXPECT_EQ(logged(c.log), std::vector<std::string>{c.expected});
}

// An output set in place of stderr gets every line with its category and without the line end,
// takes stderr's place until it is cleared, and hands back what it replaced.
TEST(LogMessageLines, AnOutputTakesTheLinesByCategoryUntilCleared) {
  std::vector<std::pair<LogCategory, std::string>> seen;
  std::vector<std::string> onStderr = logged([&] {
    platform::LogOutput before =
        platform::setLogOutput([&](LogCategory c, const std::string& line) { seen.emplace_back(c, line); });
    EXPECT_FALSE(before);
    platform::logMessage(LogCategory::Audio, "audio: cannot open \"%s\": %s", "a.ogg", "no file");
    platform::logMessage(LogCategory::Scene, "scene: \"%s\" is on show and is not removed", "game");
    EXPECT_TRUE(platform::setLogOutput({}));
    platform::logMessage(LogCategory::Ads, "ads: preload before the ad service was started");
  });
  const std::vector<std::pair<LogCategory, std::string>> expected = {
      {LogCategory::Audio, "audio: cannot open \"a.ogg\": no file"},
      {LogCategory::Scene, "scene: \"game\" is on show and is not removed"},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(onStderr, std::vector<std::string>{"ads: preload before the ad service was started"});
}

// Workers (the network's threads) log while the main thread does: every line arrives whole.
TEST(LogMessageLines, LinesFromSeveralThreadsArriveWhole) {
  constexpr int kThreads = 4, kLines = 200;
  const std::string body(300, 'y');
  std::vector<std::string> lines = logged([&] {
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
      workers.emplace_back([&, t] {
        for (int i = 0; i < kLines; ++i) platform::logMessage(LogCategory::Net, "%d:%s", t, body.c_str());
      });
    for (auto& w : workers) w.join();
  });
  ASSERT_EQ(lines.size(), size_t{kThreads * kLines});
  std::vector<int> perThread(kThreads, 0);
  for (const auto& line : lines) {
    ASSERT_EQ(line.size(), body.size() + 2) << line;
    ASSERT_EQ(line.substr(2), body) << line;
    ++perThread.at(static_cast<size_t>(line[0] - '0'));
  }
  EXPECT_EQ(perThread, std::vector<int>(kThreads, kLines));
}
