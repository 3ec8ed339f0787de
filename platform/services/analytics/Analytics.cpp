/*
 * Keeps one analytics service for the run and, on the desktop, appends each event as a JSON line
 * stamped with the UTC time. The service is created by the first analytics() call that finds none
 * installed, and it drops events until init has been given a non-empty key.
 */
#include "platform/services/analytics/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/folders/Folders.h"
#include "platform/util/Json.h"

namespace platform {
namespace {
std::string utcNowWithMs() {
  auto now = std::chrono::system_clock::now();
  // Seconds and milliseconds come from one clock reading, so they cannot disagree: 61005 ms gives
  // second 61 and, zero-padded, ".005Z".
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  time_t s = time_t(ms / 1000);
  std::tm tm{};
  gmtime_r(&s, &tm);
  char buf[40];
  size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", int(ms % 1000));
  return buf;
}

std::shared_ptr<Analytics>& installed() {
  static std::shared_ptr<Analytics> s;
  return s;
}
}  // namespace

void DesktopAnalytics::init(const std::string& apiKey) {
  started_ = true;
  quiet_ = apiKey.empty();
}

void DesktopAnalytics::logEvent(const std::string& name) {
  if (!started_ || quiet_) return;
  std::string line = json::encode({{"time", utcNowWithMs()}, {"name", name}}) + "\n";
  std::string path = Folders::pathFor(Folder::Documents, kFileName);
  // One append-mode write per line, so that lines never interleave.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // An event whose file cannot be opened is dropped silently.
  if (fd < 0) return;
  ssize_t n;
  do n = ::write(fd, line.data(), line.size());
  while (n < 0 && errno == EINTR);
  ::close(fd);
}

Analytics& analytics() {
  auto& s = installed();
  if (!s) s = std::make_shared<DesktopAnalytics>();
  return *s;
}

// References from analytics() do not own the service, so fetch a new one after this call.
void installAnalytics(std::shared_ptr<Analytics> service) {
  installed() = std::move(service);
}

}  // namespace platform
