/*
 * Exercises the audio layer with short tones generated on the spot and played on a silent device,
 * covering channels, volumes, fades, streams, deferred opening and the fallbacks when there is no
 * library or device. Audio is static and shared by the tests, so the fixture opens it, stops
 * leftovers and clears the record of plays before each one. Ends of sounds are reported through
 * the main queue: a test has to drain it before looking at what its callbacks noted. Fades run in
 * real time, so those tests wait with an upper limit.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/core/MainQueue.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A short mono 16-bit WAV tone, written into a temporary folder.
std::string writeTone(const std::string& name, double seconds) {
  fs::path dir = fs::temp_directory_path() / "brindosa_audio_test";
  fs::create_directories(dir);
  fs::path file = dir / name;
  const uint32_t rate = 22050;
  // Half a second gives 11025 samples, which is 22050 bytes of data at two bytes each.
  const uint32_t samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream out(file, std::ios::binary);
  // Both helpers write the bytes in the machine's own order, and WAV expects little-endian.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // A RIFF size leaves out the first 8 bytes of the file. The 36 are "WAVE" (4), the format chunk
  // (8 + 16) and the data chunk's header (8); half a second of tone gives 36 + 22050 = 22086.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second (22050
  // x 2 = 44100), bytes per sample frame and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // 0.125 radians a sample at 22050 Hz is a tone of about 439 Hz, and 8000 stays well inside the
  // 16-bit range.
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))));
  return file.string();
}

// Whether the mixer's music player is busy (decoding), asked of the sound library the game loaded.
bool mixerPlaysMusic() {
  // Looked up once and kept. Loading a library that is already in the process gives the same
  // instance, so the answer concerns the game's own music player. A failed lookup counts as "not
  // playing".
  static auto* playing = reinterpret_cast<decltype(&::Mix_PlayingMusic)>(
      SDL_LoadFunction(SDL_LoadObject("libSDL2_mixer-2.0.so.0"), "Mix_PlayingMusic"));
  return playing && playing() != 0;
}

// Drains the main queue until `done` or `ms` have passed; the milliseconds it took.
template <typename Done>
long long drainUntil(Done done, int ms) {
  // Real time, because the fades being waited for run in real time too.
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
  };
  // The condition is tested before the first sleep: if it already holds, the function returns at
  // once and drains nothing. The result can exceed ms by roughly one turn of the loop.
  while (!done() && elapsed() < ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    MainQueue::drain();
  }
  return elapsed();
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::open(true);
    // Stopping can queue end reports, so the queue is drained before the record is cleared.
    Audio::stop();
    MainQueue::drain();
    Audio::clearRecord();
    Audio::setVolume(0, 1.0);
  }
  void TearDown() override {
    Audio::stop();
    MainQueue::drain();
  }
  // Both are fixed channels above 0, because asking for channel 0 means "choose a free one".
  static constexpr int kEffects = 20;
  static constexpr int kMusic = 10;
};

TEST_F(AudioTest, ChannelVolumeActsOnTheSoundAlreadyPlaying) {
  Sound tone = Audio::loadSound(writeTone("tone.wav", 2.0));
  ASSERT_TRUE(tone.isLoaded());
  // The three values are channel, loops and end callback. With -1 loops the sound repeats until it
  // is stopped, so it cannot run out in the middle of the checks.
  ASSERT_EQ(Audio::play(tone, {kEffects, -1, nullptr}), kEffects);
  EXPECT_TRUE(Audio::isAudible(kEffects));
  Audio::setVolume(kEffects, 0);
  EXPECT_TRUE(Audio::isPlaying(kEffects));  // muting never stops the sound
  EXPECT_FALSE(Audio::isAudible(kEffects));
  Audio::setVolume(kEffects, 1);
  EXPECT_TRUE(Audio::isAudible(kEffects));
  // A volume belongs to the channel: a later sound there plays at it.
  Audio::setVolume(kMusic, 0.3);
  ASSERT_EQ(Audio::play(tone, {kMusic, -1, nullptr}), kMusic);
  EXPECT_DOUBLE_EQ(Audio::getVolume(kMusic), 0.3);
  EXPECT_TRUE(Audio::isAudible(kMusic));
  // One dispose silences every channel playing the sound, here both of them.
  Audio::dispose(tone);
  EXPECT_FALSE(Audio::isPlaying(kEffects));
  EXPECT_FALSE(Audio::isPlaying(kMusic));
}

TEST_F(AudioTest, PlaysAreRecordedAndStopsReportAnEarlyEnd) {
  Sound tone = Audio::loadSound(writeTone("tone.wav", 2.0));
  std::vector<bool> ends;
  struct Case {
    int channel, loops, wantChannel;
  };
  // Channel 0 takes the lowest free one, so the two requests get 1 and then 2. Channel 33 is
  // refused with 0, is not recorded and reports no end, which leaves four plays from five calls.
  for (auto c :
       std::vector<Case>{{kMusic, -1, kMusic}, {kEffects, 2, kEffects}, {0, 0, 1}, {0, 0, 2}, {33, 0, 0}}) {
    EXPECT_EQ(Audio::play(tone, {c.channel, c.loops, [&](bool done) { ends.push_back(done); }}),
              c.wantChannel)
        << "asked for channel " << c.channel;
  }
  ASSERT_EQ(Audio::played().size(), 4u);
  EXPECT_EQ(Audio::played()[0].channel, kMusic);
  EXPECT_EQ(Audio::played()[0].loops, -1);
  EXPECT_EQ(Audio::played()[1].loops, 2);
  EXPECT_EQ(Audio::played()[3].path, tone.path());
  EXPECT_EQ(Audio::playingOn(kEffects), tone.path());

  Audio::stop(kEffects);
  Audio::play(tone, {kEffects, 0, nullptr});  // the channel is free again at once
  EXPECT_TRUE(ends.empty());                  // reported on the main thread, not inside stop
  MainQueue::drain();
  // false means that the sound was cut short; true is reported when it ended by itself.
  EXPECT_EQ(ends, std::vector<bool>{false});
  Audio::fadeOut(kMusic, 0);
  Audio::stop();
  MainQueue::drain();
  // One end for each accepted play that had a callback: effects, music, and channels 1 and 2. The
  // second play on the effects channel had none. Fading the music and then stopping everything
  // still reports its end only once.
  EXPECT_EQ(ends.size(), 4u);
  EXPECT_FALSE(Audio::isPlaying(kMusic));
}

TEST_F(AudioTest, FadeOutEndsTheSoundAndTheChannelKeepsItsVolume) {
  Sound tone = Audio::loadSound(writeTone("tone.wav", 5.0));
  Audio::setVolume(kMusic, 0.3);
  std::vector<bool> ends;
  Audio::play(tone, {kMusic, -1, [&](bool done) { ends.push_back(done); }});
  Audio::fadeOut(kMusic, 40);
  // The mixer fades in real time: wait for it, but not for long.
  for (int i = 0; i < 100 && ends.empty(); ++i) {
    // At most 100 turns of 10 ms, so a fade that never ends fails the test after about a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MainQueue::drain();
  }
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FALSE(Audio::isPlaying(kMusic));
  Audio::play(tone, {kMusic, 0, nullptr});
  // The fade brought the sound down to silence, but the channel's own volume must still be 0.3 for
  // the next play.
  EXPECT_DOUBLE_EQ(Audio::getVolume(kMusic), 0.3);
  EXPECT_TRUE(Audio::isAudible(kMusic));
}

TEST_F(AudioTest, ASoundLoadedAgainIsNotDecodedAgainAndOutlivesItsFirstHandle) {
  // A scene loads its sounds at every entry and disposes of them on exit.
  const std::string file = writeTone("again.wav", 0.5);
  // Later compared as a difference, since sounds decoded earlier may already be counted.
  const size_t before = Audio::decodedCount();
  Sound first = Audio::loadSound(file);
  ASSERT_TRUE(first.isLoaded());
  Audio::play(first, {kEffects, 0, nullptr});
  Audio::dispose(first);
  // Disposing also empties the handle passed in, so it tests as false.
  EXPECT_FALSE(first);
  EXPECT_FALSE(Audio::isPlaying(kEffects)) << "disposing stops what plays it";
  Sound second = Audio::loadSound(file);
  EXPECT_TRUE(second.isLoaded());
  // Two loads but only one decoding: the data outlived the disposed handle.
  EXPECT_EQ(Audio::decodedCount(), before + 1);
  EXPECT_EQ(Audio::play(second, {kEffects, 0, nullptr}), kEffects);
  EXPECT_TRUE(Audio::isAudible(kEffects));
}

TEST_F(AudioTest, MusicStreamsOnItsChannelAndOneStreamTakesOverFromAnother) {
  const std::string a = writeTone("music_a.wav", 3.0), b = writeTone("music_b.wav", 3.0);
  const size_t decoded = Audio::decodedCount();
  Sound first = Audio::loadStream(a), second = Audio::loadStream(b);
  ASSERT_TRUE(first.isLoaded());
  ASSERT_TRUE(second.isLoaded());
  EXPECT_EQ(Audio::decodedCount(), decoded) << "music is not decoded whole";
  std::vector<bool> firstEnds, secondEnds;
  EXPECT_EQ(Audio::play(first, {kMusic, -1, [&](bool done) { firstEnds.push_back(done); }}), kMusic);
  EXPECT_EQ(Audio::playingOn(kMusic), a);
  Audio::setVolume(kMusic, 0);
  EXPECT_FALSE(Audio::isAudible(kMusic));
  // The volume acts on a running stream just as it does on a decoded sound.
  Audio::setVolume(kMusic, 0.5);
  EXPECT_TRUE(Audio::isAudible(kMusic));
  // The mixer has one music player: the second stream ends the first.
  EXPECT_EQ(Audio::play(second, {kMusic + 1, -1, [&](bool done) { secondEnds.push_back(done); }}),
            kMusic + 1);
  // The takeover is reported through the queue as well, so the first stream's end shows up only
  // after this.
  MainQueue::drain();
  EXPECT_EQ(firstEnds, std::vector<bool>{false});
  EXPECT_FALSE(Audio::isPlaying(kMusic));
  EXPECT_EQ(Audio::playingOn(kMusic + 1), b);
  Audio::fadeOut(kMusic + 1, 40);
  for (int i = 0; i < 100 && secondEnds.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MainQueue::drain();
  }
  EXPECT_EQ(secondEnds, std::vector<bool>{false});
  EXPECT_FALSE(Audio::isPlaying(kMusic + 1));
  Audio::dispose(first);
  Audio::dispose(second);
  EXPECT_EQ(firstEnds.size(), 1u) << "no second end for a stream already stopped";
}

TEST_F(AudioTest, OnTheSilentDeviceAStreamThatLoopsUntilStoppedIsNotDecoded) {
  ASSERT_TRUE(Audio::isSilent());
  const std::string a = writeTone("unheard_a.wav", 3.0), b = writeTone("unheard_b.wav", 3.0);
  Sound endless = Audio::loadStream(a), finite = Audio::loadStream(b);
  std::vector<bool> endlessEnds, finiteEnds;
  // Used twice: for the first start, and again to take over from the finite stream.
  auto playEndless = [&] {
    return Audio::play(endless, {kMusic, -1, [&](bool d) { endlessEnds.push_back(d); }});
  };
  ASSERT_EQ(playEndless(), kMusic);
  EXPECT_FALSE(mixerPlaysMusic()) << "nobody hears it and it never ends by itself";
  EXPECT_TRUE(Audio::isPlaying(kMusic));
  EXPECT_EQ(Audio::playingOn(kMusic), a);
  ASSERT_EQ(Audio::played().size(), 1u);
  EXPECT_EQ(Audio::played()[0].loops, -1);
  // The mixer's volume steps run from 0 to 128. 0.001 x 128 = 0.128 rounds to 0 and cannot be
  // heard, while 0.004 x 128 = 0.512 would round to 1.
  for (double volume : {0.5, 0.0, 0.001, 1.0}) {
    Audio::setVolume(kMusic, volume);
    EXPECT_EQ(Audio::isAudible(kMusic), volume >= 0.004) << volume;  // as the mixer rounds it
  }
  // A stream that ends by itself still plays through the mixer, which says when it ends; it takes
  // over from the unheard one, and the unheard one from it.
  ASSERT_EQ(Audio::play(finite, {kMusic + 1, 0, [&](bool d) { finiteEnds.push_back(d); }}), kMusic + 1);
  // The finite stream does go through the mixer, in contrast to the endless one above.
  EXPECT_TRUE(mixerPlaysMusic());
  MainQueue::drain();
  EXPECT_EQ(endlessEnds, std::vector<bool>{false});
  EXPECT_FALSE(Audio::isPlaying(kMusic));
  ASSERT_EQ(playEndless(), kMusic);
  EXPECT_FALSE(mixerPlaysMusic());
  MainQueue::drain();
  EXPECT_EQ(finiteEnds, std::vector<bool>{false});
  EXPECT_FALSE(Audio::isPlaying(kMusic + 1));
  // Nothing ends it but a stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  MainQueue::drain();
  EXPECT_TRUE(Audio::isPlaying(kMusic));
  Audio::dispose(endless);
  MainQueue::drain();
  // The first false comes from the finite stream taking over, the second from the dispose.
  EXPECT_EQ(endlessEnds, (std::vector<bool>{false, false}));
  EXPECT_FALSE(Audio::isPlaying(kMusic));
}

TEST_F(AudioTest, AnUnheardStreamFadesOutInTheFadesTimeAndStandsStillInTheBackground) {
  Sound stream = Audio::loadStream(writeTone("unheard_fade.wav", 3.0));
  std::vector<bool> ends;
  auto ended = [&] { return !ends.empty(); };
  struct Case {
    const char* what;
    bool background;  // sent to the background for a while during the fade
  };
  for (auto c : std::vector<Case>{{"in front", false}, {"in the background", true}}) {
    SCOPED_TRACE(c.what);
    ends.clear();
    ASSERT_EQ(Audio::play(stream, {kMusic, -1, [&](bool d) { ends.push_back(d); }}), kMusic);
    // Started before the suspend, so in the second case the background interrupts a fade that is
    // already running.
    Audio::fadeOut(kMusic, 150);
    EXPECT_TRUE(Audio::isPlaying(kMusic));
    EXPECT_TRUE(Audio::isAudible(kMusic)) << "until its fade is over";
    long long away = 0;
    if (c.background) {
      AppEvents::emit("applicationSuspend");
      // 300 ms is twice the length of the fade, so one that kept running in the background would
      // have ended by now.
      away = drainUntil(ended, 300);
      EXPECT_TRUE(ends.empty()) << "a fade stands still while the sound is paused";
      AppEvents::emit("applicationResume");
    }
    // In the background case the time away is added, so took covers everything since the fade was
    // started.
    const long long took = drainUntil(ended, 2000) + away;
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(Audio::isPlaying(kMusic));
    // In front, a fade of 150 ms may seem up to 10 ms short. In the background, the 300 ms away
    // are followed by what was left of the fade, of which at least 100 ms is expected. The upper
    // limits below are wide to allow for a slow machine.
    EXPECT_GE(took, c.background ? 300 + 100 : 140);
    EXPECT_LT(took, c.background ? 1500 : 1000);
  }
  // Stopped or closed during its fade, it ends once, and the fade's end finds nothing to end.
  ends.clear();
  Audio::play(stream, {kMusic, -1, [&](bool d) { ends.push_back(d); }});
  Audio::fadeOut(kMusic, 50);
  Audio::stop(kMusic);
  Audio::play(stream, {kMusic, -1, nullptr});
  // The condition is never true, so this waits the full 150 ms, well past the 50 ms of the
  // abandoned fade.
  drainUntil([] { return false; }, 150);
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_TRUE(Audio::isPlaying(kMusic)) << "the old fade does not end the new play";
  Audio::fadeOut(kMusic, 50);
  Audio::close();
  Audio::open(true);
  // The same wait after closing and reopening: the fade left over from before must do no harm to
  // the new device.
  drainUntil([] { return false; }, 150);
  EXPECT_FALSE(Audio::isPlaying(kMusic));
}

TEST_F(AudioTest, MissingFileIsRecordedButPlaysNothingAndEndsByItself) {
  Sound missing = Audio::loadSound("media/audio/no-such-sound.mp3");
  EXPECT_FALSE(missing.isLoaded());
  bool completed = false;
  EXPECT_EQ(Audio::play(missing, {kEffects, 0, [&](bool done) { completed = done; }}), kEffects);
  ASSERT_EQ(Audio::played().size(), 1u);
  EXPECT_EQ(Audio::played()[0].path, "media/audio/no-such-sound.mp3");
  MainQueue::drain();
  // true, as for a sound that played to its end, so code that waits for the end goes on although
  // the file is missing.
  EXPECT_TRUE(completed);
  EXPECT_FALSE(Audio::isPlaying(kEffects));
}

TEST_F(AudioTest, SoundsLoadedBeforeADeferredOpenAreReadWhenTheDeviceOpens) {
  Audio::close();
  const std::string effect = writeTone("deferred.wav", 0.5), music = writeTone("deferred_music.wav", 1.0);
  const size_t decoded = Audio::decodedCount();
  Audio::deferOpening();
  Sound tone = Audio::loadSound(effect);
  Sound stream = Audio::loadStream(music);
  Sound missing = Audio::loadSound("media/audio/no-such-sound.mp3");
  Audio::setVolume(kEffects, 0.25);  // a volume set while waiting holds once it opens
  EXPECT_EQ(Audio::decodedCount(), decoded) << "nothing is read before the device opens";
  Audio::open(true);
  // Only the effect counts. The stream is not decoded whole, and the missing file has nothing to
  // decode.
  EXPECT_EQ(Audio::decodedCount(), decoded + 1);
  EXPECT_TRUE(tone.isLoaded());
  EXPECT_TRUE(stream.isLoaded());
  EXPECT_FALSE(missing.isLoaded());
  EXPECT_EQ(Audio::play(tone, {kEffects, -1, nullptr}), kEffects);
  EXPECT_DOUBLE_EQ(Audio::getVolume(kEffects), 0.25);
  EXPECT_TRUE(Audio::isAudible(kEffects));
  Audio::dispose(stream);
}

TEST_F(AudioTest, WhatNeedsTheDeviceOpensItAtOnceWhileItWaits) {
  const std::string file = writeTone("deferred_play.wav", 0.5);
  // Each of these finds the device opened for it, with the waiting sound read.
  for (const char* use : {"play", "isLoaded", "isSilent"}) {
    SCOPED_TRACE(use);
    Audio::close();
    Audio::deferOpening();
    Sound tone = Audio::loadSound(file);
    const std::string u = use;
    // Exactly one of the three uses happens in each round, and it alone has to open the device.
    const int played = u == "play" ? Audio::play(tone, {kEffects, -1, nullptr}) : 0;
    if (u == "isSilent") (void)Audio::isSilent();
    // && stops early, so isLoaded() is not called in the other two rounds, where it would open the
    // device itself.
    const bool loaded = u == "isLoaded" && tone.isLoaded();
    // Checked ahead of the isLoaded() below, which would open the device and hide a failure of the
    // use being tested.
    EXPECT_EQ(Audio::decodedCount(), 1u) << "the device opened and read the waiting sound";
    EXPECT_TRUE(tone.isLoaded());
    EXPECT_EQ(played, u == "play" ? kEffects : 0);
    EXPECT_EQ(loaded, u == "isLoaded");
    EXPECT_EQ(Audio::isAudible(kEffects), u == "play");
    Audio::stop();
    MainQueue::drain();
  }
  Audio::close();
  Audio::open(true);
}

TEST_F(AudioTest, WithoutTheSoundLibraryTheGamePlaysSilently) {
  Audio::close();
  Audio::useSoundLibrary("libbrindosa-no-such-sound-library.so.0");
  const std::string file = writeTone("nolibrary.wav", 0.5);
  Audio::deferOpening();
  // Loaded while the opening is still deferred, so this covers a sound left waiting when the open
  // fails.
  Sound waiting = Audio::loadSound(file);
  EXPECT_FALSE(Audio::open());
  EXPECT_TRUE(Audio::isSilent());
  EXPECT_FALSE(waiting.isLoaded());
  EXPECT_FALSE(Audio::loadSound(file).isLoaded());
  bool completed = false;
  // The play is accepted on its channel and recorded as usual, so callers need no special path for
  // a game without sound.
  EXPECT_EQ(Audio::play(waiting, {kEffects, 0, [&](bool done) { completed = done; }}), kEffects);
  Audio::setVolume(kEffects, 0.5);
  EXPECT_DOUBLE_EQ(Audio::getVolume(kEffects), 0.5);
  MainQueue::drain();
  EXPECT_TRUE(completed) << "a sound that cannot be heard ends by itself";
  EXPECT_EQ(Audio::played().size(), 1u);
  // The library setting outlasts this test, so it is changed back while audio is closed and then
  // proved by loading the tone once more.
  Audio::close();
  Audio::useSoundLibrary("");
  Audio::open(true);
  EXPECT_TRUE(Audio::loadSound(file).isLoaded()) << "the system's library again";
}

TEST_F(AudioTest, NoDeviceFallsBackToSilenceAndTheGameGoesOn) {
  Audio::close();
  const char* was = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Audio::open());
  EXPECT_TRUE(Audio::isSilent());
  Sound tone = Audio::loadSound(writeTone("tone.wav", 0.5));
  // A loop without end, so the channel is still taken when its volume is changed below.
  EXPECT_EQ(Audio::play(tone, {kEffects, -1, nullptr}), kEffects);
  Audio::setVolume(kEffects, 0);
  EXPECT_FALSE(Audio::isAudible(kEffects));
  EXPECT_EQ(Audio::played().size(), 1u);
  Audio::close();
  // Restored after closing, so that the next open reads it. If the variable was not set before,
  // "dummy" keeps later tests away from a real sound device.
  setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
}

}  // namespace
