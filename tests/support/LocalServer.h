#pragma once
// A cpp-httplib server on 127.0.0.1 for network tests, and a frame pump that waits in real time.
// Register routes on `server`, then start(); the destructor stops it.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/Frame.h"

namespace testsupport {

class LocalServer {
 public:
  httplib::Server server;

  void start() {
    // One request per connection, so that stopping never waits for an idle kept-alive client.
    server.set_keep_alive_max_count(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::thread thread_;
  int port_ = 0;
};

// Runs frames (which deliver net completions) until `done` holds or `limitMs` of real time pass.
inline bool pumpFramesUntil(const std::function<bool()>& done, int limitMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::Frame::run(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testsupport
