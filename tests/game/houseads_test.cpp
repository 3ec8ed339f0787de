// House ads against a local ad server: the list request, the index files and the picture cache in
// the documents folder, what is downloaded again, the failures that show nothing, the rotation of
// the small tiles, the medium strip and the large ad with its close button.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/global.h"
#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/folders/Folders.h"
#include "platform/net/Network.h"
#include "platform/render/Pictures.h"
#include "platform/system/Screen.h"
#include "platform/util/TextFile.h"
#include "support/DeviceClasses.h"
#include "support/GameFixture.h"
#include "support/Gate.h"
#include "support/LocalServer.h"
#include "support/PictureBytes.h"
#include "vendors/orvikad.h"

namespace fs = std::filesystem;

namespace {

using testsupport::GameFixture;
using vendors::orvikad;

// A file that cannot be opened gives an empty string, not an exception.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under `root` but the documents folder, so a test can tell nothing was written there.
std::set<std::string> filesOutsideDocuments(const std::string& root, const std::string& documents) {
  std::set<std::string> out;
  std::error_code ec;
  // With the error code passed in, a root that cannot be opened gives the end iterator and so an
  // empty set.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    const std::string p = it->path().string();
    // The search from position 0 only tests for a prefix. It compares text, so root and documents
    // have to be spelled the same way for the documents folder to be left out.
    if (p.rfind(documents, 0) == 0) continue;
    if (it->is_regular_file()) out.insert(p);
  }
  return out;
}

// The process's peak resident memory so far.
long peakKb() {
  // On Linux ru_maxrss is in kilobytes. It is a high-water mark that does not fall when memory is
  // freed, so only the difference between two readings says anything about the code between them.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Every regular file under `dir` and their bytes.
std::pair<size_t, uintmax_t> filesAndBytes(const std::string& dir) {
  size_t files = 0;
  uintmax_t bytes = 0;
  // Looks at one level only: subfolders are neither entered nor counted.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) {
      ++files;
      bytes += e.file_size();
    }
  return {files, bytes};
}

// The maker's ad server: /ad.json answers with the list of the asked type; /img/<n> serves a
// picture (n 1 to 5, or a name of `pictures`), "/img/text" something that is no picture, any other
// /img/ path 404. It keeps count of the picture requests running at once.
struct AdServer {
  testsupport::LocalServer server;
  testsupport::Gate gate;
  // The handlers run on the server's own threads. They touch the lists, the queries and the
  // counters under this lock, but wait and sleep outside it.
  std::mutex m;
  std::map<std::string, std::string> lists;  // type -> answer text
  int listStatus = 200;
  bool holdList = false;
  std::vector<std::string> queries;
  std::map<std::string, int> pictureHits;
  std::map<std::string, std::string> pictures;  // name -> bytes
  int pictureDelayMs = 0;
  // running goes up when a picture request comes in and down after its delay; mostRunning keeps
  // the highest value it reached.
  int running = 0, mostRunning = 0, pictureRequests = 0;

