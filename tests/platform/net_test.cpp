#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/core/Frame.h"
#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/net/Network.h"
#include "platform/services/oauth/OAuthClient.h"
#include "platform/services/rest/RestClient.h"
#include "platform/testing/Harness.h"

namespace fs = std::filesystem;
using namespace platform;
using Ms = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Runs frames until `done` holds or `limitMs` of real time have passed.
bool pumpUntil(const std::function<bool()>& done, int limitMs = 5000) {
  // The condition is tested before the clock, so one that already holds returns true without
  // running a frame.
  auto end = SteadyClock::now() + Ms(limitMs);
  while (!done()) {
    if (SteadyClock::now() > end) return false;
    // Listeners are called from inside a frame on this thread; sleeping alone would never let an
    // event arrive.
    Frame::run(0);
    std::this_thread::sleep_for(Ms(2));
  }
  return true;
}

// A port on which nothing listens.
int closedPort() {
  // The socket is bound but never told to listen, and it is closed before the port is used, so a
  // connection to that port is refused.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  // The address was bound with port 0, which lets the system pick a free port; this call reads
  // back which one it picked.
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// A test adds its routes to server_ first and calls start() after that, since the server's threads
// read the routes while they serve. A test that needs no plain server may leave start() out;
// TearDown copes with both.
class Net : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/brindosa-net-XXXXXX";
    root_ = mkdtemp(tmpl);
    Folders::setRoot(root_.string());
    // A handler that holds its answer back until the test lets go (or 5 s pass).
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The wait gives up m_ while it blocks, so the test can take the lock to set released_, and
      // it checks released_ again on each wake, so a stray wake does not answer early.
      std::unique_lock<std::mutex> lock(m_);
      cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
  }
  void start() {
    // Binding happens here rather than on the thread, so port_ is known before url() is used;
    // connections are then served on the thread.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(Ms(1));
  }
  void TearDown() override {
    {
      // The held handler has to be let go first: stop() and join() would otherwise wait for it, up
      // to its 5 seconds.
      std::lock_guard<std::mutex> lock(m_);
      released_ = true;
    }
    cv_.notify_all();
    network::cancelAll();
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
    // Events still queued hold references to locals of a test body that has already returned, so
    // they are dropped and must not run in a later test's frame.
    MainQueue::clear();
    Folders::setRoot("");
    fs::remove_all(root_);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Starts a request and waits for its one event.
  std::optional<network::Event> fetch(const std::string& u, const std::string& method, network::Params p = {},
                                      int waitMs = 5000) {
    // An empty result means that no event came within waitMs, which is different from an event
    // with isError set; callers assert has_value() before they look inside.
    std::optional<network::Event> got;
    network::request(
        u, method, [&](const network::Event& e) { got = e; }, std::move(p));
    pumpUntil([&] { return got.has_value(); }, waitMs);
    return got;
  }

  // Lists whatever lies in the folder, temporary files included, so an empty list also proves that
  // no partial download was left behind.
  std::vector<std::string> documentsFiles() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(Folders::documents()))
      names.push_back(e.path().filename().string());
    return names;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  fs::path root_;
  std::mutex m_;
  std::condition_variable cv_;
  // Guarded by m_. Once true it stays true for the rest of the test, so later requests for /slow
  // are answered at once.
  bool released_ = false;
};

}  // namespace

TEST_F(Net, GetAndPostArriveAsSent) {
  // The handlers run on the server's threads, so their copies of the requests are written under
  // this lock and read under it again below.
  std::mutex seenMutex;
  httplib::Request seenGet, seenPost;
  server_.Get("/time", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(seenMutex);
    seenGet = req;
    res.set_content(R"({"year":2026,"month":12,"day":27})", "application/json");
  });
  server_.Post("/json/1.1/registerDevice", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(seenMutex);
    seenPost = req;
    res.set_content("ok", "text/plain");
  });
  start();

  // The braces fill Params in order: headers, body, then a time-out of 2000 ms.
  auto get = fetch(url("/time?locale=en&type=small"), "GET", {{{"X-Probe", "42"}}, "", 2000});
  ASSERT_TRUE(get.has_value());
  EXPECT_FALSE(get->isError);
  EXPECT_EQ(get->status, 200);
  EXPECT_EQ(get->response.text, R"({"year":2026,"month":12,"day":27})");

  const std::string body =
      R"({"request":{"application":"A1","device_id":"tok","language":"en","device_type":1}})";
  network::Params post;
  post.headers = {{"Content-Type", "application/json"}, {"Accept-Language", "en-US"}};
  post.body = body;
  auto posted = fetch(url("/json/1.1/registerDevice"), "POST", post);
  ASSERT_TRUE(posted.has_value());
  EXPECT_EQ(posted->status, 200);
  EXPECT_EQ(posted->response.text, "ok");

  std::lock_guard<std::mutex> lock(seenMutex);
  EXPECT_EQ(seenGet.method, "GET");
  EXPECT_EQ(seenGet.get_param_value("locale"), "en");
  EXPECT_EQ(seenGet.get_param_value("type"), "small");
  EXPECT_EQ(seenGet.get_header_value("X-Probe"), "42");
  EXPECT_TRUE(seenGet.body.empty());
  EXPECT_EQ(seenPost.method, "POST");
  EXPECT_EQ(seenPost.get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(seenPost.get_header_value("Accept-Language"), "en-US");
  EXPECT_EQ(seenPost.body, body);
}

