#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "platform/app/AppEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/folders/Folders.h"
#include "platform/system/LateLibrary.h"

namespace platform {
namespace {
// The sound library is loaded when sound first starts, not with the program: it brings dozens of
// codec libraries with it, and mapping them all would hold up every start before its first frame.
// Without it the game plays silently.
struct Mixer {
  bool loaded = false;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ChannelFinished) ChannelFinished = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_FadeOutChannel) FadeOutChannel = nullptr;
  decltype(&::Mix_FadeOutMusic) FadeOutMusic = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_HookMusicFinished) HookMusicFinished = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
};
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
Mixer& mix() {
  static Mixer m;
  return m;
}
std::string& mixerFile() {
  static std::string file = kMixerLibrary;
  return file;
}
bool mixerTried = false;
// Loads the library once; false (with the reason in SDL's error) when it or one of its functions
// is not there.
bool loadMixer() {
  static std::string why;
  Mixer& m = mix();
  if (!mixerTried) {
    mixerTried = true;
    m = Mixer{};
    LateLibrary lib(mixerFile());
    lib.bind(m.AllocateChannels, "Mix_AllocateChannels");
    lib.bind(m.ChannelFinished, "Mix_ChannelFinished");
    lib.bind(m.CloseAudio, "Mix_CloseAudio");
    lib.bind(m.FadeOutChannel, "Mix_FadeOutChannel");
    lib.bind(m.FadeOutMusic, "Mix_FadeOutMusic");
    lib.bind(m.FreeChunk, "Mix_FreeChunk");
    lib.bind(m.FreeMusic, "Mix_FreeMusic");
    lib.bind(m.HaltChannel, "Mix_HaltChannel");
    lib.bind(m.HaltMusic, "Mix_HaltMusic");
    lib.bind(m.HookMusicFinished, "Mix_HookMusicFinished");
    lib.bind(m.LoadMUS, "Mix_LoadMUS");
    lib.bind(m.OpenAudio, "Mix_OpenAudio");
    lib.bind(m.Pause, "Mix_Pause");
    lib.bind(m.PauseMusic, "Mix_PauseMusic");
    lib.bind(m.PlayChannel, "Mix_PlayChannel");
    lib.bind(m.PlayMusic, "Mix_PlayMusic");
    lib.bind(m.Playing, "Mix_Playing");
    lib.bind(m.PlayingMusic, "Mix_PlayingMusic");
    lib.bind(m.ReserveChannels, "Mix_ReserveChannels");
    lib.bind(m.Resume, "Mix_Resume");
    lib.bind(m.ResumeMusic, "Mix_ResumeMusic");
    lib.bind(m.Volume, "Mix_Volume");
    lib.bind(m.VolumeMusic, "Mix_VolumeMusic");
    lib.bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    m.loaded = lib.loaded();
    why = lib.why();
  }
  if (!m.loaded) SDL_SetError("%s", why.c_str());
  return m.loaded;
}
}  // namespace

namespace detail {
bool mixerOpen();
struct SoundRec;
// Every open stream, so that closing the mixer closes them too: a scene may still hold its music
// when the mixer goes at exit. Never destroyed, so a record may leave it at any time.
std::set<SoundRec*>& openStreams() {
  static auto* streams = new std::set<SoundRec*>;
  return *streams;
}
struct SoundRec {
  std::string path;
  Mix_Chunk* chunk = nullptr;  // decoded data, owned by the run's cache
  Mix_Music* music = nullptr;  // a stream, owned here
  bool stream = false;         // loaded as a stream
  bool pending = false;        // loaded while opening the device waited: read when it opens
  ~SoundRec() {
    openStreams().erase(this);
    if (music && mixerOpen()) mix().FreeMusic(music);
  }
};
// Closes every stream still open; called while the mixer is still there.
void closeStreams() {
  for (SoundRec* rec : openStreams())
    if (rec->music) {
      mix().FreeMusic(rec->music);
      rec->music = nullptr;
    }
  openStreams().clear();
}
}  // namespace detail

