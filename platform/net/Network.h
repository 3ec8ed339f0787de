#pragma once
// Web requests and downloads through libcurl on one worker thread. Every completion comes back
// as one Event on the main thread (inside the frame's main-queue phase). Call these on the main
// thread. Closing the application ("applicationExit") cancels whatever is still running.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/folders/Folders.h"

namespace platform::network {

constexpr int kDefaultTimeoutMs = 15000;
// The most an answer's body may bring unless the request says otherwise.
constexpr uint64_t kDefaultMaxBytes = 1024 * 1024;

struct Params {
  std::map<std::string, std::string> headers;
  std::string body;
  int timeoutMs = kDefaultTimeoutMs;  // the whole request, connection included; <= 0 means the default
  // The most the answer's body may bring, in memory or on disk. A longer answer (announced or
  // not) is broken off there and reported as an error; 0 means the default.
  uint64_t maxBytes = kDefaultMaxBytes;
};

struct Response {
  std::string text;       // the answer's body (empty for a download)
  std::string filename;   // download only: the name the file was saved under; empty when no file was kept
  std::string directory;  // download only: the folder it is in
};

struct Event {
  uint64_t requestId = 0;
  bool isError = false;  // no answer: refused, unreachable, timed out, broken off, bad request
  int status = -1;       // the HTTP status when an answer came, else -1
  Response response;
  std::string errorMessage;  // what went wrong, for logs; never holds headers or bodies
};

using Listener = std::function<void(const Event&)>;

// method: "GET", "POST", "PUT", "DELETE", "HEAD", ... Only http and https addresses are accepted.
// TLS peers and host names are verified. Redirects (at most 5, to http or https) are followed for
// GET and HEAD without a body, and the headers given here go only to the scheme, host and port of
// `url`; any other request gets the redirect itself as its answer. Returns the request's id.
uint64_t request(const std::string& url, const std::string& method, Listener listener, Params params = {});

// Like request, but the answer's body is saved as `filename` in `folder`. It is written under a
// temporary name and renamed only when the transfer completed with a 2xx status, so the name
// never holds half a file and a failed download leaves an older file of that name as it was.
// `filename` must be a plain file name (no folders).
uint64_t download(const std::string& url, const std::string& method, Listener listener, Params params,
                  const std::string& filename, Folder folder = Folder::Documents);

// Stops a running request; its listener is not called. False when it had already completed.
bool cancel(uint64_t requestId);
// Cancels every running request, drops their completions and stops the worker thread.
// The application-exit event calls it; a later request starts the worker again.
void cancelAll();
// Requests whose listener has not run yet.
size_t pendingCount();

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986).
std::string urlEncode(std::string_view text);

}  // namespace platform::network