  AdServer() {
    server.server.Get("/ad.json", [this](const httplib::Request& req, httplib::Response& res) {
      std::string type, answer;
      {
        std::lock_guard<std::mutex> lock(m);
        std::string q;
        // The four parameters are put together in this fixed order whatever their order in the
        // request, so a test can compare one string. A parameter that was not sent appears with an
        // empty value.
        for (const char* k : {"locale", "platform", "type", "from_app_id"})
          q += std::string(q.empty() ? "" : "&") + k + "=" + req.get_param_value(k);
        queries.push_back(q);
        type = req.get_param_value("type");
        // A type without a prepared list is answered with an empty body.
        answer = lists[type];
      }
      // Waiting comes after the lock is released; a held list request would otherwise block
      // picture requests and hits() too.
      if (holdList) gate.wait();
      res.status = listStatus;
      res.set_content(answer, "application/json");
    });
    server.server.Get(R"(/img/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string n = req.matches[1];
      std::string bytes;
      {
        std::lock_guard<std::mutex> lock(m);
        ++pictureHits[n];
        ++pictureRequests;
        // Raised and compared in one step under the lock, so two requests arriving together cannot
        // both miss the peak.
        mostRunning = std::max(mostRunning, ++running);
        // A name in pictures wins over the built-in answers below.
        if (pictures.count(n)) bytes = pictures[n];
      }
      // The sleep has to be outside the lock. Inside it the requests would pass one after the
      // other and mostRunning could not rise above 1.
      if (pictureDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(pictureDelayMs));
      {
        std::lock_guard<std::mutex> lock(m);
        --running;
      }
      if (!bytes.empty()) {
        res.set_content(bytes, "image/png");
      } else if (n == "text") {
        // The content type still says PNG, so only the bytes give away that this is no picture.
        res.set_content("this is no picture", "image/png");
      } else if (n.size() == 1 && n[0] >= '1' && n[0] <= '5') {
        // A single digit from 1 to 5 serves one of the game's own promo pictures, so a test can
        // compare the downloaded file with the resource byte by byte.
        res.set_content(bytesOf(platform::Folders::resource() + "/media/fullscreenAds/promo" + n + ".png"),
                        "image/png");
      } else {
        res.status = 404;
      }
    });
    server.start();
    // The address goes into the global settings, so each new AdServer replaces the address of the
    // one before it.
    settings.adServerUrl = server.url("/ad.json");
  }
  ~AdServer() {
    // Opened first, so that a list handler still waiting at the gate can return before the server
    // is torn down.
    gate.open();
    platform::network::cancelAll();
  }
  int hits(const std::string& n) {
    std::lock_guard<std::mutex> lock(m);
    // A picture nobody asked for counts as 0, since the lookup creates the missing entry.
    return pictureHits[n];
  }
  // One ad of a list answer.
  std::string ad(const std::string& uid, const std::string& picture, const std::string& stamp,
                 const std::string& market = "") {
    return R"({"uid":")" + uid + R"(","image_url":")" + server.url("/img/" + picture) +
           R"(","market_url":")" + (market.empty() ? "https://example.com/app/" + uid : market) +
           R"(","updated_at":")" + stamp + R"("})";
  }
};

// Members are built from top to bottom and destroyed in reverse, so the game fixture exists before
// the ad server and outlives it. The ad object is a singleton that survives the test, which is why
// it is reset both before and after.
struct HouseAds : ::testing::Test {
  GameFixture f{"iphone4"};
  AdServer ads;
  orvikad& o = orvikad::instance();
  platform::GroupPtr group = platform::display::newGroup();

  void SetUp() override {
    o.reset();
    // A short limit, so that the case with a server that never answers ends quickly.
    o.listTimeoutMs = 400;
    f.show(group);
  }
  void TearDown() override { o.reset(); }
  platform::testing::Harness& h() { return f.harness(); }
  // The prepare flag drops when a preparation ends, whether it succeeded or failed. A true result
  // therefore says nothing about the index or the pictures; those need their own checks.
  bool ready(orvikad::Size& s) {
    return testsupport::pumpFramesUntil([&] { return !s.prepare; });
  }
  std::string index(const std::string& file) { return platform::loadTextFile(file).value_or("<none>"); }
  // Ad pictures are decoded away from the main thread: lets those loads end, then a fade-in.
  void settle() {
    EXPECT_TRUE(testsupport::pumpFramesUntil([] { return platform::backgroundPictureLoads() == 0; }));
    // The fade is given its second only after the loads have ended; time advanced before that
    // could pass with no picture there to fade in.
    h().advance(1000);
  }
  bool pictureFile(const std::string& name) { return fs::exists(h().documentsDir() + "/" + name); }
  // The documents-folder picture names the group shows under `name`, in drawing order.
  std::vector<std::string> shown(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& obj : h().findAll(name))
      if (auto img = std::dynamic_pointer_cast<platform::Image>(obj))
        out.push_back(fs::path(img->path()).filename().string());
    return out;
  }
};

