#pragma once
// What the like prompt and the follow prompt share: one large picture between two lines, a quit
// icon on the upper line, and a dimmer under everything that swallows every touch. Tapping the
// picture opens the prompt's page, closes the prompt and records it as answered for good; the quit
// icon only closes it. Closing (10 ms later, "zoomOutIn" 200 ms) ignores every further tap, and the
// prompt is discarded, so the next showing builds it afresh. The prompts pay nothing.
//
// A dimmer, black at 190, over the whole screen (under everything of the overlay, from the entry on)
// swallows every touch and tap, so nothing below can be reached. Closing: 10 ms later the dimmer goes
// and the overlay is hidden with "zoomOutIn", 200 ms.
//
// Display names: "promptPicture", "promptQuit", "promptLineTop", "promptLineBottom", and from the
// entry on "promptDimmer".
#include <functional>
#include <memory>
#include <string>

#include "overlays/dialogOverlay.h"

class dbManager;

class socialPrompt : public dialogOverlay {
 public:
  void create(const platform::ValueMap& params) override;

 protected:
  // The picture, the page it opens, and how the store records the answer.
  socialPrompt(std::string picture, std::function<std::string()> link,
               std::function<void(dbManager&)> answered);

 private:
  void answer();

  std::string picture_;
  std::function<std::string()> link_;
  std::function<void(dbManager&)> answered_;
};