TEST_F(Net, HttpErrorStatusesArriveAsStatusesNotErrors) {
  // The digits in the path become both the status and the end of the body: /status/404 answers 404
  // with "body of 404".
  server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content("body of " + std::string(req.matches[1]), "text/plain");
  });
  start();
  for (int status : {200, 404, 503}) {
    auto e = fetch(url("/status/" + std::to_string(status)), "GET");
    ASSERT_TRUE(e.has_value()) << status;
    // isError stands for a transfer that brought no usable answer. A 503 did bring one, so its
    // status and body are passed on like those of a 200.
    EXPECT_FALSE(e->isError) << status;
    EXPECT_EQ(e->status, status);
    EXPECT_EQ(e->response.text, "body of " + std::to_string(status));
  }
}

TEST_F(Net, NoAnswerIsAnErrorWithinItsTimeOut) {
  start();
  struct Case {
    const char* name;
    std::string address;
    int timeoutMs;
  } cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 3000},
      {"timed out", url("/slow"), 300},
      {"not http", "file:///etc/passwd", 300},
  };
  for (const auto& c : cases) {
    auto began = SteadyClock::now();
    // The wait is longer than the limit checked below, so a late event is reported as late and not
    // as missing: with a time-out of 300 ms it waits up to 3300 ms but accepts less than 1300.
    auto e = fetch(c.address, "GET", {{}, "", c.timeoutMs}, c.timeoutMs + 3000);
    auto took = std::chrono::duration_cast<Ms>(SteadyClock::now() - began).count();
    ASSERT_TRUE(e.has_value()) << c.name;
    EXPECT_TRUE(e->isError) << c.name;
    EXPECT_EQ(e->status, -1) << c.name;
    EXPECT_TRUE(e->response.text.empty()) << c.name;
    EXPECT_LT(took, c.timeoutMs + 1000) << c.name;
  }
}

TEST_F(Net, DownloadKeepsOnlyWholeFiles) {
  const std::string whole(4000, 'p');
  server_.Get("/whole.png",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(whole, "image/png"); });
  // Promises 4000 bytes, sends half, then drops the connection.
  server_.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(4000, "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
      // The first call, at offset 0, sends 2000 bytes; the next comes with offset 2000 and returns
      // false, which ends the connection with half the promised length unsent.
      if (offset >= 2000) return false;
      std::string half(2000, 'h');
      sink.write(half.data(), half.size());
      return true;
    });
  });
  server_.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<html>not here</html>", "text/html");
  });
  start();

  struct Case {
    const char* path;
    const char* oldContent;  // a file of that name from an earlier run, or null
    bool isError;
    int status;
    std::string expected;  // what the file holds afterwards; empty: no file
  } cases[] = {
      {"/whole.png", nullptr, false, 200, whole}, {"/whole.png", "old", false, 200, whole},
      {"/broken.png", nullptr, true, -1, ""},     {"/broken.png", "old", true, -1, "old"},
      {"/missing.png", nullptr, false, 404, ""},
  };
  // The rows with "old" show that an existing file is replaced after a complete success and
  // otherwise keeps its content: /whole.png overwrites it, /broken.png leaves "old" in place.
  for (const auto& c : cases) {
    fs::path target = fs::path(Folders::caches()) / "100.png";
    fs::remove(target);
    if (c.oldContent) std::ofstream(target) << c.oldContent;
    std::optional<network::Event> got;
    network::download(
        url(c.path), "GET", [&](const network::Event& e) { got = e; }, {}, "100.png", Folder::Caches);
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); })) << c.path;
    EXPECT_EQ(got->isError, c.isError) << c.path;
    EXPECT_EQ(got->status, c.status) << c.path;
    // A 404 is no error here, yet its body must not be saved as if it were the file, so the
    // filename stays empty.
    bool kept = c.status >= 200 && c.status < 300;
    EXPECT_EQ(got->response.filename, kept ? "100.png" : "") << c.path;
    if (c.expected.empty()) {
      EXPECT_FALSE(fs::exists(target)) << c.path;
    } else {
      std::ifstream in(target, std::ios::binary);
      std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(content, c.expected) << c.path;
    }
    // No temporary file is left beside it.
    size_t files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(Folders::caches())) ++files;
    // After a broken download over "old" just that one file remains; a second would be a leftover
    // partial.
    EXPECT_EQ(files, c.expected.empty() ? 0u : 1u) << c.path;
  }
}

