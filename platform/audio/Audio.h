#pragma once
// Sound on numbered channels 1..32 (SDL2_mixer). Music and effects each use a channel of their own,
// so a channel's volume is the switch for everything on it, and it acts on a sound already playing.
// When no audio device opens, sound falls back to a silent driver and the game goes on unaware.
// Every play is recorded, so tests can read what the game played.
//
// Sounds are decoded once per run: loading a sound again (a scene that loads it at every entry)
// takes the decoded data kept from before, and dispose lets go of the handle, not of the data.
// Music is not decoded whole: it streams from its file through the mixer's one music player, so
// only one stream plays at a time (a second one takes over from the first). On the silent driver
// a stream that loops until stopped is not decoded at all, as nobody hears it: it plays, fades
// and stops for the game as it would on a device.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace detail {
struct SoundRec;
}

// A loaded sound. Copies share the data; dispose frees it for every copy.
class Sound {
 public:
  Sound() = default;
  const std::string& path() const;
  bool isLoaded() const;  // false when the file was missing or could not be decoded
  explicit operator bool() const { return rec_ != nullptr; }

 private:
  friend class Audio;
  std::shared_ptr<detail::SoundRec> rec_;
};

struct PlayOptions {
  int channel = 0;  // 1..32; 0 takes the first free channel
  int loops = 0;    // extra repeats: 0 plays once, 2 plays three times, -1 loops until stopped
  std::function<void(bool completed)> onComplete;  // on the main thread; false when stopped early
};

struct PlayRecord {
  std::string path;
  int channel = 0;
  int loops = 0;
  uint64_t atMs = 0;  // clock reading when it started
};

class Audio {
 public:
  static constexpr int kChannels = 32;

  // Opens the device; `silent` (the headless backend) uses SDL's silent driver straight away.
  // Returns false when it had to fall back to silence. Called on first use when nobody did.
  static bool open(bool silent = false);
  // Until open is called, sounds loaded wait for the device (finding one can take a while) and are
  // read when it opens; anything that needs the device itself (play, isSilent, isLoaded) opens it
  // at once. So a start can show its first frame before it looks for sound.
  static void deferOpening();
  // The file the sound library is loaded from when sound starts ("" for the system's own); only
  // while the device is closed. Without the library the game plays silently.
  static void useSoundLibrary(const std::string& file);
  static void close();
  static bool isSilent();

  // Paths are the game's own ("media/audio/bgm_1.mp3"), looked up in the resource folder.
  // A missing file is logged and gives a sound that plays nothing (but is still recorded).
  static Sound loadSound(const std::string& path);
  // Music, streamed from its file while it plays; it plays on a numbered channel like any sound
  // (the channel's volume, stop and fade act on it).
  static Sound loadStream(const std::string& path);
  // Stops every channel playing it and drops the handle (a stream's file is closed).
  static void dispose(Sound& sound);
  // How many sound files have been decoded this run (each at most once).
  static size_t decodedCount();

  // Returns the channel it plays on, or 0 when it could not start.
  static int play(const Sound& sound, PlayOptions options = {});
  static void stop(int channel = 0);  // 0 stops every channel
  static void fadeOut(int channel, uint32_t ms);
  static void setVolume(int channel, double volume);  // 0..1; 0 sets every channel
  static double getVolume(int channel);
  static bool isPlaying(int channel);
  // Playing at a volume above 0, as the mixer itself reports it.
  static bool isAudible(int channel);
  // The path of what plays on the channel, or "".
  static std::string playingOn(int channel);

  static const std::vector<PlayRecord>& played();
  static void clearRecord();

 private:
  static Sound makeSound(const std::string& path, bool stream);
};

}  // namespace platform
