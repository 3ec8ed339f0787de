#pragma once
// A cpp-httplib server on 127.0.0.1 and an any-free port, run on its own thread for one test,
// and a pump that runs frames until a condition holds (real time, bounded).
#include <httplib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Frame.h"

namespace testsupport {

class LocalHttpServer {
 public:
  httplib::Server server;

  // Call after routes are set.
  void start() {
    server.set_keep_alive_max_count(1);  // one request per connection: stop() never waits on an idle one
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() { stop(); }
  void stop() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int port_ = 0;
  std::thread thread_;
};

// Runs frames (which drain the main queue) until done() holds or limitMs of real time passed.
inline bool pumpUntil(const std::function<bool()>& done, int limitMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::Frame::run(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testsupport