TEST_F(Net, DownloadNameCannotLeaveItsFolder) {
  server_.Get("/x.png",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "image/png"); });
  start();
  std::optional<network::Event> got;
  network::download(
      url("/x.png"), "GET", [&](const network::Event& e) { got = e; }, {}, "../x.png", Folder::Caches);
  // A refused name is reported through the listener like any other failure, so a caller needs no
  // second way to learn of it.
  ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
  EXPECT_TRUE(got->isError);
  EXPECT_FALSE(fs::exists(root_ / "x.png"));
}

TEST_F(Net, CompletionRunsOnTheMainThreadInsideTheHarnessAdvance) {
  server_.Get("/hello",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  start();
  platform::testing::Harness harness;
  // Atomic so that reading it stays well defined even if the listener were wrongly called on a
  // worker thread.
  std::atomic<bool> called{false};
  std::thread::id ranOn;
  network::request(url("/hello"), "GET", [&](const network::Event&) {
    ranOn = std::this_thread::get_id();
    called = true;
  });
  // Wait, without running frames, until the worker has handed the completion over.
  auto end = SteadyClock::now() + Ms(5000);
  while (MainQueue::pending() == 0 && SteadyClock::now() < end) std::this_thread::sleep_for(Ms(2));
  ASSERT_GT(MainQueue::pending(), 0u);
  // The completion is already queued at this point, so a false here shows that the worker hands it
  // over and does not call the listener itself.
  EXPECT_FALSE(called);
  harness.advance(16);
  EXPECT_TRUE(called);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Net, ExitAndCancelStopRunningRequestsQuietly) {
  start();
  int calls = 0;
  uint64_t single = network::request(url("/slow"), "GET", [&](const network::Event&) { ++calls; });
  network::request(url("/slow"), "GET", [&](const network::Event&) { ++calls; });
  network::download(
      url("/slow"), "GET", [&](const network::Event&) { ++calls; }, {}, "late.png");
  EXPECT_TRUE(network::cancel(single));
  // A cancelled id is forgotten at once, so cancelling it again finds nothing and returns false.
  EXPECT_FALSE(network::cancel(single));
  // The condition never holds, so this is a pause of 100 ms that keeps running frames.
  pumpUntil([] { return false; }, 100);  // let the transfers start

  auto began = SteadyClock::now();
  AppEvents::emit("applicationExit");
  auto took = std::chrono::duration_cast<Ms>(SteadyClock::now() - began).count();
  // The handlers may hold their answers for 5 seconds, so finishing within one second shows that
  // the exit breaks the transfers off and does not wait for them.
  EXPECT_LT(took, 1000);
  EXPECT_EQ(network::pendingCount(), 0u);
  // Frames run once more to give any event that slipped into the queue its chance; the count must
  // still be 0.
  pumpUntil([] { return false; }, 100);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(documentsFiles().empty());  // the download's temporary file is gone

  // The net works again afterwards.
  {
    std::lock_guard<std::mutex> lock(m_);
    released_ = true;
  }
  cv_.notify_all();
  auto e = fetch(url("/slow"), "GET");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->response.text, "late");
}