TEST_F(HouseAds, EachSizeAsksForItsListKeepsItsIndexAndDownloadsItsPictures) {
  struct Case {
    const char* size;
    const char* type;
    const char* suffix;
    const char* indexFile;
  };
  // The type in the request and the suffix of the file differ for the large ads: portrait asks for
  // plain "large" but saves as "_large_portrait.png". Both orientations share o.large and one
  // index file.
  for (const Case& c : {Case{"small", "small", "_small.png", "small_ads.txt"},
                        Case{"medium", "medium", "_medium.png", "medium_ads.txt"},
                        Case{"landscape", "large_landscape", "_large_landscape.png", "large_ads.txt"},
                        Case{"portrait", "large", "_large_portrait.png", "large_ads.txt"}}) {
    SCOPED_TRACE(c.size);
    // Needed for portrait above all: it follows landscape with the same number of ads and the same
    // stamps, and a large index that is still there would then be kept instead of rewritten.
    fs::remove(h().documentsDir() + "/" + c.indexFile);  // each size as on a first run
    const auto before = filesOutsideDocuments(h().rootDir(), h().documentsDir());
    ads.lists[c.type] = "[" + ads.ad("a1", "1", "2024-01-01") + "," + ads.ad("b2", "2", "2024-02-02") + "]";
    const std::string s = c.size;
    orvikad::Size& size = s == "small" ? o.small : s == "medium" ? o.medium : o.large;
    if (s == "small")
      o.prepareSmallAds();
    else if (s == "medium")
      o.prepareMediumAds();
    else
      o.prepareLargeAds(s);
    // The flag is already up when the call returns, while the list and the pictures are still to
    // come; that is what ready() can wait on.
    EXPECT_TRUE(size.prepare);
    ASSERT_TRUE(ready(size));
    EXPECT_EQ(ads.queries.back(),
              std::string("locale=en&platform=iphone&type=") + c.type + "&from_app_id=583920174");
    // A record is file name, picture address, store address and stamp joined by "@", and records
    // are joined by ",". The first one for small ads starts with a1_small.png and ends with
    // @2024-01-01.
    EXPECT_EQ(index(c.indexFile), std::string("a1") + c.suffix + "@" + ads.server.url("/img/1") +
                                      "@https://example.com/app/a1@2024-01-01,b2" + c.suffix + "@" +
                                      ads.server.url("/img/2") + "@https://example.com/app/b2@2024-02-02");
    EXPECT_TRUE(pictureFile(std::string("a1") + c.suffix));
    EXPECT_TRUE(pictureFile(std::string("b2") + c.suffix));
    // The set of paths is compared, so a new or removed file outside the documents folder fails
    // here, but a changed one does not.
    EXPECT_EQ(filesOutsideDocuments(h().rootDir(), h().documentsDir()), before);
  }
}

TEST_F(HouseAds, OnlyChangedOrMissingPicturesAreDownloadedAgain) {
  ads.lists["small"] =
      "[" + ads.ad("a", "1", "1") + "," + ads.ad("b", "2", "1") + "," + ads.ad("c", "3", "1") + "]";
  o.prepareSmallAds();
  ASSERT_TRUE(ready(o.small));
  // The starting point for the counts below: one download for each of the three pictures.
  ASSERT_EQ(ads.hits("1") + ads.hits("2") + ads.hits("3"), 3);

  // b's stamp changed, c's picture went missing, a is as it was.
  fs::remove(h().documentsDir() + "/c_small.png");
  // b also gets another picture address, 4 instead of 2, so its second download is counted apart
  // from its first.
  ads.lists["small"] =
      "[" + ads.ad("a", "1", "1") + "," + ads.ad("b", "4", "2") + "," + ads.ad("c", "3", "1") + "]";
  o.prepareSmallAds();
  ASSERT_TRUE(ready(o.small));
  EXPECT_EQ(ads.hits("1"), 1) << "unchanged: no download";
  EXPECT_EQ(ads.hits("4"), 1) << "changed: downloaded again";
  // One download from the first run and one for the removed file.
  EXPECT_EQ(ads.hits("3"), 2) << "missing: downloaded again";
  // The file name comes from the uid and the suffix, not from the picture address, so the new
  // picture has to replace the old bytes in b_small.png.
  EXPECT_EQ(bytesOf(h().documentsDir() + "/b_small.png"),
            bytesOf(platform::Folders::resource() + "/media/fullscreenAds/promo4.png"))
      << "under the same file name";
}

TEST_F(HouseAds, TheLargeIndexStaysWhenTheCountIsTheSameAndNoStampChanged) {
  ads.lists["large_landscape"] = "[" + ads.ad("a", "1", "1") + "," + ads.ad("b", "2", "1") + "]";
  o.prepareLargeAds("landscape");
  ASSERT_TRUE(ready(o.large));
  const std::string first = index("large_ads.txt");

  // Both ads are new, but there are again two of them and both stamps are "1" as before. For the
  // large ads other uids and pictures alone do not replace the index.
  ads.lists["large_landscape"] = "[" + ads.ad("x", "3", "1") + "," + ads.ad("y", "4", "1") + "]";
  o.prepareLargeAds("landscape");
  ASSERT_TRUE(ready(o.large));
  EXPECT_EQ(index("large_ads.txt"), first) << "same count, no changed stamp: the old large ads stay";

  ads.lists["large_landscape"] = "[" + ads.ad("a", "1", "2") + "," + ads.ad("b", "2", "1") + "]";
  o.prepareLargeAds("landscape");
  ASSERT_TRUE(ready(o.large));
  // The comma after the stamp ties the match to the first record, a, whose stamp went from 1 to 2.
  // The last record has no comma behind it, and the 2 in b's picture address is followed by "@".
  EXPECT_NE(index("large_ads.txt").find("@2,"), std::string::npos) << "a changed stamp rewrites it";
}

