#pragma once
// The overlay "overlays.socialMultiplierOverlay": the wheel's share dialog. The player may post
// the lifetime earning to the microblog and to the social network; each network shared raises the
// multiplier by one. Closing (the close mark, or by itself 500 ms after both were shared) answers
// "bonusMultiplier" = 1, 2 or 3. It closes once; later taps and post results do nothing.
//
// Display names: "shareDimmer", "shareFrame", "shareTitle", "twitterButton", "facebookButton",
// "shareNote", "shareClose" (the close mark) over "shareCloseArea", the ticks "twitterTick" and
// "facebookTick".
#include <memory>
#include <string>

#include "helpers/socialhelper.h"
#include "overlays/dialogOverlay.h"
#include "platform/time/Timer.h"

class socialMultiplierOverlay : public dialogOverlay {
 public:
  // A button taken less than this long ago ignores a tap.
  static constexpr uint64_t kBusyMs = 2000;
  // The dialog's answer in the shared state: the wheel's bonus factor, 1 to 3.
  static constexpr const char* kBonusMultiplier = "bonusMultiplier";

  socialMultiplierOverlay();
  ~socialMultiplierOverlay() override;
  void create(const platform::ValueMap& params) override;
  void destroy() override;

  void shareTwitter();
  void shareFacebook();
  // A post's outcome: without error, that network counts as shared.
  void postResult(const socialhelper::PostResult& result);

  // The texts the dialog posts.
  std::string twitterText() const;
  socialhelper::PostData facebookData() const;

  bool twitterShared = false, facebookShared = false;
  bool closed() const { return isClosing(); }

 private:
  // The answer: "bonusMultiplier" = 1 plus one per network shared.
  void willClose() override;
  void tick(const std::string& platform);

  socialhelper::SocialViewPtr social_ = std::make_shared<socialhelper::SocialView>();
  long long earning_ = 0;
  uint64_t twitterTakenAt_ = 0, facebookTakenAt_ = 0;
  bool twitterTaken_ = false, facebookTaken_ = false;
  double cx_ = 0, cy_ = 0;
  platform::Timer autoClose_;
};