namespace {
// Writes a self-signed certificate for 127.0.0.1 and its key; no authority the system trusts signed it.
bool writeSelfSignedCertificate(const fs::path& certPath, const fs::path& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return false;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from now for 3600 seconds, so the dates cannot be what makes the client refuse it.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Naming the subject as issuer and signing with the certificate's own key is what makes it
  // self-signed.
  X509_set_issuer_name(cert, name);
  bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
  FILE* c = std::fopen(certPath.c_str(), "w");
  FILE* k = std::fopen(keyPath.c_str(), "w");
  // The chain stops at the first failure, but the files are closed and both objects freed below
  // either way. X509_set_pubkey leaves the caller its own reference to the key, so the key is
  // freed separately.
  ok = ok && c && k && PEM_write_X509(c, cert) == 1 &&
       PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}
}  // namespace

TEST_F(Net, UntrustedTlsPeerIsRefused) {
  fs::path cert = root_ / "cert.pem", key = root_ / "key.pem";
  ASSERT_TRUE(writeSelfSignedCertificate(cert, key));
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  std::atomic<int> answered{0};
  tls.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
    ++answered;
    res.set_content("should not be read", "text/plain");
  });
  int port = tls.bind_to_any_port("127.0.0.1");
  // Stopped and joined however the test ends, so that a failed assertion is reported as one.
  struct Serving {
    httplib::Server& server;
    std::thread thread;
    // serving is declared after tls and therefore destroyed before it, so the thread is joined
    // while the server it runs still exists.
    ~Serving() {
      network::cancelAll();
      server.stop();
      if (thread.joinable()) thread.join();
    }
  } serving{tls, std::thread([&] { tls.listen_after_bind(); })};
  while (!tls.is_running()) std::this_thread::sleep_for(Ms(1));

  auto e = fetch("https://127.0.0.1:" + std::to_string(port) + "/secret", "GET", {{}, "", 3000}, 15000);
  ASSERT_TRUE(e.has_value());
  EXPECT_TRUE(e->isError);
  EXPECT_TRUE(e->response.text.empty());
  // Zero means that the client broke off during the handshake, before it sent the request; an
  // error raised only after reading the answer would leave 1 here.
  EXPECT_EQ(answered, 0);
}

TEST_F(Net, AnswersBeyondTheirCapStopThereWithAnError) {
  // Sends until the client goes away.
  server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
    // A chunked answer announces no length, so the client has to count what arrives. With blocks
    // of 64 KiB the cap of 256 KiB is full after four, and the fifth goes past it.
    res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
      static const std::string block(64 * 1024, 'x');
      // The write fails once the client has closed the connection, and returning that false ends
      // the otherwise endless answer.
      return sink.write(block.data(), block.size());
    });
  });
  // Announces its length up front.
  server_.Get("/announced", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(300 * 1024, 'y'), "text/plain");
  });
  start();
  // The cap is inclusive: 300 KiB passes with a cap of 300 KiB and fails with 256 KiB. Requests
  // and downloads obey the same limit.
  struct Case {
    const char* path;
    uint64_t cap;
    bool download;
    bool ok;
  } cases[] = {
      {"/endless", 256 * 1024, false, false},   {"/endless", 256 * 1024, true, false},
      {"/announced", 256 * 1024, false, false}, {"/announced", 256 * 1024, true, false},
      {"/announced", 300 * 1024, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.download ? " download" : " request") + " cap " +
                 std::to_string(c.cap));
    network::Params p;
    p.maxBytes = c.cap;
    std::optional<network::Event> got;
    auto listener = [&](const network::Event& e) { got = e; };
    if (c.download)
      network::download(url(c.path), "GET", listener, p, "big.bin");
    else
      network::request(url(c.path), "GET", listener, p);
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->isError, !c.ok);
    if (!c.ok) {
      // The message gives the cap in bytes, 262144 for 256 KiB, so a log shows which limit was
      // hit.
      EXPECT_NE(got->errorMessage.find("larger than " + std::to_string(c.cap) + " bytes"), std::string::npos)
          << got->errorMessage;
      EXPECT_TRUE(got->response.text.empty());
      EXPECT_TRUE(documentsFiles().empty());  // not even a partial file
    } else {
      EXPECT_EQ(got->response.text.size(), c.cap);
    }
  }
}