TEST_F(HouseAds, ABadListEndsThePreparationAndKeepsTheLastIndex) {
  ads.lists["small"] = "[" + ads.ad("a", "1", "1") + "]";
  o.prepareSmallAds();
  ASSERT_TRUE(ready(o.small));
  // The good index that each failure below must leave unchanged, byte for byte.
  const std::string kept = index("small_ads.txt");
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool hold;
  };
  // Each case fails at another step: the status although the body is a valid list, the parsing,
  // the top-level type, which is an object instead of an array, and the time limit.
  for (const Case& c :
       {Case{"server error", 500, "[]", false}, Case{"no JSON", 200, "<html>oops</html>", false},
        Case{"no list", 200, R"({"ads":[]})", false}, Case{"a server that never answers", 200, "[]", true}}) {
    SCOPED_TRACE(c.what);
    ads.listStatus = c.status;
    ads.lists["small"] = c.body;
    ads.holdList = c.hold;
    // In the last case the handler waits at the gate, so the preparation can only end by its 400
    // ms limit from SetUp.
    o.prepareSmallAds();
    ASSERT_TRUE(ready(o.small));
    EXPECT_EQ(index("small_ads.txt"), kept);
  }
  // Lets the handler of the last case finish.
  ads.gate.open();
}

TEST_F(HouseAds, AdsThatCannotBeShownShowNothingWithOneLogLineEach) {
  // A list with an ad lacking its store address, one whose picture is gone, one whose picture is
  // no picture, an ad whose uid would reach another folder, and one good ad.
  ads.lists["small"] = "[" + ads.ad("good", "1", "1") +
                       R"(,{"uid":"nomarket","image_url":"http://x/y.png","updated_at":"1"})" + "," +
                       ads.ad("gone", "404", "1") + "," + ads.ad("text", "text", "1") + "," +
                       ads.ad("../up", "2", "1") + "," + ads.ad("comma", "2", "1,2") + "," +
                       ads.ad("nostamp", "2", "") + "]";
  o.prepareSmallAds();
  ASSERT_TRUE(ready(o.small));
  const std::string idx = index("small_ads.txt");
  EXPECT_EQ(orvikad::split(idx, ',').size(), 3u) << idx;  // good, gone, text
  EXPECT_FALSE(pictureFile("gone_small.png"));
  // Joined to the documents folder, the name ../up_small.png would end up in its parent folder, so
  // that is where the test looks.
  EXPECT_FALSE(fs::exists(fs::path(h().documentsDir()).parent_path() / "up_small.png"));

  // The capture starts after the preparation, so the counts below cover only what showing the ads
  // logs.
  testing::internal::CaptureStderr();
  // The arguments are the tile's width and height, then the top left corner of each slot.
  o.showSmallAds(group, {40, 40, {{0, 0}, {50, 0}, {100, 0}}});
  h().advance(1100);
  settle();
  // Long enough for the 7500 ms rotation and the fade, so the slots are filled again and the bad
  // pictures come up a second time.
  h().advance(7500 + 1100);  // a second round logs nothing new
  settle();
  const std::string log = testing::internal::GetCapturedStderr();
  // The three slots take the index's three records; only the good one has a picture to show.
  EXPECT_EQ(shown("smallAd"), std::vector<std::string>{"good_small.png"});
  auto count = [&](const std::string& what) {
    size_t n = 0;
    // Goes on one character after each hit, so every occurrence in the log is counted.
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("gone_small.png"), 1u) << log;
  EXPECT_EQ(count("text_small.png"), 1u) << log;
  EXPECT_EQ(count("missing picture"), 0u) << "no placeholder was asked for\n" << log;
}

