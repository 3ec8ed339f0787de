/*
 * Tests the two web popups by recording the addresses that reach the listener passed to show. The
 * listener's answer steers the popup: true lets an address load, false declines it and closes the
 * popup. The scripted popup plays a fixed list of addresses when MainQueue is drained. The browser
 * popup hands the first address to an opener and then receives redirects on a loopback port, so
 * its redirect test has to pump frames until they arrive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/services/webpopup/BrowserWebPopup.h"
#include "platform/services/webpopup/ScriptedWebPopup.h"
#include "support/LocalServer.h"

using namespace platform;
using testsupport::pumpFramesUntil;

namespace {
// Stands in for the system browser: it "loads" the page by following, from another thread, the
// redirect the provider would send, to the popup's loopback listener.
BrowserWebPopup::Opener fakeBrowser(std::vector<std::string>* opened, std::vector<std::string> redirects) {
  // The list behind opened is used through a pointer and has to outlive the popup, while the
  // redirects are copied into the opener.
  return [opened, redirects](const std::string& url, std::function<void(int)>) {
    opened->push_back(url);
    // The thread gets its own copy of the redirects because it is detached and may outlast the
    // opener. It requests them one after another, which keeps their order fixed.
    std::thread([redirects] {
      for (const auto& r : redirects) {
        size_t slash = r.find('/', std::string("http://").size());
        httplib::Client client(r.substr(0, slash));
        client.Get(r.substr(slash).c_str());
      }
    }).detach();
    // True reports that the browser was started.
    return true;
  };
}
}  // namespace

TEST(ScriptedWebPopup, DeliversTheRedirectWithTokenAndVerifierToTheUrlListener) {
  ScriptedWebPopup popup;
  const std::string back = "http://127.0.0.1:8765/cb";
  popup.script({"https://api.example.net/oauth/authorize?x=1",
                back + "?oauth_verifier=v77&oauth_token=t42", "https://never.example.net/"});
  std::vector<std::string> seen;
  popup.show("https://api.example.net/oauth/authenticate?oauth_token=t42", [&](const UrlRequestEvent& e) {
    seen.push_back(e.url);
    return e.url.find(back) == std::string::npos;  // the microblog client's rule: decline the callback
  });
  // Nothing arrives inside show itself; the addresses wait in the queue until it is drained.
  EXPECT_TRUE(seen.empty());
  MainQueue::drain();
  // The three are the address shown, the authorize page and the callback. The fourth address lies
  // behind the declined one and is not reported.
  ASSERT_EQ(seen.size(), 3u);  // stops at the declined address
  EXPECT_NE(seen[2].find("oauth_token=t42"), std::string::npos);
  EXPECT_NE(seen[2].find("oauth_verifier=v77"), std::string::npos);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(popup.declined, std::vector<std::string>{seen[2]});
}

TEST(BrowserWebPopup, RedirectsToTheLoopbackListenerReachTheUrlListener) {
  BrowserWebPopup popup;
  std::string back = popup.redirectAddress();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(back.rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(popup.redirectAddress(), back);  // the same for the whole run

  std::vector<std::string> opened;
  // The icon request, which browsers make on their own, must not reach the listener. The step
  // address is accepted and leaves the popup open, and the cb address is declined and closes it.
  popup.setOpener(fakeBrowser(&opened, {back + "favicon.ico", back + "step?state=1",
                                        back + "cb?oauth_token=t42&oauth_verifier=v77"}));
  std::vector<std::string> seen;
  popup.show("https://api.example.net/oauth/authenticate?oauth_token=t42", [&](const UrlRequestEvent& e) {
    seen.push_back(e.url);
    return e.url.find(back + "cb") != 0;
  });
  // The redirects come in on another thread, so frames have to run here until the declined
  // callback closes the popup.
  ASSERT_TRUE(pumpFramesUntil([&] { return !popup.isOpen(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"https://api.example.net/oauth/authenticate?oauth_token=t42"});
  EXPECT_EQ(seen, (std::vector<std::string>{"https://api.example.net/oauth/authenticate?oauth_token=t42",
                                            back + "step?state=1",
                                            back + "cb?oauth_token=t42&oauth_verifier=v77"}));
}

TEST(BrowserWebPopup, DeclinedOrBrokenAddressesNeverReachTheBrowser) {
  BrowserWebPopup popup;
  std::vector<std::string> opened;
  popup.setOpener(fakeBrowser(&opened, {}));
  std::vector<UrlRequestEvent> seen;
  // Builds a listener that records each event and gives the same answer every time.
  auto keep = [&](bool answer) {
    return [&seen, answer](const UrlRequestEvent& e) {
      seen.push_back(e);
      return answer;
    };
  };
  popup.show("https://example.net/", keep(false));
  // No drain comes before this check, so the listener must be asked, and its refusal acted on,
  // within show.
  EXPECT_FALSE(popup.isOpen());
  // The listener agrees to this address and the next, yet neither may be opened: one has a scheme
  // that is no web page, the other climbs out of the resource folder. Each is reported once, with
  // an error code.
  popup.show("javascript:alert(1)", keep(true));
  MainQueue::drain();
  popup.showLocal("../../etc/passwd", keep(true));
  MainQueue::drain();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].errorCode, 0);
  EXPECT_NE(seen[1].errorCode, 0);
  EXPECT_NE(seen[2].errorCode, 0);
  EXPECT_FALSE(popup.isOpen());

  // A browser that cannot be started reports a failed load and closes the popup.
  popup.setOpener([](const std::string&, std::function<void(int)>) { return false; });
  seen.clear();
  popup.show("https://example.net/", keep(true));
  MainQueue::drain();
  // The first event is the request the listener accepted, the second reports the failed start.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1].errorCode, 0);
  EXPECT_FALSE(popup.isOpen());
}

TEST(BrowserWebPopup, LocalPagesOpenFromTheResourceFolder) {
  char tmpl[] = "/tmp/brindosa-popup-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::filesystem::create_directories(dir + "/applipromotion");
  // The unnamed stream closes at the end of this statement, so the page is complete on disk before
  // the popup looks for it.
  std::ofstream(dir + "/applipromotion/android page.html") << "<p>wall</p>";
  Folders::setResource(dir);
  BrowserWebPopup popup;
  std::vector<std::string> opened;
  popup.setOpener(fakeBrowser(&opened, {}));
  std::vector<std::string> seen;
  popup.showLocal("applipromotion/android page.html", [&](const UrlRequestEvent& e) {
    seen.push_back(e.url);
    return true;
  });
  // There is no drain before this check, so a local page has to be opened within showLocal.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], seen.at(0));
  EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
  // The blank in the file name must be escaped as %20 to make a valid file address.
  EXPECT_NE(opened[0].find("/applipromotion/android%20page.html"), std::string::npos);
  EXPECT_TRUE(popup.isOpen());
  Folders::setResource("");
  std::filesystem::remove_all(dir);
}