TEST_F(Net, RedirectToAFileAddressIsAnError) {
  server_.Get("/tofile", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  start();
  // The first address is plain http, so the scheme has to be checked for the redirect's target as
  // well as for the address the caller gave.
  auto e = fetch(url("/tofile"), "GET");
  ASSERT_TRUE(e.has_value());
  EXPECT_TRUE(e->isError);
  EXPECT_TRUE(e->response.text.empty());
}

namespace {

// What a second server, on another port of 127.0.0.1, received after the first one sent a request
// its way: each request's method, path and the credential headers it carried.
struct OtherHost {
  struct Seen {
    std::string method, path, credentials;
  };
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex m;
  std::vector<Seen> seen;

  OtherHost() {
    auto note = [this](const httplib::Request& req, httplib::Response& res) {
      std::string credentials;
      // A header that is absent adds nothing, so an empty string means that none of the five names
      // arrived.
      for (const char* name :
           {"X-Parse-Application-Id", "X-Parse-REST-API-Key", "Authorization", "Cookie", "X-Session-Key"})
        if (req.has_header(name)) credentials += std::string(name) + "=" + req.get_header_value(name) + " ";
      {
        std::lock_guard<std::mutex> lock(m);
        seen.push_back({req.method, req.path, credentials});
      }
      res.set_content(R"({"results":[]})", "application/json");
    };
    server.Get(".*", note);
    server.Post(".*", note);
    // Each connection closes after one answer, so stopping the server does not have to wait for an
    // idle one.
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(Ms(1));
  }
  ~OtherHost() {
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Returns a copy made under the lock, so a test can go through it while the server's thread may
  // still add entries.
  std::vector<Seen> received() {
    std::lock_guard<std::mutex> lock(m);
    return seen;
  }
  void forget() {
    std::lock_guard<std::mutex> lock(m);
    seen.clear();
  }
};

std::string describe(const std::vector<OtherHost::Seen>& seen) {
  std::string out;
  for (const auto& s : seen) out += s.method + " " + s.path + " [" + s.credentials + "] ";
  return out.empty() ? "nothing" : out;
}

}  // namespace

// Keys and tokens stay with the host they were meant for, and a request that sends something is
// never turned into a GET somewhere else that then looks like its success.
TEST_F(Net, RedirectsToAnotherHostCarryNoCredentialAndNoPostIsTurnedIntoAGet) {
  // The routes below keep references to this object, so it has to outlive the last request sent to
  // them.
  OtherHost other;
  for (const char* path : {"/302", "/307", "/301", "/303", "/308"}) {
    // Skipping the slash turns "/302" into 302. The handlers capture the code by value because it
    // ends with this round of the loop.
    const int code = std::stoi(path + 1);
    server_.Get(path, [&other, code](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(other.url("/landing"), code);
    });
    server_.Post(path, [&other, code](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(other.url("/landing"), code);
    });
  }
  server_.Get("/here",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/inside", 302); });
  server_.Get("/inside", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("X-Session-Key"), "text/plain");
  });
  server_.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
  // Built by hand because this redirect needs a body of its own, which must not end up in the
  // downloaded file.
  server_.Get("/moved.json", [&other](const httplib::Request&, httplib::Response& res) {
    res.set_content("a body of the redirect that is not the file", "text/plain");
    res.set_header("Location", other.url("/landing.json"));
    res.status = 302;
  });
  start();

  // X-Session-Key is a custom name, so a client that dropped just the well-known credential
  // headers would not pass.
  const std::map<std::string, std::string> credentials = {{"X-Parse-Application-Id", "app-id-0123456789"},
                                                          {"X-Parse-REST-API-Key", "rest-key-0123456789"},
                                                          {"Authorization", "Bearer token-0123456789"},
                                                          {"Cookie", "session=0123456789"},
                                                          {"X-Session-Key", "session-key-0123456789"}};
  struct Case {
    const char* method;
    const char* path;
    bool reachesOther;  // a GET goes on without its headers; anything else stops at the redirect
  } cases[] = {
      {"GET", "/302", true},   {"GET", "/307", true},   {"GET", "/301", true},   {"GET", "/308", true},
      {"POST", "/302", false}, {"POST", "/307", false}, {"POST", "/303", false}, {"POST", "/308", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    // Without this the entries of earlier cases would add up and the expected count of one would
    // fail from the second GET on.
    other.forget();
    network::Params p;
    p.headers = credentials;
    if (std::string(c.method) == "POST") p.body = "status=hello";
    auto e = fetch(url(c.path), c.method, p);
    ASSERT_TRUE(e.has_value());
    const auto seen = other.received();
    std::printf("%s %s: the other host received %s\n", c.method, c.path, describe(seen).c_str());
    // A POST stopped at its redirect is no transfer error: the caller gets the 3xx status and
    // decides what it means.
    ASSERT_FALSE(e->isError) << e->errorMessage;
    if (c.reachesOther) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].method, "GET");
      EXPECT_EQ(seen[0].credentials, "");
      EXPECT_EQ(e->status, 200);
    } else {
      EXPECT_TRUE(seen.empty()) << describe(seen);
      EXPECT_EQ(e->status, std::stoi(c.path + 1));  // the redirect is the answer
    }
  }

  // Within one host the headers go along.
  network::Params p;
  p.headers = credentials;
  // /here redirects to /inside, which sends back the X-Session-Key it received, so the text shows
  // that the header survived the redirect.
  auto same = fetch(url("/here"), "GET", p);
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(same->status, 200);
  EXPECT_EQ(same->response.text, "session-key-0123456789");
  // And an endless chain ends.
  auto loop = fetch(url("/loop"), "GET");
  ASSERT_TRUE(loop.has_value());
  // fetch waits 5 seconds at most, so the chain has to be given up within that time and reported
  // as an error.
  EXPECT_TRUE(loop->isError);

  // A download keeps only what the last host sent.
  std::optional<network::Event> saved;
  network::download(
      url("/moved.json"), "GET", [&](const network::Event& e) { saved = e; }, p, "moved.json");
  ASSERT_TRUE(pumpUntil([&] { return saved.has_value(); }));
  EXPECT_EQ(saved->status, 200);
  ASSERT_EQ(saved->response.filename, "moved.json");
  std::ifstream in(Folders::pathFor(Folder::Documents, "moved.json"));
  // The file holds exactly the second host's JSON, with nothing of the redirect's own body before
  // it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"results":[]})");
  EXPECT_EQ(other.received().back().credentials, "");
}

