#include "platform/net/Network.h"

#include <SDL_error.h>
#include <curl/curl.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/system/LateLibrary.h"

namespace platform::network {
namespace {

// libcurl is loaded with the first request, not with the program: it brings some two dozen
// libraries with it (TLS, compression, name lookup), and mapping them would hold up every start
// before its first frame, though most starts ask nothing of the network until later. Without it
// every request fails with the reason.
struct Curl {
  bool loaded = false;
  std::string why;  // when not loaded
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  decltype(&::curl_url) url = nullptr;
  decltype(&::curl_url_cleanup) url_cleanup = nullptr;
  decltype(&::curl_url_get) url_get = nullptr;
  decltype(&::curl_url_set) url_set = nullptr;
};
Curl& net() {
  static Curl l;
  return l;
}
// Main thread: loads it once (and starts it); false when it or one of its functions is not there.
bool loadCurl() {
  static bool tried = false;
  Curl& l = net();
  if (!tried) {
    tried = true;
    LateLibrary lib("libcurl.so.4");
    lib.bind(l.easy_cleanup, "curl_easy_cleanup");
    lib.bind(l.easy_getinfo, "curl_easy_getinfo");
    lib.bind(l.easy_init, "curl_easy_init");
    lib.bind(l.easy_setopt, "curl_easy_setopt");
    lib.bind(l.easy_strerror, "curl_easy_strerror");
    lib.bind(l.free, "curl_free");
    lib.bind(l.global_init, "curl_global_init");
    lib.bind(l.multi_add_handle, "curl_multi_add_handle");
    lib.bind(l.multi_cleanup, "curl_multi_cleanup");
    lib.bind(l.multi_info_read, "curl_multi_info_read");
    lib.bind(l.multi_init, "curl_multi_init");
    lib.bind(l.multi_perform, "curl_multi_perform");
    lib.bind(l.multi_poll, "curl_multi_poll");
    lib.bind(l.multi_remove_handle, "curl_multi_remove_handle");
    lib.bind(l.multi_wakeup, "curl_multi_wakeup");
    lib.bind(l.slist_append, "curl_slist_append");
    lib.bind(l.slist_free_all, "curl_slist_free_all");
    lib.bind(l.url, "curl_url");
    lib.bind(l.url_cleanup, "curl_url_cleanup");
    lib.bind(l.url_get, "curl_url_get");
    lib.bind(l.url_set, "curl_url_set");
    bool ok = lib.check();
    if (ok) ok = l.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    l.loaded = ok;
    if (!ok) l.why = std::string("no network library: ") + SDL_GetError();
  }
  return l.loaded;
}

// One request as the worker sees it. Listeners never live here: they stay on the main thread,
// so that whatever they hold is only ever touched and destroyed there.
struct Job {
  uint64_t id = 0;
  std::string url;
  std::string method;
  Params params;
  bool isDownload = false;
  std::string filename, directory, finalPath, tmpPath;
  std::atomic<bool> cancelled{false};
  // The origin the caller addressed; its headers go only there.
  std::string origin;
  int redirects = 0;
  std::chrono::steady_clock::time_point deadline;

  // Worker only.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  FILE* file = nullptr;
  std::string body;
  uint64_t received = 0;
  bool tooLarge = false;
  bool tooManyRedirects = false;
  bool badRedirect = false;
  // curl writes here for as long as the easy handle exists, so the buffer lives in the job. It
  // starts empty, which lets finish tell whether curl left a message.
  char errorBuffer[CURL_ERROR_SIZE] = {0};

