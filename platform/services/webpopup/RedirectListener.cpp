/*
 * A background thread polls a wake pipe, the listening socket and the open connections, and takes
 * each connection from reading its request head to sending its answer. start() prepares the
 * descriptors on the caller's thread and then launches run(). stop() writes to the pipe, joins the
 * thread and only then closes the shared descriptors, so run() never sees them change. The
 * connection list is local to run() and needs no lock, and the handler runs on that same thread
 * before the page is sent.
 */
#include "platform/services/webpopup/RedirectListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
  int fd = -1;
  Clock::time_point deadline;
  std::string in;
  std::string out;  // the answer, once the request head is in
  size_t sent = 0;
};

std::string answer(int status, const char* reason, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The request line of a complete head: method and target; false when it is not one.
bool requestLine(const std::string& head, std::string& method, std::string& target) {
  // For "GET /cb?x=1 HTTP/1.1" the spaces are at 3 and 11, which gives the method "GET" and the 7
  // characters of "/cb?x=1" as target.
  size_t end = head.find_first_of("\r\n");
  std::string line = head.substr(0, end);
  size_t a = line.find(' ');
  size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
  if (b == std::string::npos) return false;
  method = line.substr(0, a);
  target = line.substr(a + 1, b - a - 1);
  return line.compare(b + 1, 5, "HTTP/") == 0 && !target.empty() && target.front() == '/';
}

}  // namespace

bool RedirectListener::start(Handler handler, std::string page) {
  // A second start() must end the first thread, since assigning to a joinable std::thread
  // terminates the process.
  stop();
  handler_ = std::move(handler);
  page_ = std::move(page);
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // The port stays 0, which lets the kernel pick a free one; getsockname below writes the choice
  // back into addr.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::listen(listenFd_, 64) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      ::pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) {
    stop();
    return false;
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { run(); });
  return true;
}

void RedirectListener::stop() {
  // Must not be reached from the handler, because a thread cannot join itself.
  if (thread_.joinable()) {
    char c = 1;
    while (::write(wakeFds_[1], &c, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  // Also cleans up after a start() that failed halfway: descriptors still at -1 are skipped.
  for (int* fd : {&listenFd_, &wakeFds_[0], &wakeFds_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  port_ = 0;
}

void RedirectListener::run() {
  std::deque<Connection> connections;  // oldest first
  std::vector<pollfd> polled;
  auto closeAt = [&](size_t i) {
    ::close(connections[i].fd);
    connections.erase(connections.begin() + static_cast<long>(i));
  };
  for (;;) {
    const auto now = Clock::now();
    // Walking backwards keeps the indexes still to be visited valid when closeAt erases an entry.
    for (size_t i = connections.size(); i-- > 0;)
      if (connections[i].deadline <= now) closeAt(i);
    int waitMs = 1000;
    for (const auto& c : connections) {
      // The cast rounds down, so one is added: with 0.4 ms left, poll waits 1 ms instead of
      // spinning on 0 until the deadline.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now).count() + 1;
      if (left < waitMs) waitMs = static_cast<int>(left);
    }
    polled.clear();
    polled.push_back({wakeFds_[0], POLLIN, 0});
    polled.push_back({listenFd_, POLLIN, 0});
    // An empty answer means the connection is still being read. Two entries precede these, so
    // connections[i] is polled[i + 2].
    for (const auto& c : connections)
      polled.push_back({c.fd, static_cast<short>(c.out.empty() ? POLLIN : POLLOUT), 0});
    if (::poll(polled.data(), polled.size(), waitMs) < 0 && errno != EINTR) {
      logMessage(LogCategory::Net, "web popup: the redirect listener stopped waiting (errno %d)", errno);
      break;
    }
    if (polled[0].revents) break;

    // Connections first (their entries match the deque as it was polled), newcomers after.
    for (size_t i = connections.size(); i-- > 0;) {
      short revents = polled[i + 2].revents;
      if (!revents) continue;
      Connection& c = connections[i];
      if (c.out.empty()) {
        char buffer[2048];
        ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
          closeAt(i);
          continue;
        }
        c.in.append(buffer, static_cast<size_t>(n));
        size_t headEnd = c.in.find("\r\n\r\n");
        if (headEnd == std::string::npos) headEnd = c.in.find("\n\n");
        if (headEnd == std::string::npos) {
          // Checked after each read of up to 2048 bytes, so an unfinished head can grow to 10240
          // bytes before it is refused.
          if (c.in.size() > kMaxHeadBytes) c.out = answer(431, "Request Header Fields Too Large", "");
          if (c.out.empty()) continue;
        } else {
          std::string method, target;
          if (!requestLine(c.in, method, target)) {
            c.out = answer(400, "Bad Request", "");
          } else if (method != "GET") {
            c.out = answer(405, "Method Not Allowed", "");
          } else if (target == "/favicon.ico") {
            c.out = answer(404, "Not Found", "");
          } else {
            // The answer set next ends the reading phase, so a connection calls the handler at
            // most once.
            if (handler_) handler_(target);
            c.out = answer(200, "OK", page_);
          }
        }
      }
      // Sending starts without waiting for POLLOUT, and a partial send resumes at c.sent.
      // MSG_NOSIGNAL makes a vanished browser an error here instead of a SIGPIPE.
      ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0 || (c.sent += static_cast<size_t>(n)) == c.out.size()) closeAt(i);
    }
    if (polled[1].revents) {
      for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        if (connections.size() >= kMaxConnections) closeAt(0);
        Connection c;
        c.fd = fd;
        c.deadline = Clock::now() + std::chrono::milliseconds(kRequestDeadlineMs);
        connections.push_back(std::move(c));
      }
    }
  }
  for (auto& c : connections) ::close(c.fd);
}

}  // namespace platform