TEST_F(HouseAds, ADamagedIndexShowsOnlyItsSoundRecords) {
  fs::copy_file(platform::Folders::resource() + "/media/fullscreenAds/promo1.png",
                h().documentsDir() + "/ok_small.png");
  fs::copy_file(platform::Folders::resource() + "/media/fullscreenAds/promo3.png",
                h().documentsDir() + "/nostamp_small.png");
  fs::copy_file(platform::Folders::resource() + "/media/fullscreenAds/promo2.png",
                h().rootDir() + "/outside_small.png");
  // Only the second record is sound. The others have a path that leaves the folder, too few
  // fields, the suffix of another size, an empty stamp and an absolute path. The pictures for the
  // first and the fifth really exist, so they stay away because of their records and not for want
  // of a file.
  ASSERT_TRUE(platform::saveTextFile("small_ads.txt",
                                     "../outside_small.png@u@https://e.com/1@1,"
                                     "ok_small.png@u@https://e.com/2@1,"
                                     "broken@record,"
                                     "ok_medium.png@u@https://e.com/3@1,"
                                     "nostamp_small.png@u@https://e.com/5@@,"
                                     "/etc/passwd@u@https://e.com/4@1"));
  o.showSmallAds(group, {40, 40, {{0, 0}, {50, 0}}});
  h().advance(1100);
  settle();
  // One sound record for two slots: the rotation wraps around and shows it in both.
  EXPECT_EQ(shown("smallAd"), (std::vector<std::string>{"ok_small.png", "ok_small.png"}));
}

TEST_F(HouseAds, SmallTilesRotateThroughTheIndexAndOpenTheirStorePage) {
  // The second ad is valid in the index and is shown like any other; only its store address is not
  // one to open.
  ads.lists["small"] =
      "[" + ads.ad("one", "1", "1") + "," + ads.ad("two", "2", "1", "javascript:alert(1)") + "]";
  o.prepareSmallAds();
  ASSERT_TRUE(ready(o.small));
  o.showSmallAds(group, {60, 40, {{10, 10}, {80, 10}, {150, 10}}});
  h().advance(999);
  EXPECT_TRUE(shown("smallAd").empty()) << "the first check comes after a second";
  h().advance(1001);
  settle();
  // Three slots and two records: the third slot starts again at the first record.
  EXPECT_EQ(shown("smallAd"), (std::vector<std::string>{"one_small.png", "two_small.png", "one_small.png"}));
  auto first = h().find("smallAd");
  EXPECT_NEAR(first->contentBounds().xMin, 10, 0.01);
  EXPECT_NEAR(first->contentBounds().width(), 60, 0.01);
  EXPECT_NEAR(first->alpha, 1, 0.01) << "faded in";

  // This makes 9550 ms since the show, which leaves room for the second before the first check,
  // the 7500 ms to the rotation, the second of fading out and 50 ms to spare.
  h().advance(7500 - 1000 + 50);  // the rotation fades out over a second, then refills
  settle();
  // The refill goes on where the last one stopped. That one ended with "one", so this one begins
  // with "two".
  EXPECT_EQ(shown("smallAd"), (std::vector<std::string>{"two_small.png", "one_small.png", "two_small.png"}));

  // The middle tile covers x 80 to 140 and y 10 to 50. After the rotation it holds "one".
  h().tap(115, 30);  // the middle tile: "one"
  // The first tile covers x 10 to 70 and holds "two" by now. Its tap must add nothing to the
  // opened addresses.
  h().tap(45, 30);   // "two", whose address is no web address
  EXPECT_EQ(h().openedURLs(), std::vector<std::string>{"https://example.com/app/one"});

  o.hideSmallAds();
  // More than two rotations long, so a timer that outlived the hide would have filled the slots
  // again.
  h().advance(20000);
  EXPECT_TRUE(shown("smallAd").empty());
}