  uint64_t maxBytes() const { return params.maxBytes ? params.maxBytes : kDefaultMaxBytes; }
};

size_t writeCallback(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  size_t n = size * count;
  if (job->cancelled.load()) return 0;  // aborts the transfer
  // received never exceeds the cap, so the unsigned subtraction cannot wrap. With a cap of 100 and
  // 90 received, a block of 20 is more than the 10 left and is refused whole; a block of 10 still
  // fits. Returning fewer bytes than were offered makes curl end the transfer with an error.
  if (n > job->maxBytes() - job->received) {
    job->tooLarge = true;  // an endless answer stops here, in memory and on disk alike
    return 0;
  }
  job->received += n;
  if (job->file) return std::fwrite(data, 1, n, job->file);
  job->body.append(data, n);
  return n;
}

bool isHttpUrl(const std::string& url) {
  auto startsWith = [&](const char* p) {
    size_t n = std::char_traits<char>::length(p);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

bool isToken(const std::string& s) {
  if (s.empty()) return false;
  // Leaves printable ASCII without space or colon. Used for methods and header names, where a
  // colon would end the name early.
  for (unsigned char c : s)
    if (c <= ' ' || c >= 127 || c == ':') return false;
  return true;
}

bool hasLineBreak(const std::string& s) {
  // A zero byte counts as well, because the strings reach curl through c_str() and would be cut
  // off there.
  return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

// A short description of where a request went, for logs: scheme, host and path, no query.
std::string where(const std::string& url) {
  size_t q = url.find_first_of("?#");
  return q == std::string::npos ? url : url.substr(0, q);
}

constexpr int kMaxRedirects = 5;

// scheme://host:port of an absolute address, port made explicit; empty when it does not parse.
std::string originOf(const std::string& url) {
  std::string out;
  CURLU* u = net().url();
  if (!u) return out;
  char *scheme = nullptr, *host = nullptr, *port = nullptr;
  if (net().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      net().url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      net().url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      net().url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    out = std::string(scheme) + "://" + host + ":" + port;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  net().free(scheme);
  net().free(host);
  net().free(port);
  net().url_cleanup(u);
  return out;
}

bool isRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

class Worker {
 public:
  Worker() {
    // Makes the main queue's storage outlive this object at exit.
    MainQueue::pending();
  }
  ~Worker() { stop(); }

  void submit(std::shared_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    startLocked();
    incoming_.push_back(std::move(job));
    if (multi_) net().multi_wakeup(multi_);
  }

  void wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (multi_) net().multi_wakeup(multi_);
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!thread_.joinable()) return;
      stopping_ = true;
      if (multi_) net().multi_wakeup(multi_);
    }
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    // Requests submitted but never started.
    for (auto& job : incoming_) discard(*job);
    incoming_.clear();
    if (multi_) net().multi_cleanup(multi_);
    multi_ = nullptr;
    stopping_ = false;
  }

 private:
  void startLocked() {
    if (thread_.joinable()) return;
    multi_ = net().multi_init();
    thread_ = std::thread([this] { run(); });
  }

  void run() {
    std::vector<std::shared_ptr<Job>> active;
    for (;;) {
      std::deque<std::shared_ptr<Job>> added;
      bool stopping;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        added.swap(incoming_);
        stopping = stopping_;
      }
      if (stopping) {
        for (auto& job : added) discard(*job);
        for (auto& job : active) {
          net().multi_remove_handle(multi_, job->easy);
          discard(*job);
        }
        return;
      }
      for (auto& job : added) {
        if (job->cancelled.load()) {
          discard(*job);
          continue;
        }
        std::string problem = setUp(*job);
        if (!problem.empty()) {
          Event ev;
          ev.requestId = job->id;
          ev.isError = true;
          ev.errorMessage = problem;
          discard(*job);
          post(ev);
          continue;
        }
        net().multi_add_handle(multi_, job->easy);
        active.push_back(job);
      }
      // Cancelled requests leave at once, quietly.
      for (auto it = active.begin(); it != active.end();) {
        if ((*it)->cancelled.load()) {
          net().multi_remove_handle(multi_, (*it)->easy);
          discard(**it);
          it = active.erase(it);
        } else {
          ++it;
        }
      }
      int running = 0;
      net().multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = net().multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto it = active.begin(); it != active.end(); ++it) {
          if ((*it)->easy != msg->easy_handle) continue;
          std::shared_ptr<Job> job = *it;
          active.erase(it);
          CURLcode result = msg->data.result;
          net().multi_remove_handle(multi_, job->easy);
          if (result == CURLE_OK && !job->cancelled.load() && followRedirect(*job)) {
            std::string problem = setUp(*job);
            if (problem.empty()) {
              net().multi_add_handle(multi_, job->easy);
              active.push_back(job);
              break;
            }
            Event ev;
            ev.requestId = job->id;
            ev.isError = true;
            ev.errorMessage = problem;
            discard(*job);
            post(ev);
            break;
          }
          finish(*job, result);
          break;
        }
      }
      net().multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  // Redirects are followed here rather than by libcurl, which would send the caller's headers (keys
  // among them) to whatever host the answer names and turn a POST into a GET there. Only GET and
  // HEAD go on; a request that sends something gets the redirect itself as its answer. The caller's
  // headers stay with the origin it addressed. True when the job is ready to go again.
  bool followRedirect(Job& job) {
    long status = 0;
    net().easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    if (!isRedirectStatus(status) || (job.method != "GET" && job.method != "HEAD") ||
        !job.params.body.empty())
      return false;
    char* location = nullptr;
    net().easy_getinfo(job.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location || !*location) return false;
    std::string next = location;
    if (job.redirects >= kMaxRedirects) {
      job.tooManyRedirects = true;
      return false;
    }
    if (!isHttpUrl(next) || hasLineBreak(next)) {
      job.badRedirect = true;
      return false;
    }
    ++job.redirects;
    if (originOf(next) != job.origin) job.params.headers.clear();
    job.url = std::move(next);
    // What the redirect's own body brought is not the answer.
    job.body.clear();
    job.received = 0;
    job.tooLarge = false;
    if (job.file) {
      std::fclose(job.file);
      job.file = nullptr;
    }
    net().easy_cleanup(job.easy);
    job.easy = nullptr;
    net().slist_free_all(job.headerList);
    job.headerList = nullptr;
    job.errorBuffer[0] = '\0';
    return true;
  }

  // Returns an error text when the request cannot start.
  std::string setUp(Job& job) {
    if (job.isDownload) {
      job.file = std::fopen(job.tmpPath.c_str(), "wb");
      if (!job.file) return "cannot write the download's file";
    }
    long timeout = job.params.timeoutMs > 0 ? job.params.timeoutMs : kDefaultTimeoutMs;
    const auto now = std::chrono::steady_clock::now();
    if (job.redirects == 0) {
      job.origin = originOf(job.url);
      job.deadline = now + std::chrono::milliseconds(timeout);
    } else {
      // The time-out holds for the whole chain of redirects.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(job.deadline - now).count();
      if (left <= 0) return "timed out while following redirects";
      timeout = long(left);
    }
    CURL* e = net().easy_init();
    if (!e) return "out of memory";
    job.easy = e;
    net().easy_setopt(e, CURLOPT_URL, job.url.c_str());
    net().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    net().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    net().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    net().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    net().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Cancelling during a slow name look-up leaves the resolver thread behind instead of waiting for it.
    net().easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    net().easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    net().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    net().easy_setopt(e, CURLOPT_USERAGENT, "Brindosa/1.0");
    net().easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
    net().easy_setopt(e, CURLOPT_WRITEFUNCTION, writeCallback);
    net().easy_setopt(e, CURLOPT_WRITEDATA, &job);
    // An answer that announces more than the cap is refused before its body comes.
    net().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.maxBytes()));

