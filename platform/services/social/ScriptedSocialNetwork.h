#pragma once
// A social-network double: records every call; the test answers (at once, inside the answer
// call), and each answer goes to the listener of the latest sign-in, like the real SDK's.
#include <string>
#include <vector>

#include "platform/services/social/SocialNetwork.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

class ScriptedSocialNetwork : public SocialNetwork {
 public:
  void login(const std::string& appId, Listener listener,
             const std::vector<std::string>& permissions = {}) override;
  void logout() override;
  void request(const std::string& path, const std::string& method = "GET",
               const Params& params = {}) override;
  void upload(const std::string& path, const Params& params, const FilePart& file) override;
  void showDialog(const std::string& name, const Params& params = {}) override;
  bool isSignedIn() const override { return signedIn_; }
  std::string pictureUrl(const std::string& id, int side) const override;

  // Answers now, to the latest sign-in's listener. "login" marks the double signed in.
  void answerSession(const std::string& phase);
  void answerRequest(bool isError, const std::string& response);
  void answerDialog(bool didComplete);
  // When set, a sign-in while signed in answers "login" by itself on the main queue (as the real
  // SDK does); a double gone by then answers nothing.
  bool answerLoginWhileSignedIn = true;

  struct Call {
    std::string operation;  // "login", "logout", "request", "upload", "dialog"
    std::string name;       // app id, graph path or dialog name
    std::string method;
    Params params;  // an upload's file as params[file name] = its path
    std::vector<std::string> permissions;
  };
  std::vector<Call> calls;
  std::string graphUrl = "http://127.0.0.1:9/graph";

 private:
  void send(const SocialEvent& event);
  bool signedIn_ = false;
  Listener listener_;
  CallbackOwner callbacks_;
};

}  // namespace platform
