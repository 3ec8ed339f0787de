/*
 * Drives the options scene through simulated taps and checks that its sound and music switches
 * change the saved setting, the audio channel and the button label together. A test enters from
 * the main menu with openOptions, taps, advances the simulated clock past the transition and then
 * compares the scene, the database and the channel volumes. The fixture supplies the database and
 * screen, and the scene state must hold the database and social objects before the first scene
 * opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/global.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "facebookUtil.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/social/ScriptedSocialNetwork.h"
#include "platform/widgets/Button.h"
#include "support/GameFixture.h"

namespace {

class Options : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<testsupport::GameFixture>("android-800x480");  // letterboxed
    sdk_ = std::make_shared<platform::ScriptedSocialNetwork>();
    platform::setSocialNetwork(sdk_);
    // The deleter does nothing because the fixture owns the database; the scene state merely
    // borrows it through a shared pointer.
    state().set("dbManager", std::shared_ptr<dbManager>(&db(), [](dbManager*) {}));
    fb_ = std::make_shared<facebookUtil>(db(), "12345");
    state().set("fbUtil", fb_);
    // Known starting volumes: the switch test expects 0.3 for music and 1 for sound to come back
    // after off and on.
    platform::Audio::setVolume(BGM_CHANNEL, 0.3);
    platform::Audio::setVolume(SOUND_CHANNEL, 1);
  }
  void TearDown() override {
    fb_.reset();
    platform::setSocialNetwork(nullptr);
  }

  // From the main menu's settings button ("fromTop", 200 ms).
  void openOptions() {
    // The advance of 250 ms outlasts the 200 ms transition, so the options scene is current when
    // the helper ends. A failed assertion here leaves only the helper, not the calling test.
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    fixture_->passTitle();
    ASSERT_TRUE(h().tap("settingsButton"));
    h().advance(250);
    ASSERT_EQ(current(), "gameOptions");
  }

  std::string label(const std::string& name) {
    auto b = std::dynamic_pointer_cast<platform::Button>(h().find(name));
    return b ? b->getLabel() : "<none>";
  }
  size_t buttonSounds() { return fixture_->buttonSounds(); }
  std::string current() { return platform::sceneManager().getCurrentSceneName(); }
  platform::testing::Harness& h() { return fixture_->harness(); }
  dbManager& db() { return fixture_->db(); }
  platform::ValueMap& state() { return h().state(); }

  // Declared first and therefore destroyed last: fb_ was built on the database that lives in this
  // fixture.
  std::unique_ptr<testsupport::GameFixture> fixture_;
  std::shared_ptr<platform::ScriptedSocialNetwork> sdk_;
  std::shared_ptr<facebookUtil> fb_;
};

// The getter is a member pointer, which lets one body serve both switches. The first tap must
// silence the channel and the second must bring back its earlier volume, not simply full volume.
TEST_F(Options, EachSwitchFlipsItsSavedStateItsChannelAndItsLabel) {
  struct Case {
    const char* button;
    bool (dbManager::*isOn)() const;
    const char* onKey;
    const char* offKey;
    int channel;
    double onVolume;
  };
  for (const Case& c :
       {Case{"soundButton", &dbManager::isSoundOn, "soundon", "soundoff", SOUND_CHANNEL, 1.0},
        Case{"musicButton", &dbManager::isMusicOn, "musicon", "musicoff", BGM_CHANNEL, 0.3}}) {
    SCOPED_TRACE(c.button);
    openOptions();
    EXPECT_FALSE(platform::sceneManager().hasView("mainMenu"));
    ASSERT_TRUE((db().*c.isOn)());
    EXPECT_EQ(label(c.button), i18n(c.onKey));
    const size_t sounds = buttonSounds();

    ASSERT_TRUE(h().tap(c.button));
    EXPECT_FALSE((db().*c.isOn)());
    EXPECT_EQ(label(c.button), i18n(c.offKey));
    EXPECT_DOUBLE_EQ(platform::Audio::getVolume(c.channel), 0);
    {
      // A second manager on the same folder sees only what has reached the disk, so this proves
      // the tap saved without waiting for the scene to close.
      dbManager reopened(h().documentsDir());  // saved at once
      EXPECT_FALSE((reopened.*c.isOn)());
    }

    ASSERT_TRUE(h().tap(c.button));
    EXPECT_TRUE((db().*c.isOn)());
    EXPECT_EQ(label(c.button), i18n(c.onKey));
    EXPECT_DOUBLE_EQ(platform::Audio::getVolume(c.channel), c.onVolume);
    EXPECT_EQ(buttonSounds(), sounds);  // the switches make no button sound
  }
  EXPECT_FALSE(fixture_->screenshot("options").empty());
  EXPECT_TRUE(h().missingResources().empty());
}

// Both exits must behave alike, down to one button sound. That sound is still counted although the
// channel volume is already 0, so the count shows the attempt to play it and not what could be
// heard.
TEST_F(Options, ReturnAndTheBackKeyGoBackToTheMenuWithTheSavedSwitchesShownNextTime) {
  for (const char* way : {"returnButton", "back"}) {
    SCOPED_TRACE(way);
    openOptions();
    ASSERT_TRUE(h().tap("soundButton"));  // the Return sound is then already silent
    ASSERT_TRUE(h().tap("musicButton"));
    const size_t sounds = buttonSounds();
    if (std::string(way) == "back") {
      // A true result means the game handled the key itself.
      EXPECT_TRUE(h().pressBack());
    } else {
      ASSERT_TRUE(h().tap(way));
    }
    EXPECT_EQ(buttonSounds(), sounds + 1);
    EXPECT_DOUBLE_EQ(platform::Audio::getVolume(SOUND_CHANNEL), 0);
    h().advance(350);  // "slideUp", 300 ms
    EXPECT_EQ(current(), "mainMenu");
    EXPECT_FALSE(platform::sceneManager().getScene("gameOptions"));  // the menu removed it

    // Opening again builds a new scene, so these labels can come only from the saved settings.
    openOptions();
    EXPECT_EQ(label("soundButton"), i18n("soundoff"));
    EXPECT_EQ(label("musicButton"), i18n("musicoff"));
    // Back on for the next way.
    ASSERT_TRUE(h().tap("soundButton"));
    ASSERT_TRUE(h().tap("musicButton"));
    platform::sceneManager().gotoScene("mainMenu");
    h().advance(100);
    fixture_->passTitle();
  }
}

}  // namespace
