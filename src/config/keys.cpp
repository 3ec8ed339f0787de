/*
 * Supplies identifiers, credentials and service addresses, with build settings laid over the
 * defaults below. One function assembles the whole map from the edition flags and the device
 * profile, and a single shared copy is handed out to readers. The flags are read only while the
 * map is being built, so a later change of edition shows after reloadKeys and not before. Service
 * addresses live in a separate record that a rebuild leaves alone.
 */
#include "config/keys.h"

#include "config/global.h"
#include "platform/system/DeviceProfile.h"

// Secrets and service addresses come from the build (src/CMakeLists.txt); empty by default.
#ifndef BRINDOSA_FLURRY_KEY_ANDROID
#define BRINDOSA_FLURRY_KEY_ANDROID ""
#endif
#ifndef BRINDOSA_FLURRY_KEY_IOS
#define BRINDOSA_FLURRY_KEY_IOS ""
#endif
#ifndef BRINDOSA_FLURRY_KEY_IPAD
#define BRINDOSA_FLURRY_KEY_IPAD ""
#endif
#ifndef BRINDOSA_CHARTBOOST_SIGNATURE_ANDROID
#define BRINDOSA_CHARTBOOST_SIGNATURE_ANDROID ""
#endif
#ifndef BRINDOSA_CHARTBOOST_SIGNATURE_IOS
#define BRINDOSA_CHARTBOOST_SIGNATURE_IOS ""
#endif
#ifndef BRINDOSA_CHARTBOOST_SIGNATURE_IPAD
#define BRINDOSA_CHARTBOOST_SIGNATURE_IPAD ""
#endif
#ifndef BRINDOSA_PUSH_APP_CODE_IOS
#define BRINDOSA_PUSH_APP_CODE_IOS ""
#endif
#ifndef BRINDOSA_PARSE_APP_ID
#define BRINDOSA_PARSE_APP_ID ""
#endif
#ifndef BRINDOSA_PARSE_REST_API_KEY
#define BRINDOSA_PARSE_REST_API_KEY ""
#endif
#ifndef BRINDOSA_TWITTER_CONSUMER_KEY
#define BRINDOSA_TWITTER_CONSUMER_KEY ""
#endif
#ifndef BRINDOSA_TWITTER_CONSUMER_SECRET
#define BRINDOSA_TWITTER_CONSUMER_SECRET ""
#endif
#ifndef BRINDOSA_COUPON_SALT_ANDROID
#define BRINDOSA_COUPON_SALT_ANDROID ""
#endif
#ifndef BRINDOSA_COUPON_SALT_IOS
#define BRINDOSA_COUPON_SALT_IOS ""
#endif
#ifndef BRINDOSA_COUPON_SALT_IPAD
#define BRINDOSA_COUPON_SALT_IPAD ""
#endif
#ifndef BRINDOSA_COUPON_YEAR_WEIGHT
// The default weights keep the parts of a date in separate digits: year 2024, month 3 and day 5
// give 20240000, 300 and 5.
#define BRINDOSA_COUPON_YEAR_WEIGHT 10000
#endif
#ifndef BRINDOSA_COUPON_MONTH_WEIGHT
#define BRINDOSA_COUPON_MONTH_WEIGHT 100
#endif
#ifndef BRINDOSA_COUPON_DAY_WEIGHT
#define BRINDOSA_COUPON_DAY_WEIGHT 1
#endif
#ifndef BRINDOSA_APPSTORE_AFFILIATE_TOKEN
#define BRINDOSA_APPSTORE_AFFILIATE_TOKEN ""
#endif
#ifndef BRINDOSA_APPSTORE_HOST
#define BRINDOSA_APPSTORE_HOST "itunes.apple.com"
#endif
#ifndef BRINDOSA_TIME_SERVICE_URL
#define BRINDOSA_TIME_SERVICE_URL "https://timeapi.io/api/time/current/zone?timeZone=UTC"
#endif
#ifndef BRINDOSA_PUSH_SERVICE_URL
#define BRINDOSA_PUSH_SERVICE_URL "https://push.quillmarsh.net"
#endif
#ifndef BRINDOSA_TWITTER_API_URL
#define BRINDOSA_TWITTER_API_URL ""
#endif
#ifndef BRINDOSA_AD_WALL_HOST
#define BRINDOSA_AD_WALL_HOST "api.applipromo.net"
#endif
#ifndef BRINDOSA_HOUSE_AD_HOST
#define BRINDOSA_HOUSE_AD_HOST "https://ads.orvik.net"
#endif

