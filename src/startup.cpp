#include "startup.h"

#include <ctime>
#include <string>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "core/Notification.h"
#include "core/i18n.h"
#include "datatables/tutorials.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "helpers/audiohelper.h"
#include "helpers/chartBoostHelper.h"
#include "helpers/ratingHelper.h"
#include "platform/app/AppEvents.h"
#include "platform/native/Alert.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/Ads.h"
#include "platform/services/gamenetwork/GameNetwork.h"
#include "platform/system/DeviceProfile.h"
#include "platform/util/Random.h"
#include "vendors/device.h"
#include "vendors/parse.h"

namespace startup {
namespace {

struct Run {
  std::shared_ptr<dbManager> store;
  std::shared_ptr<facebookUtil> fbUtil;
  std::unique_ptr<Notification> notification;
  int gameNetworkListener = 0;  // the application-start listener of step 14, while it waits
};

// Kept for the whole process and never destroyed, so that nothing it holds outlives, at exit,
// the platform services it talks to.
Run& current() {
  static Run* r = new Run;
  return *r;
}

// On iOS the game network starts once the application-start event arrives; its one sign-in
// answer decides whether the leaderboard can be used this run.
void startGameNetworkOnApplicationStart(Run& r) {
  if (r.gameNetworkListener) platform::AppEvents::removeListener(r.gameNetworkListener);
  r.gameNetworkListener = 0;
  if (platform::currentDevice().platformName != "iPhone OS") return;
  r.gameNetworkListener = platform::AppEvents::addListener([&r](const platform::AppEvent& event) {
    if (event.type != "applicationStart" || !r.gameNetworkListener) return;
    platform::AppEvents::removeListener(r.gameNetworkListener);
    r.gameNetworkListener = 0;
    platform::gameNetwork().init("gamecenter", [](const platform::GameNetworkEvent& answer) {
      auto& state = platform::sceneManager().state();
      state.set(kIsGCLogin, answer.data);
      if (answer.data) {
        // The service lives for the whole run; the shared state only points at it.
        state.set(kGameNetwork, std::shared_ptr<platform::GameNetwork>(&platform::gameNetwork(),
                                                                       [](platform::GameNetwork*) {}));
      }
    });
  });
}

// The date of this start is known: keep it and open the first scene.
void openFirstScene(const commonFunctions::DateTimeRecord& date) {
  auto& scenes = platform::sceneManager();
  scenes.state().set(kCurrentDt, std::make_shared<commonFunctions::DateTimeRecord>(date));
  // The daily login reward leads on to the main menu.
  scenes.gotoScene("dailyRewards", "fade", 400);
}

void onTimeServiceAnswer(const platform::network::Event& event) {
  const auto local = commonFunctions::localDate();
  if (event.isError || event.status == 404 || event.status == 503) {
    openFirstScene(local);
    return;
  }
  // An answer that holds no date counts as a failed request.
  openFirstScene(commonFunctions::parseServerDateTime(event.response.text).value_or(local));
}

}  // namespace

std::shared_ptr<dbManager> store() {
  return current().store;
}

void askForRating(dbManager& store) {
  ratingHelper::rateThis(ratingHelper::editionIds(), store);
}

void startFullscreenNetwork() {
  if (config::settings().japan_version) return;
  const auto* ios = config::lookup(config::keys().REVMOB, "iPhone OS");
  platform::fullscreenAdNetwork().startSession({{"Android", ""}, {"iPhone OS", ios ? ios->APPID : ""}});
}

void startAdServices() {
  const bool japan = config::settings().japan_version;
  if (!japan) chartBoostHelper::init();
  // A platform key without ad units (Kindle, where ads are off anyway) starts nothing.
  const auto* units = config::lookup(config::keys().ADMOB, config::keys().platform);
  if (!units) return;
  auto& ads = platform::adService();
  ads.init("admob", japan ? units->PUBLISHERID_BANNER_JAPAN : units->PUBLISHERID_BANNER);
  ads.load("interstitial", japan ? units->PUBLISHERID_INTERSTITIAL_JAPAN : units->PUBLISHERID_INTERSTITIAL,
           false);
}

void run(const Options& options) {
  Run& r = current();

  // 1. The desktop has no status bar to hide.
  // 2. Edition flags, keys, the button sound, analytics and the global settings.
  loadGlobal();
  // 3. Constants and utilities are compiled in; the coach-mark steps go to their runner.
  datatables::registerTutorials();
  // 4. Random numbers seeded from the clock, in whole seconds.
  platform::Random::seed(options.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
  // 5. Device settings.
  config::reloadSettings();
  vendors::reloadDevice();
  // 6. The shared state, empty.
  auto& scenes = platform::sceneManager();
  scenes.state().clearAll();
  // 7. The store.
  r.notification.reset();
  r.fbUtil.reset();
  r.store = options.storeFolder.empty() ? std::make_shared<dbManager>()
                                        : std::make_shared<dbManager>(options.storeFolder);
  r.store->showToast = [](const std::string& message) { commonFunctions::showToast(message, true); };
  scenes.state().set(dbManager::kStateKey, r.store);
  // 8. The social-network object.
  r.fbUtil = std::make_shared<facebookUtil>(*r.store, config::keys().FACEBOOK.APPID);
  scenes.state().set(facebookUtil::kStateKey, r.fbUtil);
  // 9. The daily reminder (its text is looked up before the language is chosen) and push
  //    registration.
  r.notification = std::make_unique<Notification>();
  r.notification->registerNotification();
  // 10. The language of this run.
  convertLanguage(*r.store);
  // Once the language is known: a save that cannot be written is told once per run (also when
  // that was clear before this point, as for a file that may not be opened for writing).
  r.store->setCannotSaveListener([] { platform::showAlert("", i18n("cannotsave"), {i18n("ok")}); });
  // 11. The rate-this-app question.
  askForRating(*r.store);
  // 12. The full-screen ad network's session, outside the Japanese edition.
  startFullscreenNetwork();
  // 13. The Kindle edition never shows ads.
  if (isKindle) r.store->setAdRemoved();
  // 14. The game network, on iOS, when the application-start event arrives.
  startGameNetworkOnApplicationStart(r);
  // 15. Music and sound volumes from the saved switches.
  audiohelper::setMusic(*r.store);
  audiohelper::setSound(*r.store);
  // 16 and 17. The interstitial network (outside the Japanese edition), then the banner and
  //     interstitial service.
  startAdServices();
  // 18. The ad wall's remote switch (it asks only in the Japanese edition on iOS).
  parse::initialize();
  // 19. The start counter, on every start.
  r.store->incrementAppRunCount();

  // 20. The date of this start, then the first scene.
  const auto local = commonFunctions::localDate();
  const auto lastRun = r.store->getLastRun();
  if (!lastRun ||
      (lastRun->year == local.year && lastRun->month == local.month && lastRun->day == local.day)) {
    openFirstScene(local);
    return;
  }
  // The request's own time-out bounds the wait; meanwhile the window shows the first frame.
  commonFunctions::getNetworkTime(onTimeServiceAnswer);
}

}  // namespace startup