namespace {

enum class Mode { Closed, Mixer, Null };

struct Channel {
  std::shared_ptr<detail::SoundRec> sound;  // keeps the data alive while it plays
  std::function<void(bool)> onComplete;
  bool stopping = false;  // ended by stop, fadeOut or dispose rather than by running out
  double volume = 1.0;
  // A stream that loops until stopped, on the silent device: nobody hears it and it never ends by
  // itself, so the mixer is not given it to decode; this record alone plays it, and its fade out
  // is a timer of the same length.
  bool unheard = false;
  uint64_t fadeEndsAt = 0;  // SDL ticks when its fade out ends; 0 when not fading
  uint32_t fadeLeftMs = 0;  // while the sound is paused in the background: what its fade has left
  SDL_TimerID fadeTimer = 0;
};

struct State {
  Mode mode = Mode::Closed;
  bool silent = true;
  std::array<Channel, Audio::kChannels + 1> channels;  // index 0 unused: 0 means "all" or "any"
  std::array<std::atomic<uint32_t>, Audio::kChannels + 1> playId{};
  std::vector<PlayRecord> record;
  std::set<std::string> reportedMissing;
  std::map<std::string, Mix_Chunk*> decoded;  // resolved file -> its data, for the whole run
  std::atomic<int> musicChannel{0};           // the channel the stream plays on, 0 when none
  bool deferred = false;                      // sounds wait for the device to open (deferOpening)
  bool paused = false;                        // in the background: the mixer is paused
  bool timers = false;                        // SDL's timers were started for the fades of unheard streams
  std::vector<std::weak_ptr<detail::SoundRec>> pending;
  // At exit the channels free their sounds, and freeing a playing sound halts its channel, whose
  // finished callback would post to a main queue that may already be gone: the mixer is told to
  // call nothing more, and stops every channel and the stream, before any sound is freed. Then
  // nothing plays the decoded data, which goes with this cache, and
  // the streams still open are closed.
  ~State() {
    for (auto& c : channels)
      if (c.fadeTimer) SDL_RemoveTimer(c.fadeTimer);
    if (mode != Mode::Mixer) return;
    mix().ChannelFinished(nullptr);
    mix().HookMusicFinished(nullptr);
    mix().HaltChannel(-1);
    mix().HaltMusic();
    detail::closeStreams();
    for (auto& [file, chunk] : decoded) mix().FreeChunk(chunk);
    decoded.clear();
    mode = Mode::Closed;
  }
};
State& st() {
  static State s;
  return s;
}

bool isStream(const Channel& c) {
  return c.sound && c.sound->music;
}

bool validChannel(int ch) {
  return ch >= 1 && ch <= Audio::kChannels;
}

std::string resolve(const std::string& path) {
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(Folders::resource()) / path).string();
}

// Runs on the main thread when a channel has stopped: frees it and tells the caller.
void channelEnded(int ch, uint32_t id) {
  auto& s = st();
  if (!validChannel(ch) || s.playId[static_cast<size_t>(ch)].load() != id) return;  // replaced since
  auto& c = s.channels[static_cast<size_t>(ch)];
  auto done = std::move(c.onComplete);
  bool completed = !c.stopping;
  if (c.fadeTimer) SDL_RemoveTimer(c.fadeTimer);
  c = Channel{nullptr, nullptr, false, c.volume};
  if (done) done(completed);
}

// Runs on the main thread when the fade of an unheard stream may be over. A timer can be late
// to be cancelled, so the channel's own fade decides.
void fadeDue(int ch) {
  auto& c = st().channels[static_cast<size_t>(ch)];
  if (!c.unheard || c.fadeEndsAt == 0 || SDL_GetTicks64() < c.fadeEndsAt) return;
  channelEnded(ch, st().playId[static_cast<size_t>(ch)].load());
}

// On SDL's timer thread.
extern "C" Uint32 onFadeDue(Uint32, void* param) {
  const int ch = static_cast<int>(reinterpret_cast<intptr_t>(param));
  MainQueue::post([ch] { fadeDue(ch); });
  return 0;  // once
}

