/*
 * Runs the start-up configuration for chosen editions and devices and checks what it leaves
 * behind: edition flags, keys, economy figures, settings, content size and device records. These
 * results are global, so configure() rebuilds them in a fixed order, and the ConfigTest fixture
 * rebuilds them once more after each of its tests for the edition this program was built as. The
 * device tables go through configure() one case at a time, while the choice of platform key is
 * tested as a plain function of its arguments.
 */
#include <gtest/gtest.h>

#include "config/content.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "platform/system/DeviceProfile.h"
#include "vendors/device.h"

namespace {

platform::DeviceProfile profile(std::string platformName, std::string model, int w, int h) {
  platform::DeviceProfile p;
  // Copied before model is moved from below; with the two lines swapped the id would be read from
  // a moved-from string.
  p.id = model;
  p.platformName = std::move(platformName);
  p.model = std::move(model);
  p.pixelWidth = w;
  p.pixelHeight = h;
  return p;
}

// Runs the configuration the way start-up does, for one edition on one device.
void configure(const std::string& edition, const platform::DeviceProfile& dev) {
  // The edition has to be set before contentFor() runs, because the content size depends on it: an
  // iPad of 768x1024 gets 360x480 in the tablet edition and 320x568 in the standard one. Settings
  // and device records are reloaded last, when the current device is already in place.
  setEdition(edition);
  platform::setCurrentDevice(dev);
  platform::setContentConfig(config::contentFor(dev));
  loadGlobal();
  config::reloadSettings();
  vendors::reloadDevice();
}

class ConfigTest : public ::testing::Test {
 protected:
  // Also runs after a failed ASSERT has left a test early, so a half-finished table does not leave
  // its device to the next test.
  void TearDown() override { configure(BRINDOSA_EDITION, platform::deviceProfiles().front()); }
};

TEST(PlatformKey, PrecedenceOfEditionFlags) {
  struct Case {
    bool kindle, samsung, hd;
    const char* platformName;
    const char* key;
  };
  // Kindle wins over Samsung, Samsung over the tablet flag, and that over the platform name, so
  // with all three flags set the key is Kindle. With no flag set, Android keeps its own name and
  // the other platforms listed here use the "iPhone OS" key.
  const Case cases[] = {
      {false, false, false, "Android", "Android"},    {false, false, false, "iPhone OS", "iPhone OS"},
      {false, false, false, "Mac OS X", "iPhone OS"}, {false, false, false, "Win", "iPhone OS"},
      {false, false, true, "Android", "iPad"},        {false, true, true, "iPhone OS", "Samsung"},
      {true, true, true, "iPhone OS", "Kindle"},      {true, false, false, "Android", "Kindle"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(config::choosePlatformKey(c.kindle, c.samsung, c.hd, c.platformName), c.key)
        << c.kindle << c.samsung << c.hd << " " << c.platformName;
  }
}

TEST_F(ConfigTest, EditionDecidesFlagsPlatformKeyAndLookups) {
  struct Case {
    const char* edition;
    platform::DeviceProfile dev;
    const char* key;
    bool kindle, samsung, hd, japan;
  };
  // The edition decides, not the hardware: the same iPad sets isHD in the tablet edition and
  // leaves it false in the standard one. Japan changes the settings and the language but keeps the
  // ordinary "iPhone OS" key.
  const Case cases[] = {
      {"standard", profile("Android", "Nexus 5", 720, 1280), "Android", false, false, false, false},
      {"standard", profile("iPhone OS", "iPad", 768, 1024), "iPhone OS", false, false, false, false},
      {"tablet", profile("iPhone OS", "iPad", 768, 1024), "iPad", false, false, true, false},
      {"kindle", profile("Android", "Kindle Fire", 600, 1024), "Kindle", true, false, false, false},
      {"samsung", profile("Android", "Galaxy S3", 720, 1280), "Samsung", false, true, false, false},
      {"japan", profile("iPhone OS", "iPhone", 640, 1136), "iPhone OS", false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    configure(c.edition, c.dev);
    EXPECT_EQ(config::keys().platform, c.key);
    EXPECT_EQ(isKindle, c.kindle);
    EXPECT_EQ(isSamsung, c.samsung);
    EXPECT_EQ(isHD, c.hd);
    EXPECT_FALSE(isDemo);
    EXPECT_FALSE(isDebug);
    EXPECT_EQ(config::settings().japan_version, c.japan);
    EXPECT_EQ(config::settings().language, c.japan ? "ja" : "en");
  }

  // The Kindle row of the analytics key is empty; a platform key without a row finds nothing.
  configure("kindle", profile("Android", "Kindle Fire", 600, 1024));
  // lookup() returns a pointer so that a missing row (null) can be told from a row with empty
  // text. Callers must test for null before they read it.
  ASSERT_NE(config::lookup(config::keys().FLURRY, config::keys().platform), nullptr);
  EXPECT_EQ(*config::lookup(config::keys().FLURRY, config::keys().platform), "");
  EXPECT_EQ(config::lookup(config::keys().ADMOB, config::keys().platform), nullptr);
  EXPECT_EQ(*config::lookup(config::keys().UNIQUEAPPID, "Kindle"), "net.quillmarsh.brindosa.kindle");

  // The tablet edition chooses its own full-screen ad pair under "iPhone OS".
  configure("standard", profile("iPhone OS", "iPhone", 640, 1136));
  // Taken as a copy, since the next configure() changes the entry that keys() hands out and a
  // reference would compare it with itself.
  const std::string phonePair = config::keys().REVMOB.at("iPhone OS").APPID;
  configure("tablet", profile("iPhone OS", "iPad", 768, 1024));
  EXPECT_NE(config::keys().REVMOB.at("iPhone OS").APPID, phonePair);
}

TEST_F(ConfigTest, EconomyDefaultsAndVersion) {
  auto dev = profile("Android", "Nexus 5", 720, 1280);
  dev.appVersion = "2.3.4";
  configure("standard", dev);
  const auto& k = config::keys();
  // The version text is the device profile's appVersion with a "v" in front, so it follows the
  // installed app and not a constant. PARSE.VERSION below does not follow it.
  EXPECT_EQ(k.VERSION, "v2.3.4");
  EXPECT_EQ(k.initialMoney, 1500);
  EXPECT_EQ(k.initialHints, 5);
  EXPECT_EQ(k.initialExpress, 5);
  EXPECT_EQ(k.notifyTime.hour, 12);
  EXPECT_EQ(k.notifyTime.min, 30);
  EXPECT_EQ(k.baseprice, 20000);
  EXPECT_EQ(k.baseexpress, 5);
  EXPECT_DOUBLE_EQ(k.baseexpressprice, 1.99);
  EXPECT_EQ(k.basehint, 5);
  EXPECT_DOUBLE_EQ(k.basehintprice, 0.99);
  EXPECT_EQ(k.PARSE.VERSION, "1.0.1");
}

TEST_F(ConfigTest, SettingsPlatformAndLanguage) {
  struct Case {
    const char* platformName;
    const char* model;
    const char* interfaceLanguage;
    const char* platform;
    const char* language;
  };
  // The platform name is tried first, and the model counts only when that name settles nothing: on
  // Win an iPhone model gives "iphone" and another model "android". Of the interface languages
  // here only ja is kept; zh falls back to en.
  const Case cases[] = {
      {"Android", "iPhone", "en", "android", "en"},  // the platform name wins over the model
      {"iPhone OS", "Nexus 5", "ja", "iphone", "ja"}, {"Mac OS X", "iPad", "en", "iphone", "en"},
      {"Win", "iPhone", "zh", "iphone", "en"},        {"Win", "My PC", "ja", "android", "ja"},
  };
  for (const auto& c : cases) {
    auto dev = profile(c.platformName, c.model, 640, 960);
    dev.interfaceLanguage = c.interfaceLanguage;
    configure("standard", dev);
    EXPECT_EQ(settings.platform, c.platform) << c.platformName << " " << c.model;
    // The global settings object and config::settings() are both read because the game can reach
    // the values either way, and the two must agree.
    EXPECT_EQ(config::settings().platform, c.platform) << c.platformName << " " << c.model;
    EXPECT_EQ(settings.language, c.language) << c.interfaceLanguage;
  }
  EXPECT_EQ(settings.adIntervalTime, 7500);
  EXPECT_EQ(settings.adServerUrl, config::services().houseAdHost + "/ad.json");
}

TEST_F(ConfigTest, DisplayClasses) {
  struct Case {
    const char* edition;
    platform::DeviceProfile dev;
    int width, height;
    bool asksNotifications;
    bool tall;
  };
  // The numbers at the line ends are the display classes. On iOS the aspect ratio alone does not
  // decide: 768x1024 and 720x960 are both 1.33, yet the first gets a height of 568 and the second
  // 480. On Android the limit of 1.72 is exclusive: 1721/1000 gets 568, while 1720/1000 stays at
  // 512.
  const Case cases[] = {
      {"tablet", profile("iPhone OS", "iPad", 768, 1024), 360, 480, true, false},        // 1
      {"tablet", profile("iPhone OS", "iPad", 1536, 2048), 360, 480, true, false},       // 1
      {"tablet", profile("iPhone OS", "iPhone", 640, 1136), 320, 568, true, true},       // 2, not an iPad
      {"standard", profile("iPhone OS", "iPad", 1536, 2048), 320, 568, true, false},     // 2
      {"standard", profile("iPhone OS", "iPhone", 640, 1136), 320, 568, true, true},     // 2
      {"standard", profile("iPhone OS", "iPhone", 640, 960), 320, 480, true, false},     // 3, ratio 1.5
      {"standard", profile("iPhone OS", "iPad", 768, 1024), 320, 568, true, false},      // 2
      {"standard", profile("iPhone OS", "iPad mini", 720, 960), 320, 480, true, false},  // 3
      {"standard", profile("Android", "Nexus 5", 720, 1280), 320, 568, false, true},     // 4, 1.78
      {"standard", profile("Android", "Edge", 1000, 1721), 320, 568, false, true},       // 4, just above
      {"standard", profile("Android", "Edge", 1000, 1720), 320, 512, true, true},        // 5, exactly 1.72
      {"standard", profile("Android", "Nexus One", 480, 800), 320, 512, true, true},     // 5, 1.67
      {"standard", profile("Android", "Galaxy Ace", 320, 480), 320, 512, true, false},   // 5, exactly 1.5
      {"tablet", profile("Android", "Nexus 7", 800, 1280), 320, 512, true, true},        // 5, 1.6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.dev.model + " " + std::to_string(c.dev.pixelWidth) + "x" +
                 std::to_string(c.dev.pixelHeight));
    configure(c.edition, c.dev);
    const auto& cc = platform::contentConfig();
    EXPECT_EQ(cc.width, c.width);
    EXPECT_EQ(cc.height, c.height);
    EXPECT_EQ(cc.scale, "letterBox");
    EXPECT_EQ(cc.xAlign, "center");
    EXPECT_EQ(cc.yAlign, "center");
    // An ASSERT, because the next two lines index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(cc.imageSuffix.size(), 2u);
    EXPECT_EQ(cc.imageSuffix[0], (std::pair<std::string, double>{"@2", 1.5}));
    EXPECT_EQ(cc.imageSuffix[1], (std::pair<std::string, double>{"@4", 3.0}));
    // In this table only class 4 asks for no notification types; the other classes list three.
    EXPECT_EQ(cc.notificationTypes.size(), c.asksNotifications ? 3u : 0u);
    // Tall describes the screen, not the content height: an iPad with content 568 high is not
    // tall, while a 480x800 Android screen with content 512 high is.
    EXPECT_EQ(config::settings().device.tall, c.tall);
    EXPECT_EQ(vendors::device().tall, c.tall);
  }
}

TEST_F(ConfigTest, ContentConfigurationResetsTheTabletFlagFirst) {
  // Set by hand to play the part of a flag left from a tablet run. configure() is not used here,
  // so no later start-up step can be what cleared it.
  isHD = true;
  setEdition("standard");
  config::contentFor(profile("iPhone OS", "iPad", 768, 1024));
  EXPECT_FALSE(isHD);
}

TEST_F(ConfigTest, DeviceRecords) {
  struct Case {
    platform::DeviceProfile dev;
    const char* platform;
    const char* model;
    bool ios, ipad, iphone, iphone5, iphone4, android;
  };
  // An iPod counts as an iphone, and the pixel height separates iphone4 (960) from iphone5 (1136).
  // The "ipad clone" row shows that the platform name is judged first: on Android a model
  // containing "ipad" sets none of the iOS flags.
  const Case cases[] = {
      {profile("iPhone OS", "iPhone", 640, 960), "ios", "iphone", true, false, true, false, true, false},
      {profile("iPhone OS", "iPhone", 640, 1136), "ios", "iphone", true, false, true, true, false, false},
      {profile("iPhone OS", "iPod", 640, 1136), "ios", "iphone", true, false, true, true, false, false},
      {profile("iPhone OS", "iPad", 768, 1024), "ios", "ipad", true, true, false, false, false, false},
      {profile("Android", "Nexus 5", 720, 1280), "android", "android", false, false, false, false, false,
       true},
      {profile("Android", "ipad clone", 720, 1280), "android", "android", false, false, false, false, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dev.model);
    configure("standard", c.dev);
    const auto& d = vendors::device();
    EXPECT_EQ(d.platform, c.platform);
    EXPECT_EQ(d.model, c.model);
    EXPECT_EQ(d.ios, c.ios);
    EXPECT_EQ(d.ipad, c.ipad);
    EXPECT_EQ(d.iphone, c.iphone);
    EXPECT_EQ(d.iphone5, c.iphone5);
    EXPECT_EQ(d.iphone4, c.iphone4);
    EXPECT_EQ(d.android, c.android);
    // The settings carry their own set of device flags, which has to agree with vendors::device()
    // for the same profile.
    const auto& s = config::settings().device;
    EXPECT_EQ(s.ipad, c.ipad);
    EXPECT_EQ(s.iphone, c.iphone);
    EXPECT_EQ(s.iphone5, c.iphone5);
    EXPECT_EQ(s.iphone4, c.iphone4);
    EXPECT_EQ(s.android, c.android);
  }
  auto sim = profile("iPhone OS", "iPhone", 640, 960);
  // Set before configure(), as the simulator flag is worked out from the profile during the
  // reload.
  sim.environment = "simulator";
  configure("standard", sim);
  EXPECT_TRUE(vendors::device().simulator);
  EXPECT_TRUE(config::settings().device.simulator);
}

}  // namespace

#include "platform/services/analytics/Analytics.h"

namespace {

TEST_F(ConfigTest, AnalyticsStartsWithThePlatformKeyAndDebugSilencesEvents) {
  auto analytics = std::make_shared<platform::ScriptedAnalytics>();
  // Installed before configure(), since analytics is started in there; a recorder put in
  // afterwards would miss the start.
  platform::installAnalytics(analytics);
  configure("kindle", profile("Android", "Kindle Fire", 600, 1024));
  EXPECT_TRUE(analytics->started());
  EXPECT_FALSE(analytics->hadKey());  // the Kindle row is empty

  logEvent("Reset Game");
  // logEvent() looks at isDebug on each call, so only the event sent while it was false reaches
  // the recorder.
  isDebug = true;
  logEvent("Hint used");
  isDebug = false;
  EXPECT_EQ(analytics->events(), std::vector<std::string>{"Reset Game"});
  EXPECT_TRUE(button_sound);
  // Taken out again before TearDown, which runs the whole configuration once more.
  platform::installAnalytics(nullptr);
}

}  // namespace