namespace config {

// The edition flags outrank the device: hd on "iPhone OS" gives "iPad", while kindle together with
// hd still gives "Kindle". An unlisted name comes back unchanged, and a lookup with it then finds
// no row.
std::string choosePlatformKey(bool kindle, bool samsung, bool hd, const std::string& platformName) {
  if (kindle) return "Kindle";
  if (samsung) return "Samsung";
  if (hd) return "iPad";
  if (platformName == "Mac OS X" || platformName == "Win") return "iPhone OS";
  return platformName;
}

namespace {

// Reads isKindle, isSamsung and isHD as they stand at the call, so all three must be set
// beforehand.
Keys build() {
  Keys k;
  const auto& dev = platform::currentDevice();
  k.platform = choosePlatformKey(isKindle, isSamsung, isHD, dev.platformName);

  // The empty rows make lookup return a pointer to an empty string here instead of nullptr;
  // loadGlobal treats both alike.
  k.FLURRY = {{"Android", BRINDOSA_FLURRY_KEY_ANDROID},
              {"Kindle", ""},
              {"Samsung", ""},
              {"iPhone OS", BRINDOSA_FLURRY_KEY_IOS},
              {"iPad", BRINDOSA_FLURRY_KEY_IPAD}};

  // There is no "iPad" row: the tablet pair replaces the phone pair under "iPhone OS", so looking
  // it up by the tablet edition's own platform key gives nullptr.
  k.REVMOB = {{"Android", {"5a1f3c9e2b7d4e6f8a0c1b2d", "5a1f3c9e2b7d4e6f8a0c1b3e"}}};
  if (isHD) {
    k.REVMOB["iPhone OS"] = {"5a1f3d7c9e0b2a4c6e8f0a1b", "5a1f3d7c9e0b2a4c6e8f0a2c"};
  } else {
    k.REVMOB["iPhone OS"] = {"5a1f3d1e4b6c8a0e2f4a6c8e", "5a1f3d1e4b6c8a0e2f4a6c9f"};
  }

  k.ADMOB = {
      {"Android",
       {"a14f29e3c7b8d01", "net.quillmarsh.brindosa", "net.orvik.brindosa",
        "ca-app-pub-4829103756182940/1029384756", "ca-app-pub-4829103756182940/5647382910",
        "ca-app-pub-4829103756182940/8192736450", "ca-app-pub-4829103756182940/3746592810"}},
      {"iPhone OS",
       {"a14f29e3c7b8d02", "583920174", "602184735", "ca-app-pub-4829103756182940/2938475610",
        "ca-app-pub-4829103756182940/6574839201", "ca-app-pub-4829103756182940/9281736405",
        "ca-app-pub-4829103756182940/4657382019"}},
  };
  // The tablet edition is an iOS app and shows the phone app's interstitials (it never shows a
  // banner); the Samsung edition is an Android app and shows the Android units. The Kindle edition
  // has no ads at all, so it has no row.
  k.ADMOB["iPad"] = k.ADMOB.at("iPhone OS");
  // The right side copies a finished row, and at() throws when that row is absent, so the table
  // above has to be filled first. Later edits to the "Android" row do not reach this copy.
  k.ADMOB["Samsung"] = k.ADMOB.at("Android");

  // No Kindle or Samsung rows: the interstitial network has no app in those stores, so start-up
  // leaves its session out there.
  k.CHARTBOOST = {{"Android", {"5b2e4d6f8a0c2e4a6c8e0b2d", BRINDOSA_CHARTBOOST_SIGNATURE_ANDROID}},
                  {"iPhone OS", {"5b2e4d1a3c5e7a9c1e3a5c7e", BRINDOSA_CHARTBOOST_SIGNATURE_IOS}},
                  {"iPad", {"5b2e4d9c1e3a5c7e9a1c3e5a", BRINDOSA_CHARTBOOST_SIGNATURE_IPAD}}};

  k.UNIQUEAPPID = {{"Android", "net.quillmarsh.brindosa"},
                   {"iPhone OS", "583920174"},
                   {"iPad", "583920266"},
                   {"Kindle", "net.quillmarsh.brindosa.kindle"}};
  // The Japanese identifiers have no "Kindle" row, unlike the table above, so callers must handle
  // nullptr from lookup.
  k.UNIQUEAPPID_JAPAN = {
      {"Android", "net.orvik.brindosa"}, {"iPhone OS", "602184735"}, {"iPad", "602184811"}};

  k.PUSHWOOSH = {{"iPhone OS", BRINDOSA_PUSH_APP_CODE_IOS}};

  // Whoever knows a salt can make that edition's daily coupons, so the salts are build settings.
  k.SALT = {{"Android", BRINDOSA_COUPON_SALT_ANDROID},
            {"iPhone OS", BRINDOSA_COUPON_SALT_IOS},
            {"iPad", BRINDOSA_COUPON_SALT_IPAD}};
  k.COUPON_WEIGHTS = {BRINDOSA_COUPON_YEAR_WEIGHT, BRINDOSA_COUPON_MONTH_WEIGHT, BRINDOSA_COUPON_DAY_WEIGHT};

  // This version is a fixed string, independent of the application version that VERSION takes from
  // the device profile.
  k.PARSE = {BRINDOSA_PARSE_APP_ID, BRINDOSA_PARSE_REST_API_KEY, "1.0.1"};
  k.TWITTER = {BRINDOSA_TWITTER_CONSUMER_KEY,
               BRINDOSA_TWITTER_CONSUMER_SECRET,
               "https://qmsh.link/brindosa-follow",
               "https://twitter.com/brindosagame",
               "brindosagame",
               "https://developer.twitter.com/en/apps"};
  k.FACEBOOK = {"361728495012837", "https://qmsh.link/brindosa-like", "fb://profile/482910375618294"};
  k.STORELINK = "https://qmsh.link/brindosa";
  k.APPSTORE_HOST = BRINDOSA_APPSTORE_HOST;
  k.APPSTORE_AFFILIATE_TOKEN = BRINDOSA_APPSTORE_AFFILIATE_TOKEN;
  k.VERSION = "v" + dev.appVersion;
  k.FONT = {"Franchise", "dandelion in the spring"};
  return k;
}

// The first call from anywhere builds the map. A call made before loadGlobal has set the edition
// flags would therefore see the standard edition's platform key until the next reloadKeys.
Keys& current() {
  static Keys k = build();
  return k;
}

}  // namespace

const Keys& keys() {
  return current();
}
// Assigns into the same object, so references from keys() stay valid and show the new values. Row
// pointers obtained from lookup do not survive it, and changes made through editableKeys are lost.
void reloadKeys() {
  current() = build();
}
Keys& editableKeys() {
  return current();
}

// Filled once from the build settings; an address changed through the returned reference stays
// changed for the rest of the process, even across reloadKeys.
ServiceAddresses& services() {
  static ServiceAddresses s{BRINDOSA_TIME_SERVICE_URL, BRINDOSA_PUSH_SERVICE_URL, BRINDOSA_HOUSE_AD_HOST,
                            BRINDOSA_TWITTER_API_URL, BRINDOSA_AD_WALL_HOST};
  return s;
}

}  // namespace config