    const std::string& m = job.method;
    bool hasBody = !job.params.body.empty();
    if (m == "GET" && !hasBody) {
      net().easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
      net().easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      if (hasBody || m == "POST") {
        net().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job.params.body.size()));
        net().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, job.params.body.c_str());
      }
      if (m != "POST") net().easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
    }

    bool hasExpect = false;
    for (const auto& [name, value] : job.params.headers) {
      std::string line = name + ": " + value;
      if (value.empty()) line = name + ";";  // how curl sends a header with an empty value
      job.headerList = net().slist_append(job.headerList, line.c_str());
      if (strcasecmp(name.c_str(), "Expect") == 0) hasExpect = true;
    }
    // No "100-continue" round trip before a large body.
    if (!hasExpect) job.headerList = net().slist_append(job.headerList, "Expect:");
    net().easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);
    return {};
  }

  void finish(Job& job, CURLcode result) {
    if (job.cancelled.load()) {
      discard(job);
      return;
    }
    Event ev;
    ev.requestId = job.id;
    long status = 0;
    net().easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
    if (job.file) {
      if (std::fflush(job.file) != 0 && result == CURLE_OK) result = CURLE_WRITE_ERROR;
      if (std::fclose(job.file) != 0 && result == CURLE_OK) result = CURLE_WRITE_ERROR;
      job.file = nullptr;
    }
    if (result == CURLE_OK && (job.tooManyRedirects || job.badRedirect)) {
      ev.isError = true;
      ev.errorMessage =
          job.tooManyRedirects ? "too many redirects" : "redirected to an address that is not http or https";
      logMessage(LogCategory::Net, "network: %s %s failed: %s", job.method.c_str(), where(job.url).c_str(),
                 ev.errorMessage.c_str());
    } else if (result != CURLE_OK) {
      ev.isError = true;
      if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        ev.errorMessage = "the answer is larger than " + std::to_string(job.maxBytes()) + " bytes";
      else
        ev.errorMessage = job.errorBuffer[0] ? job.errorBuffer : net().easy_strerror(result);
      logMessage(LogCategory::Net, "network: %s %s failed: %s", job.method.c_str(), where(job.url).c_str(),
                 ev.errorMessage.c_str());
    } else {
      ev.status = int(status);
      if (job.isDownload) {
        ev.response.directory = job.directory;
        if (status >= 200 && status < 300 && std::rename(job.tmpPath.c_str(), job.finalPath.c_str()) == 0) {
          ev.response.filename = job.filename;
          job.tmpPath.clear();
        }
      } else {
        ev.response.text = std::move(job.body);
      }
    }
    discard(job);
    post(ev);
  }

  // Frees what the worker holds for a job and removes an unfinished download's temporary file.
  static void discard(Job& job) {
    if (job.file) {
      std::fclose(job.file);
      job.file = nullptr;
    }
    if (!job.tmpPath.empty()) {
      std::remove(job.tmpPath.c_str());
      job.tmpPath.clear();
    }
    if (job.easy) {
      net().easy_cleanup(job.easy);
      job.easy = nullptr;
    }
    if (job.headerList) {
      net().slist_free_all(job.headerList);
      job.headerList = nullptr;
    }
  }

  static void post(const Event& ev);

  std::mutex mutex_;
  std::thread thread_;
  CURLM* multi_ = nullptr;
  std::deque<std::shared_ptr<Job>> incoming_;
  bool stopping_ = false;
};

