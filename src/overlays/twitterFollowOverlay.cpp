/*
 * Gives socialPrompt the follow prompt's picture, link and store call; the link is a function, so
 * the key is read at the tap.
 */
#include "overlays/twitterFollowOverlay.h"

#include "config/keys.h"
#include "dbManager.h"
#include "platform/scene/SceneManager.h"

namespace {
platform::SceneRegistrar<twitterFollowOverlay> registration("overlays.twitterFollowOverlay");
}  // namespace

twitterFollowOverlay::twitterFollowOverlay()
    : socialPrompt(
          "media/store/ui/social/large_tw_follow.png", [] { return config::keys().TWITTER.FOLLOW; },
          [](dbManager& store) { store.setTwitterLiked(); }) {}