TEST_F(HouseAds, TheLastRunsIndexShowsAtOnceAndAHideDuringTheWaitShowsNothing) {
  fs::copy_file(platform::Folders::resource() + "/media/fullscreenAds/promo3.png",
                h().documentsDir() + "/old_medium.png");
  // No preparation runs in this test: the saved index and its picture are enough for a show.
  ASSERT_TRUE(platform::saveTextFile("medium_ads.txt", "old_medium.png@u@https://e.com/old@1"));
  o.showMediumAd(group, "top");
  // Halfway through the wait of one second before the first check, so the hide has to cancel a
  // show that has put nothing on the screen yet.
  h().advance(500);
  o.hideMediumAd();
  h().advance(3000);
  EXPECT_TRUE(shown("mediumAd").empty());

  o.showMediumAd(group, "bottom");
  h().advance(1100);
  settle();
  ASSERT_EQ(shown("mediumAd"), std::vector<std::string>{"old_medium.png"});
  const auto box = h().find("mediumAd")->contentBounds();
  // "bottom" puts the strip's lower edge on the lower edge of the content area, whatever the
  // height of the picture.
  EXPECT_NEAR(box.yMax, platform::screen().contentHeight, 0.01);
  EXPECT_NEAR(box.width(), 320, 0.01);
}

TEST_F(HouseAds, AShowWaitsForARunningPreparation) {
  ads.holdList = true;
  ads.lists["medium"] = "[" + ads.ad("m", "2", "1") + "]";
  o.prepareMediumAds();
  o.listTimeoutMs = 5000;
  o.showMediumAd(group, "top");
  // Several seconds go by while the list is held. The ad must not appear as long as the
  // preparation is running.
  h().advance(3000);
  EXPECT_TRUE(shown("mediumAd").empty());
  ads.gate.open();
  ASSERT_TRUE(ready(o.medium));
  // The show was asked for once, before the list came. A little over a second is enough for it to
  // notice that the preparation has ended and fill the strip.
  h().advance(1100);
  settle();
  EXPECT_EQ(shown("mediumAd"), std::vector<std::string>{"m_medium.png"});
  EXPECT_NEAR(h().find("mediumAd")->contentBounds().yMin, 0, 0.01);
}

TEST_F(HouseAds, TheLargeAdClosesByItsButtonOrIsHiddenWithoutTheCallback) {
  ads.lists["large_landscape"] = "[" + ads.ad("big", "5", "1") + "]";
  o.prepareLargeAds("landscape");
  ASSERT_TRUE(ready(o.large));
  const auto& sc = platform::screen();
  // The second round shows the same ad again, so it also proves that closing by the button leaves
  // the ad ready for another show.
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "close button" : "hidden");
    int closed = 0;
    o.showLargeAd(group, "landscape", [&] { ++closed; });
    h().advance(1100);
    settle();
    auto dim = h().find("largeAdBackground");
    ASSERT_TRUE(dim);
    // The background stays partly see-through, so its fade ends at 0.8 and not at 1.
    EXPECT_NEAR(dim->alpha, 0.8, 0.01);
    auto ad = h().find("largeAd");
    ASSERT_TRUE(ad);
    EXPECT_NEAR(ad->contentBounds().width(), 480, 0.01);
    EXPECT_NEAR(ad->x, sc.contentWidth / 2, 0.01);
    auto close = h().find("closeButton");
    ASSERT_TRUE(close);
    // The button's place is measured from the right edge of the content area, so it follows the
    // width of the screen and not that of the ad.
    EXPECT_NEAR(close->contentBounds().xMin, sc.contentWidth - 50, 0.01);
    EXPECT_NEAR(close->contentBounds().yMin, 10, 0.01);
    // Tapping the ad opens its store page but does not close it: the button is still there to be
    // tapped afterwards.
    h().tap("largeAd");
    EXPECT_EQ(h().openedURLs().back(), "https://example.com/app/big");
    // The if and else go without braces although ASSERT_TRUE expands to an if and else of its own;
    // gtest's macro is written so that the outer else still belongs to the outer if.
    if (byButton)
      ASSERT_TRUE(h().tap("closeButton"));
    else
      o.hideLargeAd();
    h().advance(600);
    EXPECT_FALSE(h().find("largeAd"));
    EXPECT_FALSE(h().find("largeAdBackground"));
    // Only the button reports back. Code that hides the ad itself gets no callback.
    EXPECT_EQ(closed, byButton ? 1 : 0);
  }
}

