#pragma once
// The overlay "overlays.fbLikeOverlay": invites the player to like the game's social page
// (keys.FACEBOOK.LIKE); answering records `isFacebookLiked`. See socialPrompt.
#include "overlays/socialPrompt.h"

class fbLikeOverlay : public socialPrompt {
 public:
  fbLikeOverlay();
};
