/*
 * Talks to a social graph over HTTP with a preset access token and reports each outcome as a
 * SocialEvent to one listener. login() stores that listener and opens a local session, which
 * request() and upload() require before they hand a finished URL and body to send(). Outcomes
 * decided locally go through deliver() and the main queue, while network answers reach the
 * listener from send()'s handler. Both look up listener_ only when the event arrives, so a new
 * login() also receives answers to earlier requests.
 */
#include "platform/services/social/GraphSocialNetwork.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/net/Network.h"
#include "platform/util/Json.h"

#ifndef BRINDOSA_SOCIAL_GRAPH_URL
#define BRINDOSA_SOCIAL_GRAPH_URL ""
#endif
#ifndef BRINDOSA_SOCIAL_TOKEN
#define BRINDOSA_SOCIAL_TOKEN ""
#endif

namespace platform {
namespace {

std::shared_ptr<SocialNetwork>& installed() {
  static std::shared_ptr<SocialNetwork> network;
  return network;
}

// Each segment of a graph path encoded on its own, so that a value from outside (an id) stays one
// segment and cannot add a query.
std::string encodePath(const std::string& path) {
  // "me//photos/" becomes "/me/photos", since empty segments are skipped, and an empty path
  // becomes "/". In "12?x" the question mark is escaped and stays part of the id.
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string segment = path.substr(start, slash - start);
    if (!segment.empty()) out += "/" + network::urlEncode(segment);
    // When no slash is left this moves start past the end, which ends the loop.
    start = slash + 1;
  }
  return out.empty() ? "/" : out;
}

// A name inside a part's header: quotes and line breaks would end the header early.
std::string quoted(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '"')
      out += "%22";
    else if (c == '\r' || c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

// The extension is lowered first, so "Photo.JPG" of type "image" gives image/jpeg. A file of
// another type is sent as plain bytes, whatever its extension.
std::string partType(const FilePart& file) {
  std::string ext = std::filesystem::path(file.path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (file.type == "image") {
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "image/png";
  }
  return "application/octet-stream";
}

// Binary mode keeps the bytes as they are on disk. out is assigned only on success, and an empty
// file succeeds with empty content.
bool readWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) return false;
  out = all.str();
  return true;
}

// A part boundary that no file is likely to hold.
std::string randomHex() {
  // 32 digits of 4 random bits each, 128 bits in all.
  std::random_device device;
  std::string out;
  const char* digits = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) out += digits[device() % 16];
  return out;
}

// Joins a=1 and b=2 as "a=1&b=2", with names and values encoded so that an "&" or "=" inside them
// does not split a field. No parameters give an empty string, which request() uses to leave out
// the "?".
std::string formOf(const SocialNetwork::Params& params) {
  std::string out;
  for (const auto& [name, value] : params)
    out += (out.empty() ? "" : "&") + network::urlEncode(name) + "=" + network::urlEncode(value);
  return out;
}

}  // namespace

SocialNetwork& socialNetwork() {
  // A reference to the slot, so the network made here is stored for later calls. After
  // setSocialNetwork(nullptr) the next call builds a new one, which starts signed out.
  auto& network = installed();
  if (!network)
    network = std::make_shared<GraphSocialNetwork>(GraphSocialNetwork::configuredGraphUrl(),
                                                   GraphSocialNetwork::configuredToken());
  return *network;
}

void setSocialNetwork(std::shared_ptr<SocialNetwork> network) {
  installed() = std::move(network);
}

GraphSocialNetwork::GraphSocialNetwork(std::string graphUrl, std::string token)
    : graphUrl_(std::move(graphUrl)), token_(std::move(token)) {
  while (!graphUrl_.empty() && graphUrl_.back() == '/') graphUrl_.pop_back();
}

std::string GraphSocialNetwork::configuredGraphUrl() {
  return BRINDOSA_SOCIAL_GRAPH_URL;
}

std::string GraphSocialNetwork::configuredToken() {
  // A token in the environment takes precedence over the one built in; a variable that is set but
  // empty counts as not set.
  const char* env = std::getenv("BRINDOSA_SOCIAL_TOKEN");
  if (env && *env) return env;
  return BRINDOSA_SOCIAL_TOKEN;
}

void GraphSocialNetwork::deliver(SocialEvent event) {
  // The listener is looked up when the event arrives: the latest sign-in's gets it.
  MainQueue::post(callbacks_.guarded([this, event = std::move(event)] {
    if (!listener_) return;
    // The listener may call login(), which replaces listener_. Running a copy keeps the function
    // alive until it returns.
    Listener listener = listener_;
    listener(event);
  }));
}

void GraphSocialNetwork::login(const std::string& appId, Listener listener,
                               const std::vector<std::string>& permissions) {
  // Stored before the outcome is known, so a failed sign-in is reported to the new listener as
  // well.
  listener_ = std::move(listener);
  SocialEvent event;
  event.type = "session";
  // An open session is kept and only gains permissions: holding a and b, a login asking for b and
  // c leaves a, b, c. No request is sent; the list is a local record.
  if (signedIn_) {
    for (const auto& p : permissions)
      if (std::find(permissions_.begin(), permissions_.end(), p) == permissions_.end())
        permissions_.push_back(p);
    event.phase = "login";
  } else if (graphUrl_.empty() || token_.empty() || appId.empty()) {
    logMessage(LogCategory::Social, "social: not configured (%s); sign-in fails",
               graphUrl_.empty() ? "no graph endpoint"
               : token_.empty()  ? "no access token"
                                 : "no application id");
    event.phase = "loginFailed";
    event.isError = true;
  } else {
    signedIn_ = true;
    permissions_ = permissions;
    event.phase = "login";
  }
  deliver(event);
}

