#pragma once
// config.keys: service identifiers and credentials, outside links, economy defaults and the
// platform key `platform` by which every per-platform entry is looked up.
//
// Identifiers and links are compiled in. Secrets (API keys, signatures, consumer secrets, the
// push application code, the hosted backend's keys) come from build settings that default to
// empty; a service whose secret is empty reports itself unconfigured.
#include <map>
#include <string>

namespace config {

// A per-platform entry: platform key ("Android", "iPhone OS", "iPad", "Kindle", "Samsung") to value.
template <class T>
using PerPlatform = std::map<std::string, T>;

// The row of `entry` for `platformKey`, or nullptr when the entry has no such row.
template <class T>
const T* lookup(const PerPlatform<T>& entry, const std::string& platformKey) {
  auto it = entry.find(platformKey);
  return it == entry.end() ? nullptr : &it->second;
}

struct RevmobIds {
  std::string APPID;
  std::string PLACEMENTID;
};

struct AdmobUnits {
  std::string PUBLISHERID;
  std::string APPIDENTIFIER;
  std::string APPIDENTIFIER_JAPAN;
  std::string PUBLISHERID_BANNER;
  std::string PUBLISHERID_INTERSTITIAL;
  std::string PUBLISHERID_BANNER_JAPAN;
  std::string PUBLISHERID_INTERSTITIAL_JAPAN;
};

struct ChartboostIds {
  std::string APPID;
  std::string APPSIGNATURE;  // secret
};

struct ParseKeys {
  std::string APP_ID;        // secret
  std::string REST_API_KEY;  // secret
  std::string VERSION;       // the version the remote switch asks for
};

struct TwitterKeys {
  std::string CONSUMER_KEY;     // secret
  std::string CONSUMER_SECRET;  // secret
  std::string FOLLOW;           // short link that follows the game's account
  std::string FOLLOW_NORMAL;    // web address of that account
  std::string ACCOUNT;          // the studio's account name, without the at sign
  std::string DEVELOPER_PAGE;   // where a developer gets a consumer key and secret
};

struct FacebookKeys {
  std::string APPID;
  std::string LIKE;  // short link to the like page
  std::string PAGE;  // app link that opens the page in the social network's app
};

struct ClockTime {
  int hour = 0;
  int min = 0;
};

// The weights that turn a date into the number a daily coupon code is made from (year, month and
// day each times its weight). They must equal those of whoever issues the codes.
struct CouponWeights {
  long long year = 0;
  long long month = 0;
  long long day = 0;
};

struct FontNames {
  std::string FONT1;
  std::string FONT2;
};

struct Keys {
  std::string platform;  // the platform key of this run

  PerPlatform<std::string> FLURRY;  // analytics API keys (secret); Kindle and Samsung rows ""
  PerPlatform<RevmobIds> REVMOB;    // "iPhone OS" holds the tablet pair when isHD was set at load
  PerPlatform<AdmobUnits> ADMOB;
  PerPlatform<ChartboostIds> CHARTBOOST;
  PerPlatform<std::string> UNIQUEAPPID;
  PerPlatform<std::string> UNIQUEAPPID_JAPAN;
  PerPlatform<std::string> PUSHWOOSH;  // push application code (secret); "iPhone OS" only
  PerPlatform<std::string> SALT;       // daily coupon salts (build settings); Kindle and Samsung have none
  CouponWeights COUPON_WEIGHTS;        // build settings
  ParseKeys PARSE;
  TwitterKeys TWITTER;
  FacebookKeys FACEBOOK;
  std::string STORELINK;
  std::string APPSTORE_HOST;             // host of the iOS store's review links
  std::string APPSTORE_AFFILIATE_TOKEN;  // secret: the affiliate token of those links
  std::string VERSION;                   // "v" + the application's version string

  int baseprice = 20000;
  int baseexpress = 5;
  double baseexpressprice = 1.99;
  int basehint = 5;
  double basehintprice = 0.99;
  ClockTime notifyTime{12, 30};
  int initialMoney = 1500;
  int initialHints = 5;
  int initialExpress = 5;
  FontNames FONT;
};

// The one map, built on first use from the edition flags and the device of this run.
const Keys& keys();
// Builds it again (loadGlobal does, after the edition flags are set).
void reloadKeys();
// The same map, writable: for tests and tools that need a credential the build left empty.
Keys& editableKeys();

// The platform key rule: Kindle, then Samsung, then the tablet edition, then the desktop
// simulators ("Mac OS X", "Win") as "iPhone OS", else the platform name itself.
std::string choosePlatformKey(bool kindle, bool samsung, bool hd, const std::string& platformName);

// Addresses of the outside services the game itself talks to. They are build settings; tests
// point them at local servers.
struct ServiceAddresses {
  std::string timeService;  // GET answers JSON with at least year, month and day
  std::string pushService;  // host of the push service (POST /json/1.1/registerDevice)
  std::string houseAdHost;  // host of the house-ad list
  std::string
      twitterApi;  // the microblog's API endpoint (OAuth paths and status updates); empty: unconfigured
  std::string adWallHost;  // host name by which the ad wall's addresses are recognised
};
ServiceAddresses& services();

}  // namespace config
