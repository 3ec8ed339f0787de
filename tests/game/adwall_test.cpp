// The ad wall and its remote switch: what the web popup loads, address by address; when the wall
// counts as shown; which addresses go to the system browser; the main menu's "More Apps" entry and
// the backend switch that decides it in the Japanese edition on iOS (a local REST server).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/keys.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "helpers/appliPromotionHelper.h"
#include "platform/core/MainQueue.h"
#include "platform/net/Network.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/rest/RestClient.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/services/webpopup/ScriptedWebPopup.h"
#include "platform/widgets/Button.h"
#include "support/GameFixture.h"
#include "support/Gate.h"
#include "support/LocalServer.h"
#include "vendors/device.h"
#include "vendors/parse.h"

namespace {

using testsupport::GameFixture;

platform::SceneManager& sm() {
  return platform::sceneManager();
}

// One run with a scripted popup and social network. The fixture is declared first, so it is built
// before the objects that use its store and destroyed after them.
struct World {
  GameFixture f;
  std::shared_ptr<platform::ScriptedWebPopup> popup = std::make_shared<platform::ScriptedWebPopup>();
  std::shared_ptr<facebookUtil> fb;

  explicit World(const std::string& device = "android-800x480", const std::string& edition = "standard")
      : f(device, edition) {
    // Comes after the fixture has chosen device and edition, so that the device data is read again
    // for this run and not kept from an earlier one.
    vendors::reloadDevice();
    platform::setWebPopup(popup);
    platform::setSocialNetwork(std::make_shared<platform::ScriptedSocialNetwork>());
    // The wall's shown state is global, so it is cleared on the way in and on the way out.
    appliPromotionHelper::reset();
    sm().state().set("dbManager", std::shared_ptr<dbManager>(&f.db(), [](dbManager*) {}));
    fb = std::make_shared<facebookUtil>(f.db(), "12345");
    sm().state().set("fbUtil", fb);
  }
  ~World() {
    // Open requests are cancelled before the services go, so that no late answer arrives in a run
    // that is being taken down.
    platform::network::cancelAll();
    platform::rest::installBackend(nullptr);
    platform::setWebPopup(nullptr);
    fb.reset();
    platform::setSocialNetwork(nullptr);
    appliPromotionHelper::reset();
  }
  platform::testing::Harness& h() { return f.harness(); }
  // A fresh build of the menu's view.
  void openMenu() {
    // The menu cannot be rebuilt while it is the current scene, so the run steps aside first. The
    // purge then drops the kept view, and the next visit builds a new one that reads the backend
    // switch again.
    if (sm().getCurrentSceneName() == "mainMenu") {
      sm().gotoScene("hallOfFame");
      h().advance(10);
    }
    sm().purgeScene("mainMenu");
    sm().gotoScene("mainMenu");
    h().advance(100);
    f.passTitle();
  }
};

const std::string kWall = "https://" + config::services().adWallHost;

TEST(AdWall, EachAddressRule) {
  struct Case {
    const char* what;
    std::vector<platform::UrlRequestEvent> script;  // after the start page
    std::vector<std::string> declined;
    // Three states: true once the wall has been shown, false once it has been closed, and no value
    // when no address of the service or failed load came by.
    std::optional<bool> visible;
    std::vector<std::string> browser;  // handed to the system browser
  };
  auto at = [](const std::string& url, int error = 0) {
    platform::UrlRequestEvent e;
    e.url = url;
    e.errorCode = error;
    return e;
  };
  const std::string wall = kWall + "/wall?app=7", open = kWall + "/open?id=12";
  // Rows are replayed address by address. In the wall-before-open row, /wall/open holds both words
  // and counts as a wall address, so it shows the wall; /open/wall does too, and as the second one
  // it closes the wall and reaches no browser. The service is recognised by the host, so its name
  // inside a query of another host does nothing.
  const std::vector<Case> cases = {
      {"first wall address shows the wall", {at(wall)}, {}, true, {}},
      {"second wall address closes it",
       {at(wall), at(kWall + "/wall/close")},
       {kWall + "/wall/close"},
       false,
       {}},
      {"open address goes to the browser", {at(wall), at(open)}, {open}, false, {open}},
      {"wall is tested before open",
       {at(kWall + "/wall/open"), at(kWall + "/open/wall")},
       {kWall + "/open/wall"},
       false,
       {}},
      {"another host loads whatever it holds",
       {at("https://example.com/wall"), at("https://example.com/open")},
       {},
       std::nullopt,
       {}},
      {"the service's name elsewhere in an address is no address of it",
       {at("https://example.com/?next=" + config::services().adWallHost + "/open")},
       {},
       std::nullopt,
       {}},
      {"a subdomain of the service is the service",
       {at("https://m." + config::services().adWallHost + "/wall")},
       {},
       true,
       {}},
      {"a failed load closes the popup",
       {at(wall), at("https://example.com/x", -1009)},
       {"https://example.com/x"},
       false,
       {}},
      {"a failed wall address leaves the wall closed", {at(wall, -1001)}, {wall}, false, {}},
      {"an open address that is no web address is not opened",
       {at("intent://" + config::services().adWallHost + "/open")},
       {"intent://" + config::services().adWallHost + "/open"},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // The script must be loaded before show(), which opens the popup that plays it.
    w.popup->script(c.script);
    appliPromotionHelper::show();
    w.h().advance(20);
    ASSERT_EQ(w.popup->shown, std::vector<std::string>{"applipromotion/android.html"});
    EXPECT_EQ(w.popup->declined, c.declined);
    // A declined address ends the popup, so it is still open exactly when nothing was declined.
    EXPECT_EQ(w.popup->isOpen(), c.declined.empty());
    EXPECT_EQ(appliPromotionHelper::isVisible(), c.visible);
    EXPECT_EQ(w.h().openedURLs(), c.browser);
  }
}

TEST(AdWall, ShowWhileShownOpensNoSecondPopupAndIOSStartsFromItsOwnPage) {
  World w("iphone5");
  w.popup->script({kWall + "/wall"});
  appliPromotionHelper::show();
  w.h().advance(20);
  ASSERT_EQ(appliPromotionHelper::isVisible(), true);
  // The wall is already visible, so this call must do nothing; a second popup would add a second
  // entry to the list below.
  appliPromotionHelper::show();
  w.h().advance(20);
  EXPECT_EQ(w.popup->shown, std::vector<std::string>{"applipromotion/ios.html"});
  EXPECT_TRUE(w.h().missingResources().empty());
}

TEST(AdWall, MoreAppsOpensTheWallWithoutTheButtonSound) {
  World w;
  w.openMenu();
  auto button = w.h().find("moreAppsButton");
  ASSERT_TRUE(button && w.h().isShown(button));
  // Counted after the menu is open, so that only a sound from the tap itself could change the
  // number.
  const size_t sounds = w.f.buttonSounds();
  ASSERT_TRUE(w.h().tap("moreAppsButton"));
  w.h().advance(20);
  EXPECT_EQ(w.popup->shown, std::vector<std::string>{"applipromotion/android.html"});
  EXPECT_EQ(w.f.buttonSounds(), sounds);
}

// The backend as a local REST server: "adnetwork" answers with `body`, or waits at the gate.
struct Backend {
  testsupport::LocalServer server;
  testsupport::Gate gate;
  std::string body;
  int status = 200;
  bool hold = false;
  std::vector<std::string> wheres, appIds;

  Backend() {
    // The handler is registered before the server starts. It notes the query and the application
    // id before it waits at the gate, so even a held request leaves its trace.
    server.server.Get("/classes/adnetwork", [this](const httplib::Request& req, httplib::Response& res) {
      wheres.push_back(req.get_param_value("where"));
      appIds.push_back(req.get_header_value("X-Parse-Application-Id"));
      if (hold) gate.wait();
      res.status = status;
      res.set_content(body, "application/json");
    });
    server.start();
    auto client = std::make_shared<platform::rest::HttpBackend>(server.url(""));
    // A short limit lets the test with a held answer run into the timeout quickly.
    client->setTimeoutMs(400);
    platform::rest::installBackend(client);
    config::editableKeys().PARSE.APP_ID = "app-id-for-tests";
    config::editableKeys().PARSE.REST_API_KEY = "rest-key-for-tests";
  }
  ~Backend() {
    // Opened first, so that a handler still waiting at the gate can return and the server can be
    // shut down.
    gate.open();
    platform::network::cancelAll();
    platform::rest::installBackend(nullptr);
  }
};

// The answer arrives while frames run, so the test has to keep pumping them; it is in once the
// switch has a value, whichever value that is.
bool pumpUntilAnswered() {
  return testsupport::pumpFramesUntil([] { return parse::enabled().has_value(); });
}

TEST(AdWallSwitch, OutsideTheJapaneseIOSEditionTheEntryShowsWithoutAsking) {
  struct Case {
    const char* device;
    const char* edition;
    const char* label;
  };
  for (const Case& c :
       {Case{"iphone5", "standard", "More Apps"}, Case{"android-800x480", "japan", "オススメ"},
        Case{"android-1280x720", "standard", "More Apps"}}) {
    SCOPED_TRACE(std::string(c.device) + " " + c.edition);
    World w(c.device, c.edition);
    Backend b;
    parse::initialize();
    // The value is there at once, with no frame run in between. The frames after it give a stray
    // request time to show up in the server's notes.
    EXPECT_EQ(parse::enabled(), true);
    w.h().advance(20);
    EXPECT_TRUE(b.wheres.empty()) << "nothing asked";
    w.openMenu();
    auto button = std::dynamic_pointer_cast<platform::Button>(w.h().find("moreAppsButton"));
    ASSERT_TRUE(button && w.h().isShown(button));
    EXPECT_EQ(button->getLabel(), c.label);
  }
}

TEST(AdWallSwitch, TheJapaneseIOSEditionAsksTheBackend) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool entry;
  };
  // Just one answer hides the entry: a first object whose flag is the boolean false. A server
  // error, a body that is not JSON, an empty result list and the text "no" in place of a flag all
  // count as enabled.
  for (const Case& c :
       {Case{"enabled", 200, R"({"results":[{"version":"1.0.1","enabled":true}]})", true},
        Case{"disabled", 200, R"({"results":[{"version":"1.0.1","enabled":false}]})", false},
        Case{"first object counts", 200, R"({"results":[{"enabled":false},{"enabled":true}]})", false},
        Case{"server error", 500, R"({"error":"down"})", true}, Case{"no JSON", 200, "<html>", true},
        Case{"no object for the version", 200, R"({"results":[]})", true},
        Case{"enabled is no flag", 200, R"({"results":[{"enabled":"no"}]})", true}}) {
    SCOPED_TRACE(c.what);
    World w("iphone5", "japan");
    Backend b;
    b.status = c.status;
    b.body = c.body;
    parse::initialize();
    EXPECT_EQ(parse::enabled(), std::nullopt) << "absent until the answer";
    ASSERT_TRUE(pumpUntilAnswered());
    EXPECT_EQ(parse::enabled(), c.entry);
    ASSERT_EQ(b.wheres.size(), 1u);
    // Compared as decoded values, so spacing in the query text does not matter.
    EXPECT_EQ(platform::json::decode(b.wheres[0]), platform::json::Value({{"version", "1.0.1"}}));
    EXPECT_EQ(b.appIds[0], "app-id-for-tests");
    w.openMenu();
    EXPECT_EQ(static_cast<bool>(w.h().find("moreAppsButton")), c.entry);
  }
}

TEST(AdWallSwitch, AnAnswerAfterTheMenuWasBuiltWaitsForTheNextBuild) {
  World w("iphone4", "japan");
  Backend b;
  b.hold = true;  // a backend that does not answer in time
  b.body = R"({"results":[{"enabled":true}]})";
  parse::initialize();
  // The menu is built while the switch has no value yet, and no value means no entry.
  w.openMenu();
  EXPECT_FALSE(w.h().find("moreAppsButton"));
  // The request times out: an error counts as enabled, but the view already built keeps its choice.
  ASSERT_TRUE(pumpUntilAnswered());
  EXPECT_EQ(parse::enabled(), true);
  EXPECT_FALSE(w.h().find("moreAppsButton"));
  b.gate.open();
  // Only this new build picks up the enabled state that the timeout left behind.
  w.openMenu();
  auto button = w.h().find("moreAppsButton");
  ASSERT_TRUE(button && w.h().isShown(button));
}

}  // namespace