void GraphSocialNetwork::logout() {
  // listener_ is kept on the way out, because the logout event below still has to reach it.
  if (!signedIn_) return;  // nothing to end, nothing to tell
  signedIn_ = false;
  permissions_.clear();
  SocialEvent event;
  event.type = "session";
  event.phase = "logout";
  deliver(event);
}

void GraphSocialNetwork::request(const std::string& path, const std::string& methodIn, const Params& params) {
  // An empty method means GET, and "post" is accepted as POST.
  std::string method = methodIn.empty() ? "GET" : methodIn;
  std::transform(method.begin(), method.end(), method.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (!signedIn_ || (method != "GET" && method != "POST" && method != "DELETE")) {
    SocialEvent event;
    event.type = "request";
    event.isError = true;
    // The refusal has the shape of a service error, so a listener can parse both alike. Being
    // signed out is reported ahead of a bad method.
    event.response = signedIn_ ? R"({"error":{"message":"unsupported method"}})"
                               : R"({"error":{"message":"not signed in"}})";
    deliver(event);
    return;
  }
  std::string url = graphUrl_ + encodePath(path);
  network::Params request;
  request.headers["Authorization"] = "Bearer " + token_;
  request.maxBytes = kMaxAnswerBytes;
  std::string form = formOf(params);
  // POST carries the parameters in its body; GET and DELETE carry them in the URL, so a GET of
  // "me" with fields=id asks for "/me?fields=id".
  if (method == "POST") {
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    request.body = form;
  } else if (!form.empty()) {
    url += "?" + form;
  }
  send(url, method, std::move(request));
}

void GraphSocialNetwork::send(const std::string& url, const std::string& method, network::Params request) {
  auto answer = callbacks_.guarded([this](const network::Event& e) {
    if (!listener_) return;
    SocialEvent event;
    event.type = "request";
    event.response = e.response.text;
    // Three things count as failure: a transport error, a status outside 200 to 299, and a
    // successful status whose JSON object has a top-level "error". The response text is passed on
    // in each case, and a successful answer that is not JSON is no error.
    event.isError = e.isError || e.status < 200 || e.status >= 300;
    if (!event.isError) {
      auto decoded = json::decode(e.response.text);
      if (decoded && decoded->is_object() && decoded->contains("error")) event.isError = true;
    }
    Listener listener = listener_;
    listener(event);
  });
  network::request(url, method, std::move(answer), std::move(request));
}

void GraphSocialNetwork::upload(const std::string& path, const Params& params, const FilePart& file) {
  // why is placed in the JSON text unescaped, so it must hold no quotes or backslashes; the
  // callers below pass fixed phrases.
  auto refuse = [this](const char* why) {
    logMessage(LogCategory::Social, "social: upload not sent: %s", why);
    SocialEvent event;
    event.type = "request";
    event.isError = true;
    event.response = std::string(R"({"error":{"message":")") + why + "\"}}";
    deliver(event);
  };
  if (!signedIn_) return refuse("not signed in");
  std::string content;
  if (!readWhole(file.path, content)) return refuse("the file cannot be read");

  // Each part is "--" plus the boundary, its headers, a blank line and the content. The
  // Content-Type header below must name the same boundary, without the leading dashes.
  const std::string boundary = "brindosa-" + randomHex();
  std::string body;
  for (const auto& [name, value] : params)
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(name) + "\"\r\n\r\n" +
            value + "\r\n";
  // Only the last path component is sent, so local directory names stay out of the request.
  const std::string filename = std::filesystem::path(file.path).filename().string();
  body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(file.name) +
          "\"; filename=\"" + quoted(filename) + "\"\r\nContent-Type: " + partType(file) + "\r\n\r\n";
  body += content;
  // The leading line break belongs to the delimiter, not to the file, and the two trailing dashes
  // mark the end of the form.
  body += "\r\n--" + boundary + "--\r\n";

  network::Params request;
  request.headers["Authorization"] = "Bearer " + token_;
  request.headers["Content-Type"] = "multipart/form-data; boundary=" + boundary;
  request.body = std::move(body);
  send(graphUrl_ + encodePath(path), "POST", std::move(request));
}

void GraphSocialNetwork::showDialog(const std::string& name, const Params&) {
  // The desktop has no dialogs of the social network: it answers at once that nothing was done.
  logMessage(LogCategory::Social, "social: dialog \"%s\" is not available here", name.c_str());
  // Answered through deliver() whether or not anyone is signed in, so callers waiting for a dialog
  // event still get one.
  SocialEvent event;
  event.type = "dialog";
  event.didComplete = false;
  deliver(event);
}

// Only builds the address and sends nothing. A side of 50 ends in "width=50&height=50", a square;
// without a graph URL or id the result is empty, which callers should check.
std::string GraphSocialNetwork::pictureUrl(const std::string& id, int side) const {
  if (graphUrl_.empty() || id.empty()) return {};
  std::string s = std::to_string(side);
  return graphUrl_ + "/" + network::urlEncode(id) + "/picture?width=" + s + "&height=" + s;
}

}  // namespace platform
