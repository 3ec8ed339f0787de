/*
 * Gives the shared prompt its picture and two callbacks, one fetching the page link when called,
 * the other recording the like in the store.
 */
#include "overlays/fbLikeOverlay.h"

#include "config/keys.h"
#include "dbManager.h"
#include "platform/scene/SceneManager.h"

namespace {
platform::SceneRegistrar<fbLikeOverlay> registration("overlays.fbLikeOverlay");
}  // namespace

fbLikeOverlay::fbLikeOverlay()
    : socialPrompt(
          "media/store/ui/social/large_fb_like.jpg", [] { return config::keys().FACEBOOK.LIKE; },
          [](dbManager& store) { store.setFacebookLiked(); }) {}
