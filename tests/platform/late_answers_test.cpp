/*
 * Runs a table of services through two passes, one keeping each service and one destroying it
 * while an answer is still owed, and compares what the listeners heard. A row's leaveOwed builds
 * the service inside the fixture's Owed and stops short of the answer. The test then clears what
 * was heard, drops the service in the second pass, calls late and drains the main queue. The ad
 * placeholders are replaced by hooks that draw nothing, and a local server answers the one network
 * request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/MainQueue.h"
#include "platform/net/Network.h"
#include "platform/services/ads/DesktopAds.h"
#include "platform/services/gamenetwork/LocalGameNetwork.h"
#include "platform/services/social/GraphSocialNetwork.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/services/store/SandboxStore.h"
#include "platform/services/webpopup/BrowserWebPopup.h"
#include "platform/system/DeviceProfile.h"
#include "support/LocalServer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// A service asked for something it answers later (on the main queue, from the network, from a
// tap on its placeholder or from another thread). Each case makes the service through make(),
// leaves one answer owed, and sets `late` to what brings that answer in; the queue is drained
// after it. Whatever the service tells its listeners goes to `heard`.
struct Owed {
  std::vector<std::string> heard;
  // Holds a service of any type; the shared pointer still runs the destructor of the type make()
  // built. The cases get a plain reference and keep no second owner, so resetting this is what
  // destroys the service.
  std::shared_ptr<void> service;
  // Does nothing by default, which suits rows whose answer already waits on the main queue: the
  // drain alone brings it in.
  std::function<void()> late = [] {};
  // What the ad placeholders would be tapped with.
  std::function<void()> tapInterstitial;

  // The returned reference dies with the service, so a row's late closure must not capture it; the
  // rows capture Owed or a shared holder instead.
  template <class T, class... A>
  T& make(A&&... args) {
    auto made = std::make_shared<T>(std::forward<A>(args)...);
    service = made;
    return *made;
  }
  std::function<void(const std::string&)> hear() {
    return [this](const std::string& what) { heard.push_back(what); };
  }
};

struct ServiceLateAnswers : ::testing::Test {
  void SetUp() override {
    fs::create_directories(dir);
    server.server.Get("/me", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"id":"1001"})", "application/json");
    });
    server.start();
    adView().showBanner = [](double, double, const std::string&) {};
    // Keeps the closing callback outside the service, so a tap can still arrive after the service
    // is gone.
    adView().showInterstitial = [this](const std::string&, std::function<void()> closed) {
      owed.tapInterstitial = std::move(closed);
    };
  }
  // The hooks capture this fixture, so the saved view has to be back before the fixture is
  // destroyed.
  void TearDown() override {
    adView() = savedView;
    setCurrentDevice(savedDevice);
    fs::remove_all(dir);
  }

  testsupport::LocalServer server;
  // The process id keeps test processes running side by side out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("brindosa-late-" + std::to_string(::getpid()));
  // Member initialisers run before SetUp, so this copy holds the view as it was before the hooks
  // went in.
  AdView savedView = adView();
  DeviceProfile savedDevice = currentDevice();
  Owed owed;
};

struct Case {
  const char* name;
  // Lists what arrives after leaveOwed has returned; anything told during it is cleared first.
  std::vector<std::string> heardWhenKept;
  std::function<void(ServiceLateAnswers&, Owed&)> leaveOwed;
};

// Each delegate notes its name and answers true, so no question put to it is refused. The names
// are string literals, so capturing the bare pointer is enough.
InterstitialNetwork::Session recordingSession(Owed& o) {
  InterstitialNetwork::Session session{"app-1", "signature-1", {}, "1.0", "net.example.pizza"};
  for (const char* name :
       {"shouldRequestInterstitialsInFirstSession", "shouldRequestInterstitial", "didCacheInterstitial",
        "shouldDisplayInterstitial", "didShowInterstitial", "didDismissInterstitial", "didCloseInterstitial"})
    session.delegate[name] = [&o, name](const std::string&) {
      o.heard.push_back(name);
      return true;
    };
  return session;
}

// Runs frames until no request is pending. It works without the service, so the second pass also
// waits for the response to come in.
void pumpNetwork() {
  ASSERT_TRUE(testsupport::pumpFramesUntil([] { return network::pendingCount() == 0; }));
}
}  // namespace

// Kept, each service gives its owed answer; destroyed first, it gives none (and touches nothing
// of itself: the sanitizer build reports any use of the freed service).
TEST_F(ServiceLateAnswers, AServiceGoneBeforeItsAnswerTellsNobody) {
  const Case cases[] = {
      {"ads: event on the queue",
       {"banner:shown"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& ads = o.make<DesktopAdService>();
         ads.init("admob", "unit-b", [&o](const AdEvent& e) { o.heard.push_back(e.type + ":" + e.phase); });
         ads.showBanner(0, 0, "unit-b");
       }},
      {"ads: interstitial tapped away",
       {"interstitial:closed"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& ads = o.make<DesktopAdService>();
         ads.init("admob", "unit-b", [&o](const AdEvent& e) { o.heard.push_back(e.type + ":" + e.phase); });
         ads.showInterstitial("unit-i");
         // Delivers what showing the ad queued, so that the closing event is the one left owed.
         MainQueue::drain();
         o.late = [&o] { o.tapInterstitial(); };
       }},
      {"interstitial network: step on the queue",
       {"shouldRequestInterstitialsInFirstSession", "shouldRequestInterstitial", "didCacheInterstitial"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& network = o.make<DesktopInterstitialNetwork>();
         network.create(recordingSession(o));
         // All three names are expected after the clear, so the test also requires that none of
         // them is told from inside this call.
         network.startSession();
       }},
      {"interstitial network: ad tapped away",
       {"didDismissInterstitial", "didCloseInterstitial"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& network = o.make<DesktopInterstitialNetwork>();
         network.create(recordingSession(o));
         network.startSession();
         network.showInterstitial();
         MainQueue::drain();
         o.late = [&o] { o.tapInterstitial(); };
       }},
      {"game network: sign-in on the queue",
       {"signedIn"},
       [](ServiceLateAnswers& t, Owed& o) {
         // Stays in force for the rows that follow, in both passes, until TearDown restores the
         // saved device.
         setCurrentDevice(*findDeviceProfile("iphone5"));
         auto& network = o.make<LocalGameNetwork>((t.dir / "leaderboard.json").string());
         network.init("gamecenter", [&o](const GameNetworkEvent&) { o.heard.push_back("signedIn"); });
       }},
      {"store: transaction on the queue",
       {"purchased"},
       [](ServiceLateAnswers& t, Owed& o) {
         auto& store =
             o.make<SandboxStore>((t.dir / "store.json").string(), std::vector<std::string>{"apple"});
         store.init("apple", [&o](const StoreEvent& e) { o.heard.push_back(e.transaction.state); });
         // Answers within the call, so the purchase is already confirmed and its transaction event
         // is what remains owed.
         store.setConfirm([](const std::string&, std::function<void(bool)> answer) { answer(true); });
         store.purchase(std::vector<std::string>{"net.example.cash.1"});
       }},
      {"store: purchase confirmed late",
       {"purchased"},
       [](ServiceLateAnswers& t, Owed& o) {
         auto& store =
             o.make<SandboxStore>((t.dir / "store.json").string(), std::vector<std::string>{"apple"});
         store.init("apple", [&o](const StoreEvent& e) { o.heard.push_back(e.transaction.state); });
         // Shared between the confirm hook, which the store holds, and late, so the answer can
         // still be given once the store is destroyed.
         auto confirm = std::make_shared<std::function<void(bool)>>();
         store.setConfirm([confirm](const std::string&, std::function<void(bool)> answer) {
           *confirm = std::move(answer);
         });
         store.purchase(std::vector<std::string>{"net.example.cash.1"});
         o.late = [confirm] { (*confirm)(true); };
       }},
      {"graph social: event on the queue",
       {"session:loginFailed"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& sdk = o.make<GraphSocialNetwork>("", "");
         sdk.login("123456", [&o](const SocialEvent& e) { o.heard.push_back(e.type + ":" + e.phase); });
       }},
      {"graph social: answer from the network",
       {R"(request:{"id":"1001"})"},
       [](ServiceLateAnswers& t, Owed& o) {
         auto& sdk = o.make<GraphSocialNetwork>(t.server.url(""), "token-1");
         sdk.login("123456", [&o](const SocialEvent& e) { o.heard.push_back(e.type + ":" + e.response); });
         // Gets the sign-in's own event out of the way before the request, leaving the response as
         // the owed answer.
         MainQueue::drain();
         sdk.request("me");
         o.late = pumpNetwork;
       }},
      {"scripted social: repeated sign-in on the queue",
       {"session:login"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& sdk = o.make<ScriptedSocialNetwork>();
         sdk.login("123456", [&o](const SocialEvent& e) { o.heard.push_back(e.type + ":" + e.phase); });
         // This first answer has to be heard before the row ends and is then cleared; the second
         // login owes the single event expected.
         sdk.answerSession("login");
         sdk.login("123456", [&o](const SocialEvent& e) { o.heard.push_back(e.type + ":" + e.phase); });
       }},
      {"web popup: refusal on the queue",
       {"not a web address"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& popup = o.make<BrowserWebPopup>();
         popup.show("ftp://example.net/", [&o](const UrlRequestEvent& e) {
           o.heard.push_back(e.errorMessage);
           return true;
         });
       }},
      {"web popup: browser failure from another thread",
       {"the browser could not open the page"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& popup = o.make<BrowserWebPopup>();
         auto failed = std::make_shared<std::function<void(int)>>();
         popup.setOpener([failed](const std::string&, std::function<void(int)> f) {
           *failed = std::move(f);
           return true;
         });
         popup.show("https://example.net/", [&o](const UrlRequestEvent& e) {
           o.heard.push_back(e.errorMessage);
           return true;
         });
         // Joining makes sure the failure has been reported before the test drains the queue,
         // while the call itself still comes from another thread.
         o.late = [failed] { std::thread([failed] { (*failed)(7); }).join(); };
       }},
      {"web popup: redirect taken by the listener thread",
       {"/cb?code=1"},
       [](ServiceLateAnswers&, Owed& o) {
         auto& popup = o.make<BrowserWebPopup>();
         popup.setOpener([](const std::string&, std::function<void(int)>) { return true; });
         popup.show("https://example.net/", [&o](const UrlRequestEvent& e) {
           // Keeps the part from the last slash on, so the expected text does not depend on the
           // host and port.
           o.heard.push_back(e.url.substr(e.url.rfind('/')));
           return true;
         });
         std::string back = popup.redirectAddress();
         // The client takes scheme, host and port without a path, so the address's last character,
         // its closing slash, is cut off.
         httplib::Client client(back.substr(0, back.size() - 1));
         ASSERT_TRUE(client.Get("/cb?code=1"));  // answered after the listener thread posted it
       }},
  };
  // The kept pass shows that each answer really was owed; without it, the empty list expected
  // after destruction would prove nothing.
  for (bool destroyed : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (destroyed ? ", destroyed" : ", kept"));
      // Assigning in place keeps the object's address, which the ad hooks and the rows' listeners
      // rely on.
      owed = Owed{};
      fs::remove_all(dir);  // no purchase or score of an earlier case
      fs::create_directories(dir);
      c.leaveOwed(*this, owed);
      owed.heard.clear();  // what the asking itself told at once
      // Comes after the asking and before late, so the answer finds its service already gone.
      if (destroyed) owed.service.reset();
      owed.late();
      MainQueue::drain();
      EXPECT_EQ(owed.heard, destroyed ? std::vector<std::string>{} : c.heardWhenKept);
      // Destroys a kept service and empties the queue before the next row, whose list lies at the
      // same address and would otherwise receive leftover events.
      owed.service.reset();
      MainQueue::drain();
    }
  }
}
