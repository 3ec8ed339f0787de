/*
 * Checks that the music and sound switches reach both the saved store and the volume of their
 * audio channels. A harness supplies the documents directory, and a new store opened over it plays
 * the part of a new run. Volumes belong to the audio layer and not to the store, so a saved switch
 * has to be applied before it is heard.
 */
#include "helpers/audiohelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "config/content.h"
#include "config/global.h"
#include "dbManager.h"
#include "platform/audio/Audio.h"
#include "platform/testing/Harness.h"

namespace {

using platform::Audio;

class AudioHelperTest : public ::testing::Test {
 protected:
  AudioHelperTest() : h_("android-480x320", config::contentFor) {}
  void SetUp() override { store_ = std::make_unique<dbManager>(h_.documentsDir()); }
  // The old store is released before the new one opens the same directory, so the two never hold
  // the files together.
  void reopen() {
    store_.reset();
    store_ = std::make_unique<dbManager>(h_.documentsDir());
  }
  platform::testing::Harness h_;
  std::unique_ptr<dbManager> store_;
};

TEST_F(AudioHelperTest, ANewStorePlaysMusicSoftlyAndEffectsFull) {
  // Both channels start at 0, so the values below can only come from the stored defaults.
  Audio::setVolume(BGM_CHANNEL, 0);
  Audio::setVolume(SOUND_CHANNEL, 0);
  audiohelper::setMusic(*store_);
  audiohelper::setSound(*store_);
  EXPECT_DOUBLE_EQ(Audio::getVolume(BGM_CHANNEL), 0.3);
  EXPECT_DOUBLE_EQ(Audio::getVolume(SOUND_CHANNEL), 1.0);
}

// Each row pairs a switch with its own channel and volume: off gives 0, on gives 0.3 for music and
// 1.0 for effects.
TEST_F(AudioHelperTest, TogglesSaveTheSwitchAndSetTheChannel) {
  struct Case {
    void (*toggle)(dbManager&);
    void (*apply)(dbManager&);
    bool (dbManager::*isOn)() const;
    int channel;
    double onVolume;
  };
  const Case cases[] = {
      {audiohelper::toggleMusic, audiohelper::setMusic, &dbManager::isMusicOn, BGM_CHANNEL, 0.3},
      {audiohelper::toggleSound, audiohelper::setSound, &dbManager::isSoundOn, SOUND_CHANNEL, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    c.toggle(*store_);
    EXPECT_FALSE(((*store_).*c.isOn)());
    EXPECT_DOUBLE_EQ(Audio::getVolume(c.channel), 0);

    // Saved: a new run starts muted.
    reopen();
    // Set to full first, so that the 0 below proves the saved switch was applied.
    Audio::setVolume(c.channel, 1);
    c.apply(*store_);
    EXPECT_DOUBLE_EQ(Audio::getVolume(c.channel), 0);

    c.toggle(*store_);
    EXPECT_TRUE(((*store_).*c.isOn)());
    EXPECT_DOUBLE_EQ(Audio::getVolume(c.channel), c.onVolume);
    reopen();
    EXPECT_TRUE(((*store_).*c.isOn)());
  }
}

TEST_F(AudioHelperTest, MusicTurnedOnWhilePlayingIsHeardAtOnce) {
  audiohelper::toggleMusic(*store_);  // off
  auto music = Audio::loadStream("media/audio/bgm_1.mp3");
  ASSERT_TRUE(music.isLoaded());
  // Playback starts even though music is off; the channel is silent, not stopped, so turning music
  // on needs no new start.
  ASSERT_EQ(Audio::play(music, {BGM_CHANNEL, -1, nullptr}), BGM_CHANNEL);
  EXPECT_FALSE(Audio::isAudible(BGM_CHANNEL));
  audiohelper::toggleMusic(*store_);  // on
  EXPECT_TRUE(Audio::isAudible(BGM_CHANNEL));
  EXPECT_DOUBLE_EQ(Audio::getVolume(BGM_CHANNEL), 0.3);
  Audio::stop(BGM_CHANNEL);
  Audio::dispose(music);
}

// The button sound goes on the effects channel, so the sound switch mutes it and the music never
// stops for it; muted, it still plays, silently.
TEST_F(AudioHelperTest, TheButtonSoundPlaysOnTheEffectsChannelEvenWhenMuted) {
  if (!button_sound) button_sound = Audio::loadSound(BUTTON_SOUND_PATH);
  for (const bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    // Toggles only on a difference, so the loop does not depend on the stored state.
    if (store_->isSoundOn() != soundOn) audiohelper::toggleSound(*store_);
    Audio::clearRecord();
    audiohelper::playButtonSound();
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played().front().path, BUTTON_SOUND_PATH);
    EXPECT_EQ(Audio::played().front().channel, SOUND_CHANNEL);
    EXPECT_EQ(Audio::played().front().loops, 0);
    EXPECT_EQ(Audio::isAudible(SOUND_CHANNEL), soundOn);
    Audio::stop(SOUND_CHANNEL);
  }
}

}  // namespace
