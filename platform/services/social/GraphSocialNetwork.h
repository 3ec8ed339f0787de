#pragma once
// The desktop SDK: HTTP to the graph endpoint (a build setting) with an access token from the
// build setting or, when set, the environment variable BRINDOSA_SOCIAL_TOKEN. Without a token or
// an endpoint a sign-in answers "loginFailed". The token travels in a header only.
#include <cstdint>
#include <string>

#include "platform/net/Network.h"
#include "platform/services/social/SocialNetwork.h"
#include "platform/time/CallbackOwner.h"

namespace platform {

class GraphSocialNetwork : public SocialNetwork {
 public:
  // The most a graph answer may bring: a first page of 5000 friends is well under 2 MB.
  static constexpr uint64_t kMaxAnswerBytes = 4 * 1024 * 1024;
  GraphSocialNetwork(std::string graphUrl, std::string token);
  // The endpoint and token this build and environment configure.
  static std::string configuredGraphUrl();
  static std::string configuredToken();

  void login(const std::string& appId, Listener listener,
             const std::vector<std::string>& permissions = {}) override;
  void logout() override;
  void request(const std::string& path, const std::string& method = "GET",
               const Params& params = {}) override;
  void upload(const std::string& path, const Params& params, const FilePart& file) override;
  void showDialog(const std::string& name, const Params& params = {}) override;
  bool isSignedIn() const override { return signedIn_; }
  std::string pictureUrl(const std::string& id, int side) const override;

  const std::vector<std::string>& grantedPermissions() const { return permissions_; }

 private:
  void deliver(SocialEvent event);
  // Sends one request to the graph endpoint and hands its answer to the latest listener.
  void send(const std::string& url, const std::string& method, network::Params request);
  std::string graphUrl_;
  std::string token_;
  bool signedIn_ = false;
  Listener listener_;
  std::vector<std::string> permissions_;
  CallbackOwner callbacks_;  // answers arriving after the network is gone are dropped
};

}  // namespace platform
