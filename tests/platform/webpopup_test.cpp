/*
 * Checks the sign-in popup in its scripted and its browser form, and the loopback listener that
 * catches the provider's redirect. Addresses go to a listener function whose answer decides what
 * follows: true goes on, false declines the address and closes the popup. The redirects arrive
 * over real sockets from other threads, so the browser tests pump frames until the popup closes.
 * Helpers play the browser and a set of slow local connections. Time is real here, so the limits
 * are generous upper bounds and not exact values.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/services/webpopup/BrowserWebPopup.h"
#include "platform/services/webpopup/RedirectListener.h"
#include "platform/services/webpopup/ScriptedWebPopup.h"
#include "support/LocalServer.h"

using namespace platform;
using testsupport::pumpFramesUntil;

namespace {
// Stands in for the system browser: it "loads" the page by following, from another thread, the
// redirect the provider would send, to the popup's loopback listener.
BrowserWebPopup::Opener fakeBrowser(std::vector<std::string>* opened, std::vector<std::string> redirects) {
  // Copies the redirects but only points to opened, so that vector has to live as long as the
  // opener may be called.
  return [opened, redirects](const std::string& url, std::function<void(int)>) {
    opened->push_back(url);
    // The requests must not run on the test's thread, which has to return from show and pump
    // frames meanwhile. The thread is detached and uses only its own copy of the redirects.
    std::thread([redirects] {
      for (const auto& r : redirects) {
        size_t slash = r.find('/', std::string("http://").size());
        httplib::Client client(r.substr(0, slash));
        client.Get(r.substr(slash).c_str());
      }
    }).detach();
    return true;
  };
}

int connectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  // Returns -1 when nothing listens on the port, which one test uses as its proof. Otherwise the
  // caller owns the descriptor and has to close it.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the other end has closed `fd` (read gives end of file or an error) within `ms`.
bool closedByPeer(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  // poll wakes for data, end of file and errors alike, so a timeout means that the connection is
  // still open.
  if (::poll(&p, 1, ms) <= 0) return false;
  char c;
  // Waiting data also counts as open, and one byte of it is consumed by this check.
  return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

// A local program that holds connections to the listener open, sending one byte of a request
// line on each every `everyMs`, never finishing it.
class SlowClients {
 public:
  SlowClients(int port, int count, int everyMs) {
    // All connections are made before the thread starts, and the list does not change after that,
    // so the thread can read it without a lock.
    for (int i = 0; i < count; ++i) fds_.push_back(connectTo(port));
    thread_ = std::thread([this, everyMs] {
      const std::string line = "GET /?oauth_token=guess&oauth_verifier=guess HTTP/1.1\r\n";
      for (size_t i = 0; !stop_; ++i) {
        // The listener may close a connection at any time. MSG_NOSIGNAL turns the SIGPIPE of such
        // a send, which would end the test program, into an error that is ignored.
        for (int fd : fds_)
          if (fd >= 0) ::send(fd, &line[i % line.size()], 1, MSG_NOSIGNAL);
        // Sleeps in slices of 10 ms, so the destructor waits for about one slice and not for a
        // whole pause of up to 4 seconds.
        for (int slept = 0; slept < everyMs && !stop_; slept += 10)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  // The thread is joined before the descriptors are closed. In the other order it could still send
  // on a number that the system has already given to another connection.
  ~SlowClients() {
    stop_ = true;
    thread_.join();
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  const std::vector<int>& fds() const { return fds_; }

 private:
  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

TEST(ScriptedWebPopup, DeliversTheRedirectWithTokenAndVerifierToTheUrlListener) {
  ScriptedWebPopup popup;
  const std::string back = "http://127.0.0.1:8765/cb";
  popup.script({"https://api.example.net/oauth/authorize?x=1", back + "?oauth_verifier=v77&oauth_token=t42",
                "https://never.example.net/"});
  std::vector<std::string> seen;
  popup.show("https://api.example.net/oauth/authenticate?oauth_token=t42", [&](const UrlRequestEvent& e) {
    seen.push_back(e.url);
    return e.url.find(back) == std::string::npos;  // the microblog client's rule: decline the callback
  });
  // show itself calls nothing; the addresses are delivered when the main queue is drained.
  EXPECT_TRUE(seen.empty());
  MainQueue::drain();
  // The address passed to show comes first, then the two scripted ones. The third scripted address
  // must not appear, as the callback before it was declined.
  ASSERT_EQ(seen.size(), 3u);  // stops at the declined address
  EXPECT_NE(seen[2].find("oauth_token=t42"), std::string::npos);
  EXPECT_NE(seen[2].find("oauth_verifier=v77"), std::string::npos);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(popup.declined, std::vector<std::string>{seen[2]});
}

TEST(BrowserWebPopup, RedirectsToTheLoopbackListenerReachTheUrlListener) {
  BrowserWebPopup popup;
  std::string back = popup.redirectAddress();
  ASSERT_EQ(back.rfind("http://127.0.0.1:", 0), 0u);
  // The address goes to the provider before the popup opens, so asking again must not move the
  // listener to another port.
  EXPECT_EQ(popup.redirectAddress(), back);  // the same while the sign-in waits

  std::vector<std::string> opened;
  popup.setOpener(fakeBrowser(&opened, {back + "favicon.ico", back + "step?state=1",
                                        back + "cb?oauth_token=t42&oauth_verifier=v77"}));
  std::vector<std::string> seen;
  popup.show("https://api.example.net/oauth/authenticate?oauth_token=t42", [&](const UrlRequestEvent& e) {
    seen.push_back(e.url);
    // True for any address that does not begin with the callback, so the step in between keeps the
    // popup open and only the callback closes it.
    return e.url.find(back + "cb") != 0;
  });
  ASSERT_TRUE(pumpFramesUntil([&] { return !popup.isOpen(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"https://api.example.net/oauth/authenticate?oauth_token=t42"});
  // Three requests reach the listener, but favicon.ico is something browsers fetch by themselves
  // and must not be reported as a redirect.
  EXPECT_EQ(seen, (std::vector<std::string>{"https://api.example.net/oauth/authenticate?oauth_token=t42",
                                            back + "step?state=1",
                                            back + "cb?oauth_token=t42&oauth_verifier=v77"}));
}

TEST(BrowserWebPopup, DeclinedOrBrokenAddressesNeverReachTheBrowser) {
  BrowserWebPopup popup;
  std::vector<std::string> opened;
  popup.setOpener(fakeBrowser(&opened, {}));
  std::vector<UrlRequestEvent> seen;
  // Makes listeners that record the event and give a fixed answer. The answer is captured by
  // value, because the parameter is gone once keep returns.
  auto keep = [&](bool answer) {
    return [&seen, answer](const UrlRequestEvent& e) {
      seen.push_back(e);
      return answer;
    };
  };
  // Declining the very first address closes the popup at once, without a drain, and counts as a
  // decision and not as an error: its code stays 0.
  popup.show("https://example.net/", keep(false));
  EXPECT_FALSE(popup.isOpen());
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
  // The first event is the address offered to the listener, the second the failed load after the
  // opener returned false.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1].errorCode, 0);
  EXPECT_FALSE(popup.isOpen());
}

TEST(BrowserWebPopup, LocalPagesOpenFromTheResourceFolder) {
  char tmpl[] = "/tmp/brindosa-popup-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::filesystem::create_directories(dir + "/applipromotion");
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the popup looks for it.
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
  ASSERT_EQ(opened.size(), 1u);
  // The listener and the browser must be given the same address, with the space of the file name
  // already encoded as %20.
  EXPECT_EQ(opened[0], seen.at(0));
  EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
  EXPECT_NE(opened[0].find("/applipromotion/android%20page.html"), std::string::npos);
  EXPECT_TRUE(popup.isOpen());
  Folders::setResource("");
  std::filesystem::remove_all(dir);
}

// Any local program can reach the listener. Connections that never finish a request must neither
// keep the browser's real redirect out nor live on; once the sign-in is over nothing listens.
TEST(BrowserWebPopup, SlowLocalConnectionsNeitherJamTheListenerNorOutliveTheSignIn) {
  for (int slow : {14, 40}) {
    SCOPED_TRACE(slow);
    BrowserWebPopup popup;
    // Only claims that a browser was started. The redirect is sent by hand further down, once the
    // slow connections are in place.
    popup.setOpener([](const std::string&, std::function<void(int)>) { return true; });
    const std::string back = popup.redirectAddress();
    // stoi stops at the slash behind the port, so "5000/" gives 5000.
    const int port = std::stoi(back.substr(std::string("http://127.0.0.1:").size()));
    std::vector<std::string> seen;
    popup.show("https://api.example.net/oauth/authenticate?oauth_token=t42", [&](const UrlRequestEvent& e) {
      seen.push_back(e.url);
      return e.url.rfind(back + "cb", 0) != 0;
    });

    // With 4000 ms between bytes each connection sends one byte and then stays silent for longer
    // than the redirect may take.
    SlowClients jam(port, slow, 4000);
    for (int fd : jam.fds()) ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all taken before the browser comes

    const auto sent = std::chrono::steady_clock::now();
    std::thread browser([&] {
      httplib::Client client("127.0.0.1", port);
      // Far longer than the test waits, so a client that gives up early cannot be mistaken for a
      // slow listener.
      client.set_read_timeout(150, 0);
      client.Get("/cb?oauth_token=t42&oauth_verifier=v77");
    });
    const bool arrived = pumpFramesUntil([&] { return !popup.isOpen(); }, 10000);
    const auto keptOut =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
            .count();
    std::printf("%d slow connections kept the real redirect out for %lld ms\n", slow,
                static_cast<long long>(keptOut));
    EXPECT_TRUE(arrived);
    // Measured from just before the browser thread starts until the popup has closed, so it
    // includes the connection, the request and the frames that deliver it.
    EXPECT_LT(keptOut, 1000);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), back + "cb?oauth_token=t42&oauth_verifier=v77");

    // The sign-in is over: nothing listens there any more, and the slow ones were let go.
    EXPECT_EQ(connectTo(port), -1);
    for (int fd : jam.fds()) EXPECT_TRUE(closedByPeer(fd, 100));
    // A thread that is still joinable when it is destroyed ends the program, so this must come
    // before the end of the round.
    browser.join();
  }
}

// While a sign-in waits, a connection that says nothing is closed within a few seconds.
TEST(BrowserWebPopup, IdleConnectionsAreClosedWithinAFewSeconds) {
  BrowserWebPopup popup;
  const std::string back = popup.redirectAddress();
  const int port = std::stoi(back.substr(std::string("http://127.0.0.1:").size()));
  // A byte every second keeps the connections from ever being silent for long. If each byte
  // renewed the time allowed, they would stay open and the check below would fail.
  SlowClients jam(port, 3, 1000);
  const auto start = std::chrono::steady_clock::now();
  // The waits come one after another, but the connections were opened together, so the total is
  // held to one limit. A failed connect gives -1, which poll ignores, so it fails here too.
  for (int fd : jam.fds()) EXPECT_TRUE(closedByPeer(fd, 5000));
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(took, 4500);
}

// Whatever a local program sends gets an answer and the connection closed; only a GET's target
// reaches the handler.
TEST(RedirectListener, AnswersEveryRequestAndHandsOnOnlyGetTargets) {
  std::mutex m;
  std::vector<std::string> targets;
  RedirectListener listener;
  ASSERT_TRUE(listener.start(
      [&](const std::string& target) {
        // The test's thread is busy sending and receiving without pumping frames, so this runs on
        // another thread and needs the lock.
        std::lock_guard<std::mutex> lock(m);
        targets.push_back(target);
      },
      "<p>done</p>"));
  struct Case {
    std::string request;
    const char* statusLine;
  } cases[] = {
      {"GET /cb?oauth_token=t&oauth_verifier=v HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK"},
      {"GET /favicon.ico HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
      {"POST /cb?oauth_token=t HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
      {"GET http://elsewhere/ HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"hello\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /" + std::string(RedirectListener::kMaxHeadBytes, 'a'),
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET /second HTTP/1.0\n\n", "HTTP/1.1 200 OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statusLine);
    int fd = connectTo(listener.port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(c.request.size()));
    // Ends a recv after 3 seconds without data, so a listener that does not answer fails the test
    // and does not hang it.
    timeval limit{3, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string got;
    char buffer[512];
    // Reads until the listener closes the connection, since the answer may arrive in several
    // pieces.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
      got.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    EXPECT_EQ(got.substr(0, got.find("\r\n")), c.statusLine);
  }
  // Must come before targets is read, because that happens without the lock and no handler may
  // still be adding to it.
  listener.stop();
  EXPECT_EQ(targets, (std::vector<std::string>{"/cb?oauth_token=t&oauth_verifier=v", "/second"}));
}