// The same through the two clients that carry keys: the hosted backend's query and a signed status
// update. The other host gets neither key, and the update is not reported as done.
TEST_F(Net, TheBackendKeysAndASignedUpdateStayWithTheirHost) {
  OtherHost other;
  server_.Get("/classes/Switch", [&other](const httplib::Request& req, httplib::Response& res) {
    // target is the path together with its query string, so the redirect leads to the same query
    // on the other host.
    res.set_redirect(other.url(req.target), 302);
  });
  server_.Post("/1.1/statuses/update.json", [&other](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(other.url("/1.1/statuses/update.json"), 302);
  });
  start();

  rest::HttpBackend backend(url(""));
  backend.init("app-id-0123456789", "rest-key-0123456789");
  std::optional<rest::QueryResult> result;
  backend.query("Switch", json::Value::object(), [&](const rest::QueryResult& r) { result = r; });
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
  auto seen = other.received();
  std::printf("backend query: the other host received %s\n", describe(seen).c_str());
  // A query is a GET, so it may follow the redirect, but it must arrive without the two keys given
  // to init().
  for (const auto& s : seen) EXPECT_EQ(s.credentials, "");

  other.forget();
  oauth::HttpOAuthClient client;
  std::optional<oauth::Answer> answer;
  client.makeRequest(url("/1.1/statuses/update.json"), {{"status", "hello"}}, "ck-0123456789",
                     "at-0123456789", "cs-0123456789", "ats-0123456789", "POST",
                     [&](const oauth::Answer& a) { answer = a; });
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  seen = other.received();
  std::printf("status update: the other host received %s; answer status %d\n", describe(seen).c_str(),
              answer->status);
  EXPECT_TRUE(seen.empty());
  // The OAuth client is stricter than the network layer: there a POST answered with 302 has
  // isError false, while here the same answer counts as a failed update.
  EXPECT_TRUE(answer->isError);
  EXPECT_EQ(answer->status, 302);
}

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(network::urlEncode("AZaz09-._~"), "AZaz09-._~");
  // A space becomes %20 and not "+", and a real "+" becomes %2B, so the two cannot be confused
  // when decoded.
  EXPECT_EQ(network::urlEncode(R"({"version":"1.0.1"} &=/+)"),
            "%7B%22version%22%3A%221.0.1%22%7D%20%26%3D%2F%2B");
  // Encoding goes byte by byte with upper-case hex digits, so a two-byte UTF-8 character gives two
  // escapes.
  EXPECT_EQ(network::urlEncode("\xc3\xa9"), "%C3%A9");
}