// Main-thread side: the listeners and the jobs they belong to, by request id.
struct Pending {
  Listener listener;
  std::shared_ptr<Job> job;
};
std::unordered_map<uint64_t, Pending>& pending() {
  static std::unordered_map<uint64_t, Pending> p;
  return p;
}
uint64_t nextId = 1;
bool exitListenerInstalled = false;

Worker& worker() {
  static Worker w;
  return w;
}

void deliver(const Event& ev) {
  auto& p = pending();
  auto it = p.find(ev.requestId);
  if (it == p.end()) return;  // cancelled meanwhile
  // The listener is moved out and its entry erased before the call, so it may itself start or
  // cancel requests without disturbing this lookup, and it cannot be called twice for one id.
  Listener listener = std::move(it->second.listener);
  p.erase(it);
  if (listener) listener(ev);
}

void Worker::post(const Event& ev) {
  MainQueue::post([ev] { deliver(ev); });
}

void installExitListener() {
  if (exitListenerInstalled) return;
  exitListenerInstalled = true;
  AppEvents::addListener([](const AppEvent& e) {
    if (e.type == "applicationExit") cancelAll();
  });
}

uint64_t fail(uint64_t id, Listener listener, const std::string& why) {
  // There is no job behind a rejected call, but it is registered all the same: its error takes the
  // usual way through deliver, and cancel can still withdraw it.
  pending()[id] = Pending{std::move(listener), nullptr};
  Event ev;
  ev.requestId = id;
  ev.isError = true;
  ev.errorMessage = why;
  MainQueue::post([ev] { deliver(ev); });
  return id;
}