// Starts (or, after the background, goes on with) the fade of an unheard stream; false when no
// timer could be had.
bool startFade(int ch, uint32_t ms) {
  auto& s = st();
  auto& c = s.channels[static_cast<size_t>(ch)];
  if (s.paused) {  // the mixer does not fade what it has paused
    c.fadeLeftMs = c.fadeLeftMs ? std::min(c.fadeLeftMs, ms) : ms;
    return true;
  }
  const uint64_t endsAt = SDL_GetTicks64() + ms;
  if (c.fadeEndsAt && c.fadeEndsAt <= endsAt) return true;  // a fade already under way ends sooner
  if (!s.timers) {
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) return false;
    s.timers = true;
  }
  const SDL_TimerID timer = SDL_AddTimer(ms, onFadeDue, reinterpret_cast<void*>(static_cast<intptr_t>(ch)));
  if (!timer) return false;
  if (c.fadeTimer) SDL_RemoveTimer(c.fadeTimer);
  c.fadeTimer = timer;
  c.fadeEndsAt = endsAt;
  c.fadeLeftMs = 0;
  return true;
}

// In the background a fade under way stands still, and goes on with what it had left on coming back.
void pauseFades(bool pause) {
  auto& s = st();
  if (s.paused == pause) return;
  if (pause) {
    const uint64_t now = SDL_GetTicks64();
    for (auto& c : s.channels) {
      if (!c.unheard || !c.fadeEndsAt) continue;
      if (c.fadeTimer) SDL_RemoveTimer(c.fadeTimer);
      c.fadeLeftMs = c.fadeEndsAt > now ? static_cast<uint32_t>(c.fadeEndsAt - now) : 1;
      c.fadeTimer = 0;
      c.fadeEndsAt = 0;
    }
  }
  s.paused = pause;
  if (pause) return;
  for (int ch = 1; ch <= Audio::kChannels; ++ch) {
    auto& c = s.channels[static_cast<size_t>(ch)];
    if (!c.unheard || !c.fadeLeftMs) continue;
    if (!startFade(ch, c.fadeLeftMs)) Audio::stop(ch);
  }
}

// SDL_mixer calls this on its own thread (or inside a halt): hand it to the main thread.
extern "C" void onChannelFinished(int ch) {
  if (!validChannel(ch)) return;
  uint32_t id = st().playId[static_cast<size_t>(ch)].load();
  MainQueue::post([ch, id] { channelEnded(ch, id); });
}

// The same for the stream.
extern "C" void onMusicFinished() {
  const int ch = st().musicChannel.load();
  if (!validChannel(ch)) return;
  uint32_t id = st().playId[static_cast<size_t>(ch)].load();
  MainQueue::post([ch, id] { channelEnded(ch, id); });
}

bool openMixer() {
  // SDL would turn SIGTERM and SIGINT into quit events that a headless run never reads, so a stop
  // asked for during start-up would be lost; the engine's loop installs its own handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!loadMixer()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix().AllocateChannels(Audio::kChannels + 1);
  mix().ReserveChannels(1);  // mixer channel 0 is never picked as a free channel
  mix().ChannelFinished(onChannelFinished);
  mix().HookMusicFinished(onMusicFinished);
  return true;
}

void ensureOpen() {
  if (st().mode == Mode::Closed) Audio::open(false);
}

// The channel's volume as the mixer has it.
int mixerVolume(int ch) {
  return static_cast<int>(st().channels[static_cast<size_t>(ch)].volume * MIX_MAX_VOLUME + 0.5);
}

void applyVolume(int ch) {
  if (st().mode != Mode::Mixer) return;
  const int v = mixerVolume(ch);
  mix().Volume(ch, v);
  if (st().musicChannel.load() == ch) mix().VolumeMusic(v);
}

// The decoded data of a sound file, decoded on its first load of the run.
Mix_Chunk* decodedChunk(const std::string& file) {
  auto& s = st();
  if (auto it = s.decoded.find(file); it != s.decoded.end()) return it->second;
  Mix_Chunk* chunk = mix().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (chunk) s.decoded[file] = chunk;
  return chunk;
}