TEST_F(HouseAds, PicturesClaimingMoreThanTheLoaderTakesAreRefusedFromTheirFirstBytes) {
  // A PNG of a hundred bytes claiming 100000 x 100000, and a real one of 20000 x 20000 that is
  // small enough to download.
  ads.pictures["claims"] = testsupport::pngClaiming(100000, 100000);
  // Decoded at four bytes a pixel this would take 20000 x 20000 x 4 bytes, about 1.6 GB, although
  // the file itself compresses to very little.
  ads.pictures["huge"] = testsupport::blankPng(20000, 20000);
  // Above the limit the picture would not be downloaded at all, and the refusal at loading would
  // go untested.
  ASSERT_LT(ads.pictures["huge"].size(), orvikad::kMaxPictureBytes);
  ads.lists["small"] = "[" + ads.ad("claims", "claims", "1") + "," + ads.ad("huge", "huge", "1") + "," +
                       ads.ad("good", "1", "1") + "]";
  o.prepareSmallAds();
  ASSERT_TRUE(ready(o.small));
  // Both files arrive and are kept. The refusal belongs to showing them, not to the download.
  ASSERT_TRUE(pictureFile("claims_small.png"));
  ASSERT_TRUE(pictureFile("huge_small.png"));

  // Read after the downloads, so their memory is already part of the starting value.
  const long peakBefore = peakKb();
  testing::internal::CaptureStderr();
  o.showSmallAds(group, {40, 40, {{0, 0}, {50, 0}, {100, 0}}});
  // Stops one millisecond before the first check, so that the wall clock below times only the step
  // that fills the slots.
  h().advance(999);
  const auto start = std::chrono::steady_clock::now();
  h().advance(2);  // the frame that fills the slots
  const auto frameMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  settle();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown("smallAd"), std::vector<std::string>{"good_small.png"});
  EXPECT_NE(log.find("claims_small.png is refused (100000 x 100000"), std::string::npos) << log;
  EXPECT_NE(log.find("huge_small.png is refused (20000 x 20000"), std::string::npos) << log;
  // The limit is 64 MB, far below the 1.6 GB of the decoded picture but with room for ordinary
  // allocations.
  EXPECT_LT(peakKb() - peakBefore, 64 * 1024) << "kB more at the peak: a picture was decoded";
  EXPECT_LT(frameMs, 250) << "the frame that showed the tiles took this long";
}

TEST_F(HouseAds, AListOfHundredsOfAdsKeepsAFewPicturesDownloadedAFewAtATime) {
  // Keeps each request open for a while, so that parallel downloads overlap and mostRunning can
  // show them.
  ads.pictureDelayMs = 20;
  // A single byte more than a picture may have.
  ads.pictures["big"] = std::string(orvikad::kMaxPictureBytes + 1, 'x');
  auto list = [&](const std::string& prefix) {
    std::string text = "[";
    // Ad 1 gets the oversized picture, the others go through pictures 1 to 5: ad 0 gets 1, ad 4
    // gets 5 and ad 5 gets 1 again. Ad 1 is near the front so that it is among the ads that are
    // kept.
    for (int i = 0; i < 400; ++i)
      text += (i ? "," : "") +
              ads.ad(prefix + std::to_string(i), i == 1 ? "big" : std::to_string(1 + i % 5), "1");
    return text + "]";
  };
  auto pictures = [&](const std::string& prefix) {
    std::set<std::string> names;
    uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(h().documentsDir())) {
      const std::string name = e.path().filename().string();
      // The suffix "_small.png" is 10 characters long, and the size check keeps the subtraction
      // from going below zero.
      if (name.size() > 10 && name.compare(name.size() - 10, 10, "_small.png") == 0) {
        if (name.rfind(prefix, 0) == 0) names.insert(name);
        // The bytes count for every small picture, whatever its prefix, because the limit on disk
        // space is for all of them together.
        bytes += e.file_size();
      }
    }
    return std::make_pair(names, bytes);
  };
  const size_t filesBefore = filesAndBytes(h().documentsDir()).first;

  // The second list has the same length but only new uids, so every picture of the first has to
  // make way.
  for (const std::string prefix : {"a", "b"}) {
    SCOPED_TRACE(prefix);
    ads.lists["small"] = list(prefix);
    ads.pictureRequests = 0;
    o.prepareSmallAds();
    ASSERT_TRUE(ready(o.small));
    // One request for each ad that is kept. The oversized picture is among them, so it is asked
    // for once and not tried again.
    EXPECT_EQ(ads.pictureRequests, static_cast<int>(orvikad::kMaxAds));
    EXPECT_LE(ads.mostRunning, static_cast<int>(orvikad::kParallelDownloads));
    // The ad with the broken-off picture keeps its record; only its file is missing.
    EXPECT_EQ(orvikad::split(index("small_ads.txt"), ',').size(), orvikad::kMaxAds);
    // The second ad's picture brings more than a picture may: broken off, no file.
    const auto [names, bytes] = pictures("");
    EXPECT_EQ(names.size(), orvikad::kMaxAds - 1);
    EXPECT_EQ(pictures(prefix).first, names) << "no picture of the list before stays";
    EXPECT_FALSE(pictureFile(prefix + "1_small.png"));
    EXPECT_LE(bytes, (orvikad::kMaxAds - 1) * orvikad::kMaxPictureBytes);
    // The starting count is from before the first list, so in the second round this also shows
    // that nothing piles up from one list to the next.
    EXPECT_EQ(filesAndBytes(h().documentsDir()).first, filesBefore + names.size() + 1)
        << "the pictures and the index";
  }
}

