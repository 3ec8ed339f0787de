/*
 * Asks the player for a rating, steered by a saved count. rateThis only raises the count while it
 * is absent or 1, asks at 2, and does nothing at other values; the answer then sets the count that
 * decides what later calls do. editionIds and reviewLink supply the store address.
 */
#include "helpers/ratingHelper.h"

#include <memory>

#include "config/keys.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "platform/native/Alert.h"
#include "platform/native/Native.h"
#include "platform/system/DeviceProfile.h"

namespace ratingHelper {
namespace {

// Any value other than 1 and 2 makes rateThis return without asking.
constexpr long long kNeverAgain = 5;

}  // namespace

RatingIds editionIds() {
  const auto& k = config::keys();
  const auto& table = config::settings().japan_version ? k.UNIQUEAPPID_JAPAN : k.UNIQUEAPPID;
  const std::string* id = config::lookup(table, k.platform);
  // Samsung uses the Android identifier when the table has no row of its own.
  if (!id && k.platform == "Samsung") id = config::lookup(table, std::string("Android"));
  const std::string storeId = id ? *id : "";
  return {storeId, storeId};
}

std::string reviewLink(const RatingIds& ids, const std::string& platformName) {
  if (platformName == "Android")
    return "market://details?id=" + (ids.android.empty() ? "NO_ANDROID_ID" : ids.android);
  const auto& k = config::keys();
  return "itms-apps://" + k.APPSTORE_HOST + "/app/id" + (ids.ios.empty() ? "NO_IOS_ID" : ids.ios) +
         "?at=" + k.APPSTORE_AFFILIATE_TOKEN;
}

void rateThis(const RatingIds& ids, dbManager& store) {
  const auto count = store.getEnterTime();
  if (!count || *count == 1) {
    store.incrementEnter();
    return;
  }
  if (*count != 2) return;
  // Built now and copied into the handler, which runs after `ids` may be gone.
  const std::string link = reviewLink(ids, platform::currentDevice().platformName);
  // The store object lives for the whole run; the alert may outlive nothing else.
  dbManager* s = &store;
  platform::showAlert("", i18n("lovebrindosa"), {i18n("loveit"), i18n("dontknow"), i18n("no")},
                      [s, link](const platform::AlertEvent& e) {
                        // Any other action leaves the count at 2, so the next call asks again.
                        if (e.action != "clicked") return;
                        if (e.index == 1) {
                          platform::native::openURL(link);
                          s->setEnterCount(kNeverAgain);
                        } else if (e.index == 2) {
                          // Back to 1: the next call only raises the count, and the question waits
                          // for a later one.
                          s->setEnterCount(1);
                        } else if (e.index == 3) {
                          s->setEnterCount(kNeverAgain);
                        }
                      });
}

}  // namespace ratingHelper