// Reads the sound's file into the open mixer (or finds there is nothing to read).
void loadInto(detail::SoundRec& rec) {
  auto& s = st();
  rec.pending = false;
  if (rec.stream) {
    // Opens the file and reads its header; the mixer decodes as it plays.
    if (s.mode == Mode::Mixer) rec.music = mix().LoadMUS(resolve(rec.path).c_str());
    if (rec.music) detail::openStreams().insert(&rec);
    if (!rec.music && s.reportedMissing.insert(rec.path).second)
      logMessage(LogCategory::Audio, "audio: cannot open \"%s\": %s", rec.path.c_str(), Mix_GetError());
    return;
  }
  if (s.mode == Mode::Mixer) rec.chunk = decodedChunk(resolve(rec.path));
  if (!rec.chunk && s.reportedMissing.insert(rec.path).second)
    logMessage(LogCategory::Audio, "audio: cannot load \"%s\": %s", rec.path.c_str(), Mix_GetError());
}

}  // namespace

namespace detail {
bool mixerOpen() {
  return st().mode == Mode::Mixer;
}
}  // namespace detail

const std::string& Sound::path() const {
  static const std::string none;
  return rec_ ? rec_->path : none;
}
bool Sound::isLoaded() const {
  if (rec_ && rec_->pending) ensureOpen();
  return rec_ && (rec_->chunk || rec_->music);
}

void Audio::useSoundLibrary(const std::string& file) {
  if (st().mode != Mode::Closed) return;
  mixerFile() = file.empty() ? kMixerLibrary : file;
  mixerTried = false;
}

void Audio::deferOpening() {
  if (st().mode == Mode::Closed) st().deferred = true;
}

namespace {
// The sounds loaded while the device waited, read now that it is open (or known to be missing).
void loadPending() {
  auto& s = st();
  s.deferred = false;
  auto pending = std::move(s.pending);
  s.pending.clear();
  for (auto& weak : pending)
    if (auto rec = weak.lock(); rec && rec->pending) loadInto(*rec);
}
}  // namespace

bool Audio::open(bool silent) {
  auto& s = st();
  if (s.mode != Mode::Closed) return !s.silent;
  bool real = false;
  if (!silent) real = openMixer();
  if (!real && !loadMixer()) {
    logMessage(LogCategory::Audio, "audio: no sound library %s (%s); playing silently", mixerFile().c_str(),
               SDL_GetError());
    s.mode = Mode::Null;
    s.silent = true;
    loadPending();
    return false;
  }
  if (!real) {
    if (!silent) logMessage(LogCategory::Audio, "audio: no device (%s); playing silently", SDL_GetError());
    // SDL's own silent driver keeps channel bookkeeping real: a sound ends when it would on a
    // device. Only a stream that loops until stopped is not decoded there (see Channel::unheard).
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!openMixer()) {
      s.mode = Mode::Null;
      s.silent = true;
      loadPending();
      return false;
    }
  }
  // In the background the sound pauses, as on a phone, and goes on where it was on coming back.
  static bool listening = false;
  if (!listening) {
    listening = true;
    AppEvents::addListener([](const AppEvent& e) {
      if (st().mode != Mode::Mixer) return;
      if (e.type == "applicationSuspend") {
        mix().Pause(-1);
        mix().PauseMusic();
        pauseFades(true);
      }
      if (e.type == "applicationResume") {
        mix().Resume(-1);
        mix().ResumeMusic();
        pauseFades(false);
      }
    });
  }
  s.mode = Mode::Mixer;
  const char* driver = SDL_GetCurrentAudioDriver();
  s.silent = !real || (driver && std::string(driver) == "dummy");
  for (int ch = 1; ch <= kChannels; ++ch) applyVolume(ch);
  loadPending();
  return real;
}