TEST(HouseAdIndex, SplitKeepsThePiecesBetweenSeparators) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  // An empty piece is dropped at the start and at the end but kept in the middle: "a,,b" gives
  // three pieces, while "," gives none.
  for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a,b", {"a", "b"}}, Case{",a,b", {"a", "b"}},
                        Case{"a,b,", {"a", "b"}}, Case{"a,,b", {"a", "", "b"}}, Case{",", {}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(orvikad::split(c.text, ','), c.pieces);
  }
}

}  // namespace

namespace {

// Screens to look at: tiles and the strip over the menu's background, then the large ad, on every
// device class and in the Japanese edition (build/screenshots/houseads-*.png).
TEST(HouseAdScreens, EverySizeOnEveryDeviceClass) {
  for (const auto& c : testsupport::screenDeviceClasses()) {
    const std::string name = c.name();
    SCOPED_TRACE(name);
    GameFixture f(c.device, c.edition);
    AdServer ads;
    orvikad& o = orvikad::instance();
    // The singleton still carries what the device before left in it, so each round starts and ends
    // with a reset. The one at the end comes while this round's game and server still exist.
    o.reset();
    ads.lists["small"] =
        "[" + ads.ad("s1", "1", "1") + "," + ads.ad("s2", "2", "1") + "," + ads.ad("s3", "3", "1") + "]";
    ads.lists["medium"] = "[" + ads.ad("m1", "4", "1") + "]";
    ads.lists["large_landscape"] = "[" + ads.ad("l1", "5", "1") + "]";
    o.prepareSmallAds();
    o.prepareMediumAds();
    o.prepareLargeAds("landscape");
    // The three preparations run side by side, each with its own flag, so all three have to be
    // down.
    ASSERT_TRUE(testsupport::pumpFramesUntil(
        [&] { return !o.small.prepare && !o.medium.prepare && !o.large.prepare; }));

    const auto& sc = platform::screen();
    auto group = platform::display::newGroup();
    f.show(group);
    // Added to the group before the ads, so the tiles and the strip are drawn over it.
    platform::display::newImage(group, "media/main_menu/bg_new.png", sc.contentWidth / 2,
                                sc.contentHeight / 2, 682, 384);
    o.showSmallAds(group, {96, 53, {{10, 10}, {116, 10}, {222, 10}}});
    o.showMediumAd(group, "bottom");
    // Time for the first check to fill the slots, then for the loads to end, then for the fade, so
    // the screenshot shows finished pictures.
    f.harness().advance(1100);
    EXPECT_TRUE(testsupport::pumpFramesUntil([] { return platform::backgroundPictureLoads() == 0; }));
    f.harness().advance(1000);
    EXPECT_EQ(f.harness().findAll("smallAd").size(), 3u);
    EXPECT_TRUE(f.harness().find("mediumAd"));
    EXPECT_FALSE(f.screenshot("houseads-small-medium-" + name).empty());

    // Takes the tiles and the strip away, so the second screenshot has only the large ad over the
    // menu.
    o.hideSmallAds();
    o.hideMediumAd();
    o.showLargeAd(group, "landscape");
    f.harness().advance(1100);
    EXPECT_TRUE(testsupport::pumpFramesUntil([] { return platform::backgroundPictureLoads() == 0; }));
    f.harness().advance(1000);
    auto ad = f.harness().find("largeAd");
    ASSERT_TRUE(ad);
    EXPECT_TRUE(f.harness().isShown(f.harness().find("closeButton")));
    EXPECT_FALSE(f.screenshot("houseads-large-" + name).empty());
    EXPECT_TRUE(f.harness().missingResources().empty());
    o.reset();
  }
}

}  // namespace
