/*
 * Passes addresses to the desktop through xdg-open, after a check of their form and a rewrite of
 * some mobile app links into web ones. Two lists record what was asked for and what was handed on,
 * and a switch lets openURL do all but the launch.
 */
#include "platform/native/Native.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/Engine.h"

extern char** environ;

namespace platform::native {
namespace {
// Holds each address as requested, refused ones included; handed() holds those that passed the
// check, after rewriting.
std::vector<std::string>& opened() {
  static std::vector<std::string> v;
  return v;
}
std::vector<std::string>& handed() {
  static std::vector<std::string> v;
  return v;
}
bool launching = true;

bool startsWith(const std::string& s, const char* head) {
  return s.rfind(head, 0) == 0;
}

// scheme ":" rest, the scheme a letter followed by letters, digits, "+", "-" or ".".
bool hasScheme(const std::string& url) {
  size_t colon = url.find(':');
  // Something must stand on both sides of the colon, so ":x" and "mailto:" are refused.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // Bytes are read as unsigned, so UTF-8 bytes from 0x80 up pass and only control characters are
  // refused.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}
}  // namespace

std::string desktopAddress(const std::string& url) {
  const size_t mark = url.find("://");
  if (mark == std::string::npos) return url;
  std::string scheme = url.substr(0, mark);
  // Only the scheme is lowered for comparison; the rest keeps its case.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string rest = url.substr(mark + 3);
  if (scheme == "market" && startsWith(rest, "details?")) return "https://play.google.com/store/apps/" + rest;
  if (scheme == "itms-apps" && !rest.empty() && rest[0] != '/') return "https://" + rest;
  // "profile/" is 8 characters long, so "profile/42" leaves "42" and a bare "profile/" falls
  // through unchanged.
  if (scheme == "fb" && startsWith(rest, "profile/") && rest.size() > 8)
    return "https://www.facebook.com/" + rest.substr(8);
  return url;
}

bool openURL(const std::string& url) {
  opened().push_back(url);
  if (!hasScheme(url)) {
    logMessage(LogCategory::System, "openURL: not a URL, not opened: \"%s\"", url.c_str());
    return false;
  }
  const std::string address = desktopAddress(url);
  handed().push_back(address);
  if (!launching) return true;
  std::string prog = "xdg-open";
  // The list must end with a null pointer, and address must outlive the spawn call because argv
  // points into it.
  char* argv[] = {prog.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    logMessage(LogCategory::System, "openURL: xdg-open could not be started");
    return false;
  }
  // Reap the helper when it ends so that no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    // This blocks until the helper ends, hence the separate thread.
    waitpid(pid, &status, 0);
  }).detach();
  // True means the helper started, not that a page opened.
  return true;
}

const std::vector<std::string>& openedURLs() {
  return opened();
}
const std::vector<std::string>& handedURLs() {
  return handed();
}
void clearOpenedURLs() {
  opened().clear();
  handed().clear();
}
void setLaunchingURLs(bool launch) {
  launching = launch;
}

void exit() {
  Engine::requestExit();
}

}  // namespace platform::native
