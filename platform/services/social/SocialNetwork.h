#pragma once
// The social network's SDK: sign in with an application id, a listener and an optional permission
// list; graph requests by path, method and parameters; named dialogs; sign out. Every event goes
// to the listener of the latest sign-in, on the main thread, never inside the call that caused it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SocialEvent {
  std::string type;   // "session", "request" or "dialog"
  std::string phase;  // "session": "login", "loginFailed", "loginCancelled" or "logout"
  bool isError = false;
  std::string response;      // "request": the answer's JSON text
  bool didComplete = false;  // "dialog": the player went through with it
};

// A file sent with a request as a part of its own (the other parameters travel as form fields).
struct FilePart {
  std::string name;  // the parameter's name ("source")
  std::string path;  // the file on disk
  std::string type;  // "image": sent as a picture of the type its name ends in (.png, .jpg)
};

class SocialNetwork {
 public:
  using Listener = std::function<void(const SocialEvent&)>;
  using Params = std::map<std::string, std::string>;
  virtual ~SocialNetwork() = default;

  // Answers "login" at once (without asking anyone) while already signed in.
  virtual void login(const std::string& appId, Listener listener,
                     const std::vector<std::string>& permissions = {}) = 0;
  virtual void logout() = 0;
  // method: "GET", "POST" or "DELETE".
  virtual void request(const std::string& path, const std::string& method = "GET",
                       const Params& params = {}) = 0;
  // A POST of `params` and the file as one multipart/form-data request; the answer comes like a
  // request's. A file that cannot be read is answered as a request error.
  virtual void upload(const std::string& path, const Params& params, const FilePart& file) = 0;
  virtual void showDialog(const std::string& name, const Params& params = {}) = 0;
  virtual bool isSignedIn() const = 0;
  // Where a profile picture of `side` x `side` is downloaded from: the graph path
  // "/<id>/picture?width=<side>&height=<side>" on the endpoint. Empty when unconfigured.
  virtual std::string pictureUrl(const std::string& id, int side) const = 0;
};

// The SDK of this run: the graph client unless a test installed another (nullptr resets).
SocialNetwork& socialNetwork();
void setSocialNetwork(std::shared_ptr<SocialNetwork> network);

}  // namespace platform
