/*
 * Keeps two saved switches and two channel volumes in step: the toggles write the store and then
 * the volume, while the setters only replay the saved switch onto its channel.
 */
#include "helpers/audiohelper.h"

#include "config/global.h"
#include "dbManager.h"
#include "platform/audio/Audio.h"

namespace audiohelper {

void toggleMusic(dbManager& store) {
  if (store.isMusicOn()) {
    store.setMusic("off");
    platform::Audio::setVolume(BGM_CHANNEL, 0);
  } else {
    store.setMusic("on");
    platform::Audio::setVolume(BGM_CHANNEL, kMusicVolume);
  }
}

void toggleSound(dbManager& store) {
  if (store.isSoundOn()) {
    store.setSound("off");
    platform::Audio::setVolume(SOUND_CHANNEL, 0);
  } else {
    store.setSound("on");
    platform::Audio::setVolume(SOUND_CHANNEL, kSoundVolume);
  }
}

void setMusic(dbManager& store) {
  platform::Audio::setVolume(BGM_CHANNEL, store.isMusicOn() ? kMusicVolume : 0);
}

void setSound(dbManager& store) {
  platform::Audio::setVolume(SOUND_CHANNEL, store.isSoundOn() ? kSoundVolume : 0);
}

void playButtonSound() {
  platform::PlayOptions o;
  // The channel ties this sound to the switch: at volume 0 it plays unheard, so the store need not
  // be asked here.
  o.channel = SOUND_CHANNEL;
  platform::Audio::play(button_sound, o);
}

}  // namespace audiohelper
