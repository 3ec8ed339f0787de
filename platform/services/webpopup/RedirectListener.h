#pragma once
// The loopback listener that takes a sign-in's redirect back from the browser: one thread that
// waits on every connection at once, so no number of connections that never finish their request
// can keep the browser's out, and each connection has a few seconds to send its request line and
// headers before it is closed. GET requests get a short page; their targets go to the handler.
#include <functional>
#include <string>
#include <thread>

namespace platform {

class RedirectListener {
 public:
  // Called on the listener's thread with the target of each GET ("/cb?oauth_token=...").
  using Handler = std::function<void(const std::string& target)>;

  // How long a connection may take to send its whole request head.
  static constexpr int kRequestDeadlineMs = 3000;
  // Connections held at once; a newer one pushes out the oldest.
  static constexpr size_t kMaxConnections = 32;
  // The most a request head may bring.
  static constexpr size_t kMaxHeadBytes = 8192;

  RedirectListener() = default;
  RedirectListener(const RedirectListener&) = delete;
  RedirectListener& operator=(const RedirectListener&) = delete;
  ~RedirectListener() { stop(); }

  // Listens on 127.0.0.1 at a free port; false when that fails. `page` is the HTML every GET gets.
  bool start(Handler handler, std::string page);
  // Closes the port and every connection; returns once the thread has ended.
  void stop();
  int port() const { return port_; }

 private:
  void run();

  Handler handler_;
  std::string page_;
  std::thread thread_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  int port_ = 0;
};

}  // namespace platform
