#pragma once
// The overlay "overlays.twitterFollowOverlay": invites the player to follow the game's microblog
// account (keys.TWITTER.FOLLOW); answering records `isTwitterLiked`. See socialPrompt.
#include "overlays/socialPrompt.h"

class twitterFollowOverlay : public socialPrompt {
 public:
  twitterFollowOverlay();
};