void Audio::close() {
  auto& s = st();
  if (s.mode == Mode::Mixer) {
    mix().ChannelFinished(nullptr);
    mix().HookMusicFinished(nullptr);
    mix().HaltChannel(-1);
    mix().HaltMusic();
  }
  s.musicChannel = 0;
  for (int ch = 1; ch <= kChannels; ++ch) {
    s.playId[static_cast<size_t>(ch)]++;
    auto& c = s.channels[static_cast<size_t>(ch)];
    if (c.fadeTimer) SDL_RemoveTimer(c.fadeTimer);
    c = Channel{nullptr, nullptr, false, c.volume};
  }
  if (s.timers) SDL_QuitSubSystem(SDL_INIT_TIMER);
  s.timers = false;
  s.paused = false;
  if (s.mode == Mode::Mixer) {
    // Every channel is halted: nothing points at the decoded data any more.
    detail::closeStreams();
    for (auto& [file, chunk] : s.decoded) mix().FreeChunk(chunk);
    s.decoded.clear();
    mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.mode = Mode::Closed;
}

bool Audio::isSilent() {
  ensureOpen();
  return st().silent;
}

Sound Audio::makeSound(const std::string& path, bool stream) {
  Sound snd;
  snd.rec_ = std::make_shared<detail::SoundRec>();
  snd.rec_->path = path;
  snd.rec_->stream = stream;
  auto& s = st();
  if (s.mode == Mode::Closed && s.deferred) {
    snd.rec_->pending = true;
    s.pending.push_back(snd.rec_);
    return snd;
  }
  ensureOpen();
  loadInto(*snd.rec_);
  return snd;
}

Sound Audio::loadSound(const std::string& path) {
  return makeSound(path, false);
}

Sound Audio::loadStream(const std::string& path) {
  return makeSound(path, true);
}

size_t Audio::decodedCount() {
  return st().decoded.size();
}

void Audio::dispose(Sound& sound) {
  if (!sound.rec_) return;
  auto& s = st();
  for (int ch = 1; ch <= kChannels; ++ch)
    if (s.channels[static_cast<size_t>(ch)].sound == sound.rec_) stop(ch);
  // The decoded data stays in the run's cache for the next load; a stream's file is closed.
  if (sound.rec_->music && s.mode == Mode::Mixer) {
    mix().FreeMusic(sound.rec_->music);  // halts it first if it still plays
    sound.rec_->music = nullptr;
  }
  sound.rec_.reset();
}

int Audio::play(const Sound& sound, PlayOptions options) {
  ensureOpen();
  auto& s = st();
  if (!sound.rec_) return 0;
  int ch = options.channel;
  if (ch != 0 && !validChannel(ch)) return 0;
  if (ch == 0) {
    for (int c = 1; c <= kChannels && ch == 0; ++c)
      if (!isPlaying(c)) ch = c;
    if (ch == 0) return 0;
  }
  if (isPlaying(ch)) stop(ch);
  int loops = std::max(options.loops, -1);
  const bool unheard = s.mode == Mode::Mixer && s.silent && sound.rec_->music && loops == -1;
  if (s.mode == Mode::Mixer && sound.rec_->music) {
    // One stream at a time: it takes over from any other.
    const int other = s.musicChannel.load();
    if (validChannel(other) && other != ch && isStream(s.channels[static_cast<size_t>(other)])) stop(other);
    s.musicChannel = ch;
    applyVolume(ch);
    // The music player counts plays, not repeats.
    if (!unheard && mix().PlayMusic(sound.rec_->music, loops < 0 ? -1 : loops + 1) < 0) {
      s.musicChannel = 0;
      return 0;
    }
  } else if (s.mode == Mode::Mixer && sound.rec_->chunk) {
    applyVolume(ch);
    if (mix().PlayChannel(ch, sound.rec_->chunk, loops) < 0) return 0;
  }
  s.playId[static_cast<size_t>(ch)]++;
  auto& c = s.channels[static_cast<size_t>(ch)];
  c.sound = sound.rec_;
  c.onComplete = std::move(options.onComplete);
  c.stopping = false;
  c.unheard = unheard;
  if (s.record.size() >= 8192) s.record.erase(s.record.begin(), s.record.begin() + 4096);  // a long run
  s.record.push_back({sound.rec_->path, ch, loops, Clock::now()});
  // Nothing to hear (a missing file or no mixer at all) lasts no time, unless it loops.
  if ((s.mode != Mode::Mixer || !sound.isLoaded()) && loops != -1) {
    uint32_t id = s.playId[static_cast<size_t>(ch)].load();
    MainQueue::post([ch, id] { channelEnded(ch, id); });
  }
  return ch;
}

void Audio::stop(int channel) {
  auto& s = st();
  if (channel == 0) {
    for (int ch = 1; ch <= kChannels; ++ch) stop(ch);
    return;
  }
  if (!validChannel(channel)) return;
  auto& c = s.channels[static_cast<size_t>(channel)];
  if (!c.sound) return;
  // The caller hears of the stop in a later main-thread turn, even if the channel plays anew first.
  if (auto done = std::move(c.onComplete)) MainQueue::post([done] { done(false); });
  c.onComplete = nullptr;
  c.stopping = true;
  if (c.unheard) {
    if (s.musicChannel.load() == channel) s.musicChannel = 0;
    if (c.fadeTimer) SDL_RemoveTimer(c.fadeTimer);
    c.unheard = false;
    c.fadeTimer = 0;
    c.fadeEndsAt = 0;
    c.fadeLeftMs = 0;
  } else if (s.mode == Mode::Mixer && isStream(c)) {
    s.playId[static_cast<size_t>(channel)]++;  // the halt's finished call is not this play's end
    if (s.musicChannel.load() == channel) s.musicChannel = 0;
    mix().HaltMusic();
  } else if (s.mode == Mode::Mixer && mix().Playing(channel)) {
    mix().HaltChannel(channel);
  }
  // The channel is free for the next play at once.
  c.sound = nullptr;
}

void Audio::fadeOut(int channel, uint32_t ms) {
  auto& s = st();
  if (channel == 0) {
    for (int ch = 1; ch <= kChannels; ++ch) fadeOut(ch, ms);
    return;
  }
  if (!validChannel(channel) || !s.channels[static_cast<size_t>(channel)].sound) return;
  auto& c = s.channels[static_cast<size_t>(channel)];
  if (c.unheard) {
    if (ms == 0 || !startFade(channel, ms)) {
      stop(channel);
      return;
    }
    c.stopping = true;
    return;
  }
  if (isStream(c)) {
    if (s.mode != Mode::Mixer || !mix().PlayingMusic() || ms == 0) {
      stop(channel);
      return;
    }
    c.stopping = true;
    mix().FadeOutMusic(static_cast<int>(ms));
    return;
  }
  if (s.mode != Mode::Mixer || !mix().Playing(channel) || ms == 0) {
    stop(channel);
    return;
  }
  c.stopping = true;
  mix().FadeOutChannel(channel, static_cast<int>(ms));
}

void Audio::setVolume(int channel, double volume) {
  volume = std::clamp(volume, 0.0, 1.0);
  if (channel == 0) {
    for (int ch = 1; ch <= kChannels; ++ch) setVolume(ch, volume);
    return;
  }
  if (!validChannel(channel)) return;
  st().channels[static_cast<size_t>(channel)].volume = volume;
  applyVolume(channel);
}

double Audio::getVolume(int channel) {
  return validChannel(channel) ? st().channels[static_cast<size_t>(channel)].volume : 0.0;
}

bool Audio::isPlaying(int channel) {
  if (!validChannel(channel)) return false;
  return st().channels[static_cast<size_t>(channel)].sound != nullptr;
}

bool Audio::isAudible(int channel) {
  if (!isPlaying(channel)) return false;
  if (st().channels[static_cast<size_t>(channel)].unheard) return mixerVolume(channel) > 0;
  if (st().mode == Mode::Mixer) {
    if (isStream(st().channels[static_cast<size_t>(channel)]))
      return mix().PlayingMusic() && mix().VolumeMusic(-1) > 0;
    return mix().Playing(channel) && mix().Volume(channel, -1) > 0;
  }
  return getVolume(channel) > 0;
}

std::string Audio::playingOn(int channel) {
  if (!isPlaying(channel)) return "";
  return st().channels[static_cast<size_t>(channel)].sound->path;
}

const std::vector<PlayRecord>& Audio::played() {
  return st().record;
}
void Audio::clearRecord() {
  st().record.clear();
}

}  // namespace platform
