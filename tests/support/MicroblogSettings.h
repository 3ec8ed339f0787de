#pragma once
// The microblog's settings for one test: its API endpoint and a consumer key and secret, put back
// when the test ends; the client starts, and ends, without a token.
#include <string>

#include "config/keys.h"
#include "vendors/Twitter.h"

namespace testsupport {

class MicroblogSettings {
 public:
  explicit MicroblogSettings(const std::string& api, const std::string& key = "ck0123456789abcdefghi",
                             const std::string& secret = "cs0123456789abcdefghijklmnopqrstuvwxyz12345")
      : oldApi_(config::services().twitterApi) {
    auto& keys = config::editableKeys();
    keys.TWITTER.CONSUMER_KEY = key;
    keys.TWITTER.CONSUMER_SECRET = secret;
    config::services().twitterApi = api;
    vendors::Twitter::reset();
  }
  ~MicroblogSettings() {
    vendors::Twitter::reset();
    config::services().twitterApi = oldApi_;
    config::reloadKeys();
  }
  MicroblogSettings(const MicroblogSettings&) = delete;
  MicroblogSettings& operator=(const MicroblogSettings&) = delete;

 private:
  std::string oldApi_;
};

}  // namespace testsupport
