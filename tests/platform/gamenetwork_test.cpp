/*
 * Checks the local leaderboard service against a JSON file in a temporary folder. A network object
 * is built over that file, init() queues its answer on MainQueue, and only after a drain() does it
 * count as signed in and accept scores. The fixture changes the process-wide current device,
 * because the profile decides whether sign-in starts at all, and puts the old one back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/MainQueue.h"
#include "platform/services/gamenetwork/LocalGameNetwork.h"
#include "platform/system/DeviceProfile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
struct GameNetworkTest : ::testing::Test {
  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("brindosa-gn-" + std::to_string(::getpid()));
  // Copied when the fixture is constructed, so it is taken before a test body can call
  // useDevice().
  DeviceProfile saved = currentDevice();
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override {
    setCurrentDevice(saved);
    fs::remove_all(dir);
  }
  std::string file() const { return (dir / "leaderboard.json").string(); }
  void useDevice(const std::string& id) {
    const DeviceProfile* p = findDeviceProfile(id);
    ASSERT_TRUE(p) << id;
    setCurrentDevice(*p);
  }
};
}  // namespace

TEST_F(GameNetworkTest, SignsInOnlyOnIosProfiles) {
  struct Case {
    std::string device, provider;
    bool starts;
  } cases[] = {{"iphone5", "gamecenter", true},
               {"ipad", "gamecenter", true},
               {"android-1280x720", "gamecenter", false},
               {"iphone5", "google", false}};
  for (const auto& c : cases) {
    useDevice(c.device);
    LocalGameNetwork network(file());
    std::vector<bool> answers;
    EXPECT_EQ(network.init(c.provider, [&](const GameNetworkEvent& e) { answers.push_back(e.data); }),
              c.starts)
        << c.device;
    // A caller may still be setting itself up when init() returns, so the answer waits for the
    // next drain of the main queue.
    EXPECT_TRUE(answers.empty());  // never inside init
    MainQueue::drain();
    EXPECT_EQ(answers, c.starts ? std::vector<bool>{true} : std::vector<bool>{}) << c.device;
    EXPECT_EQ(network.isSignedIn(), c.starts);
  }
}

TEST_F(GameNetworkTest, ScoresAreKeptInTheFileBestFirstAndOnlyWhenSignedIn) {
  useDevice("iphone5");
  const std::string category = "grp.example.highestearning";
  {
    LocalGameNetwork network(file());
    network.setHighScore(category, 999);  // not signed in yet: dropped
    network.init("gamecenter", [](const GameNetworkEvent&) {});
    MainQueue::drain();
    for (int64_t v : {1500, 42000, 7000}) network.setHighScore(category, v);
    network.setHighScore("other", 5);
  }
  LocalGameNetwork again(file());  // a new run reads the same board
  // AllTime ignores age, so even a moment this far in the future must return the whole board. Half
  // the maximum leaves room for adding an offset without overflow.
  auto all = again.scores("AllTime", INT64_MAX / 2);
  std::vector<int64_t> values;
  for (const auto& e : all)
    if (e.category == category) values.push_back(e.value);
  EXPECT_EQ(values, (std::vector<int64_t>{42000, 7000, 1500}));

  // Times are in seconds and the scores were written moments ago. "Today" therefore still holds
  // them 23 hours later but not after 25, and "Week" holds them after six days. The count of 4 is
  // the three scores above plus the one for "other".
  int64_t now = all.front().time;
  EXPECT_EQ(again.scores("Today", now + 23 * 3600).size(), 4u);
  EXPECT_EQ(again.scores("Today", now + 25 * 3600).size(), 0u);
  EXPECT_EQ(again.scores("Week", now + 6 * 24 * 3600).size(), 4u);
}

TEST_F(GameNetworkTest, UnreadableOrWronglyTypedBoardsAreSetAsideAndANewOneStarts) {
  useDevice("iphone5");
  // One text is broken JSON, four parse but have the wrong shape or types, and the last nests
  // 100000 arrays, which a parser that recurses without a limit could not survive.
  const std::string files[] = {
      "{ not json",
      R"({"scores":[{"category":7,"value":10,"time":1}]})",
      R"({"scores":[{"category":"c","value":"ten","time":1}]})",
      R"({"scores":[{"category":"c","value":10,"time":"noon"}]})",
      R"({"scores":[5]})",
      "{\"scores\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
  };
  for (const auto& text : files) {
    SCOPED_TRACE(text.substr(0, 60));
    // Starts from an empty folder, so that an ".unreadable" file left by the previous text cannot
    // satisfy the check below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(file()) << text; }
    LocalGameNetwork network(file());
    network.init("gamecenter", [](const GameNetworkEvent&) {});
    MainQueue::drain();
    EXPECT_TRUE(network.scores("AllTime", 0).empty());
    EXPECT_TRUE(fs::exists(file() + ".unreadable"));
    network.setHighScore("c", 300);  // an end of day goes on with a new board
    ASSERT_EQ(network.scores("AllTime", 0).size(), 1u);
    std::ifstream kept(file() + ".unreadable");
    // The set-aside copy must equal the original byte for byte, even after a new board has been
    // saved.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
  }
}

TEST_F(GameNetworkTest, ShowingTheLeaderboardsHandsTheBestScoresToTheView) {
  useDevice("iphone4");
  LocalGameNetwork network(file());
  std::vector<std::string> shown;
  network.setShow([&](const std::vector<LeaderboardEntry>& best, const std::string& scope) {
    shown.push_back(scope + ":" + std::to_string(best.size()));
  });
  network.showLeaderboards("AllTime");  // not signed in: nothing
  network.init("gamecenter", [](const GameNetworkEvent&) {});
  MainQueue::drain();
  network.setHighScore("c", 10);
  network.showLeaderboards("AllTime");
  EXPECT_EQ(shown, std::vector<std::string>{"AllTime:1"});
}