uint64_t start(std::shared_ptr<Job> job, Listener listener) {
  if (!loadCurl()) return fail(job->id, std::move(listener), net().why);
  installExitListener();
  uint64_t id = job->id;
  pending()[id] = Pending{std::move(listener), job};
  worker().submit(std::move(job));
  return id;
}

std::string validate(const std::string& url, const std::string& method, const Params& params) {
  if (!isHttpUrl(url) || hasLineBreak(url) || url.find(' ') != std::string::npos)
    return "not an http or https address";
  if (!isToken(method)) return "bad method";
  for (const auto& [name, value] : params.headers)
    if (!isToken(name) || hasLineBreak(value)) return "bad header";
  return {};
}
}  // namespace

uint64_t request(const std::string& url, const std::string& method, Listener listener, Params params) {
  // Rejected calls use up an id as well, since their error event has to carry one.
  uint64_t id = nextId++;
  std::string problem = validate(url, method, params);
  if (!problem.empty()) return fail(id, std::move(listener), problem);
  auto job = std::make_shared<Job>();
  job->id = id;
  job->url = url;
  job->method = method;
  job->params = std::move(params);
  return start(std::move(job), std::move(listener));
}

uint64_t download(const std::string& url, const std::string& method, Listener listener, Params params,
                  const std::string& filename, Folder folder) {
  uint64_t id = nextId++;
  std::string problem = validate(url, method, params);
  if (problem.empty() && !Folders::isPlainFileName(filename)) problem = "bad file name";
  if (!problem.empty()) return fail(id, std::move(listener), problem);
  auto job = std::make_shared<Job>();
  job->id = id;
  job->url = url;
  job->method = method;
  job->params = std::move(params);
  job->isDownload = true;
  job->filename = filename;
  job->directory = Folders::get(folder);
  job->finalPath = Folders::pathFor(folder, filename);
  // Process id and request id keep downloads of the same name apart: "a.png" in process 4711 as
  // request 12 is written to ".a.png.4711-12.part".
  job->tmpPath =
      job->directory + "/." + filename + "." + std::to_string(getpid()) + "-" + std::to_string(id) + ".part";
  return start(std::move(job), std::move(listener));
}

bool cancel(uint64_t requestId) {
  auto& p = pending();
  auto it = p.find(requestId);
  if (it == p.end()) return false;
  // The job may be null for a rejected call. Erasing the entry silences the listener at once, even
  // if the completion is already queued; the flag makes the worker drop the transfer.
  if (it->second.job) it->second.job->cancelled = true;
  p.erase(it);
  worker().wake();
  return true;
}

void cancelAll() {
  for (auto& [id, entry] : pending())
    if (entry.job) entry.job->cancelled = true;
  // Blocks until the worker thread has ended, so no further completion can be posted for the old
  // jobs.
  worker().stop();
  // Completions already queued find no listener and do nothing.
  pending().clear();
}

size_t pendingCount() {
  return pending().size();
}

std::string urlEncode(std::string_view text) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Works on bytes, not characters: a space becomes "%20" and "é" (C3 A9) becomes "%C3%A9". The
  // unsigned type keeps c >> 4 within 0 to 15 for bytes above 127.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 0xf]);
    }
  }
  return out;
}

}  // namespace platform::network
