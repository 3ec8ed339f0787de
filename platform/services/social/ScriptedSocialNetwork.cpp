#include "platform/services/social/ScriptedSocialNetwork.h"

#include "platform/core/MainQueue.h"

namespace platform {

void ScriptedSocialNetwork::login(const std::string& appId, Listener listener,
                                  const std::vector<std::string>& permissions) {
  calls.push_back({"login", appId, "", {}, permissions});
  listener_ = std::move(listener);
  if (signedIn_ && answerLoginWhileSignedIn) {
    // Like the real SDK: on the main queue, to whichever listener is latest by then.
    MainQueue::post(callbacks_.guarded([this] { answerSession("login"); }));
  }
}

void ScriptedSocialNetwork::logout() {
  calls.push_back({"logout", "", "", {}, {}});
  // Drops the flag without an event; a test that wants the listener told calls
  // answerSession("logout").
  signedIn_ = false;
}

void ScriptedSocialNetwork::request(const std::string& path, const std::string& method,
                                    const Params& params) {
  calls.push_back({"request", path, method, params, {}});
}

void ScriptedSocialNetwork::upload(const std::string& path, const Params& params, const FilePart& file) {
  Params all = params;
  // The file is recorded by path and never opened, so it need not exist. A parameter with the same
  // name as the file is overwritten in the record.
  all[file.name] = file.path;
  calls.push_back({"upload", path, "POST", all, {}});
}

void ScriptedSocialNetwork::showDialog(const std::string& name, const Params& params) {
  calls.push_back({"dialog", name, "", params, {}});
}

std::string ScriptedSocialNetwork::pictureUrl(const std::string& id, int side) const {
  std::string s = std::to_string(side);
  return graphUrl + "/" + id + "/picture?width=" + s + "&height=" + s;
}

void ScriptedSocialNetwork::send(const SocialEvent& event) {
  if (!listener_) return;
  // Copied because the listener may sign in again and replace listener_ during the call.
  Listener listener = listener_;
  listener(event);
}

void ScriptedSocialNetwork::answerSession(const std::string& phase) {
  // The flag changes before the event goes out, so a listener that asks isSignedIn sees the new
  // state. Other phases, such as "loginCancelled", leave it as it was.
  if (phase == "login") signedIn_ = true;
  if (phase == "logout") signedIn_ = false;
  SocialEvent event;
  event.type = "session";
  event.phase = phase;
  event.isError = phase == "loginFailed";
  send(event);
}

void ScriptedSocialNetwork::answerRequest(bool isError, const std::string& response) {
  SocialEvent event;
  event.type = "request";
  event.isError = isError;
  event.response = response;
  send(event);
}

void ScriptedSocialNetwork::answerDialog(bool didComplete) {
  SocialEvent event;
  event.type = "dialog";
  event.didComplete = didComplete;
  send(event);
}

}  // namespace platform
