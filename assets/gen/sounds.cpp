// The sounds, synthesised: button, the day's music loop, oven, delivery, end of day, cash register,
// daily reward, wheel peg and win, and the reminder chime. Written in the format each path names
// (MP3 through libsndfile's LAME encoder, the reminder as 16-bit PCM in a CAF file).
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "gen.h"

namespace gen {
namespace {

// Each sound is a list of float samples from a small synthesiser function, placed by time, gain
// and pan into a two-channel buffer. The buffer is scaled to a set peak only after the last part
// is mixed in, so gains matter only relative to each other. It then passes through libsndfile,
// which writes into a string in memory instead of a file. addSounds ties each output path to a
// callback that runs this whole chain. Sounds that need randomness create their own seeded
// generator inside the callback, so one sound's draws cannot shift another's.
constexpr int kRate = 44100;

// Both channels start silent and have the same length; size() reads only the left one, so they
// must never be resized apart.
struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n) : l(n, 0.f), r(n, 0.f) {}
  size_t size() const { return l.size(); }
  // Adds a mono signal at a pan (-1 left .. 1 right), wrapping around the end when loop is set.
  void add(size_t at, const std::vector<float>& s, double gain, double pan, bool loop = false) {
    // Equal-power panning: the squares of the two gains add up to gain squared, so loudness holds
    // as a sound moves. Pan 0 gives 0.707 on each side, and pan -0.3 gives 0.806 left and 0.592
    // right. A pan outside -1 to 1 would take the root of a negative number.
    double gl = gain * std::sqrt((1 - pan) / 2), gr = gain * std::sqrt((1 + pan) / 2);
    for (size_t i = 0; i < s.size(); ++i) {
      size_t k = at + i;
      // Without loop, a tail that runs past the end is cut off there, and the buffer never grows.
      if (k >= size()) {
        if (!loop) break;
        k %= size();
      }
      l[k] += static_cast<float>(s[i] * gl);
      r[k] += static_cast<float>(s[i] * gr);
    }
  }
};

// Equal temperament with note 69 at 440 Hz: every 12 steps double the frequency, so 72 gives about
// 523.3 Hz and 60 about 261.6 Hz.
double freqOf(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A plucked string (Karplus-Strong), the mandolin of the tune.
std::vector<float> pluck(double f, double dur, Rng& rng, double bright = 0.5) {
  size_t n = static_cast<size_t>(dur * kRate);
  // The delay line's length sets the pitch and is cut to whole samples: 523.3 Hz gives 84.3, so 84
  // samples, which sounds at 525 Hz. High notes are therefore slightly sharp.
  size_t p = std::max<size_t>(2, static_cast<size_t>(kRate / f));
  std::vector<float> buf(p), out(n);
  // One draw per cell, so the pitch decides how many draws a note takes. Changing one note of the
  // tune changes the noise of all later ones.
  for (auto& b : buf) b = static_cast<float>(rng.range(-1, 1));
  size_t idx = 0;
  float prev = 0;
  for (size_t i = 0; i < n; ++i) {
    float v = buf[idx];
    // Each pass round the line averages neighbouring samples, so high overtones die first, and
    // 0.996 makes the whole string fade. With bright 0.6 the mix is 0.8 of this sample and 0.2 of
    // the one before.
    float nv = static_cast<float>(0.996 * (bright * v + (1 - bright) * 0.5 * (v + prev)));
    prev = v;
    buf[idx] = nv;
    idx = (idx + 1) % p;
    // A 40-sample rise and a 400-sample fall prevent clicks. The subtraction is unsigned, so the
    // fall needs a note of at least 400 samples, about 9 ms.
    double env = std::min(1.0, i / 40.0) * (i > n - 400 ? (n - i) / 400.0 : 1.0);
    out[i] = static_cast<float>(v * env);
  }
  return out;
}

// A soft reed tone (accordion-like): detuned saws through a one-pole low-pass with a slow swell.
std::vector<float> reed(double f, double dur, double attack = 0.05, double release = 0.15) {
  size_t n = static_cast<size_t>(dur * kRate);
  std::vector<float> out(n);
  double ph1 = 0, ph2 = 0, lp = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    ph1 += f / kRate;
    // The second saw is 0.4% sharp, so the pair drifts in and out of phase: at 261.6 Hz it beats
    // about once a second.
    ph2 += f * 1.004 / kRate;
    ph1 -= std::floor(ph1);
    ph2 -= std::floor(ph2);
    double s = (2 * ph1 - 1) + (2 * ph2 - 1);
    lp += 0.08 * (s - lp);
    // Rise and fall are multiplied. A 0.24 s note with attack 0.01 and release 0.08 is at full
    // level from 0.01 s to 0.16 s.
    double env = std::min(1.0, t / attack) * std::min(1.0, (dur - t) / release);
    out[i] = static_cast<float>(lp * 0.5 * env);
  }
  return out;
}

// A bell: a few inharmonic partials with exponential decay.
std::vector<float> bell(double f, double dur, double decay = 3.0) {
  size_t n = static_cast<size_t>(dur * kRate);
  std::vector<float> out(n);
  const double partial[4] = {1.0, 2.0, 2.76, 5.4}, amp[4] = {1.0, 0.5, 0.35, 0.15};
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate, s = 0;
    // Higher partials fade faster: with decay 2.5 the four rates are 2.5, 4, 5.5 and 7 per second,
    // so the strike is bright and the tail nearly pure.
    for (int k = 0; k < 4; ++k)
      s += amp[k] * std::sin(2 * kPi * f * partial[k] * t) * std::exp(-t * decay * (1 + k * 0.6));
    // The four amplitudes add up to 2, so halving keeps the result within -1 to 1.
    out[i] = static_cast<float>(s * 0.5 * std::min(1.0, t / 0.002));
  }
  return out;
}

// A sine with its octave at 0.3, rising in 10 ms and then decaying. There is no closing fade: a
// 0.9 s note ends at about 3% of its level.
std::vector<float> bass(double f, double dur) {
  size_t n = static_cast<size_t>(dur * kRate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / 0.01) * std::exp(-t * 4);
    out[i] = static_cast<float>((std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)) * env);
  }
  return out;
}

// Random samples through a one-pole low-pass, shaped by env, which is given the time in seconds. A
// small lpCoef sounds duller and also quieter; values near 1 let nearly all of the hiss through.
std::vector<float> noise(double dur, Rng& rng, double lpCoef, const std::function<double(double)>& env) {
  size_t n = static_cast<size_t>(dur * kRate);
  std::vector<float> out(n);
  double lp = 0;
  for (size_t i = 0; i < n; ++i) {
    lp += lpCoef * (rng.range(-1, 1) - lp);
    out[i] = static_cast<float>(lp * env(static_cast<double>(i) / kRate));
  }
  return out;
}

std::vector<float> sweep(double f0, double f1, double dur, double decay, bool square = false) {
  size_t n = static_cast<size_t>(dur * kRate);
  std::vector<float> out(n);
  double ph = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = f0 + (f1 - f0) * t / dur;
    // Phase is summed step by step because the frequency moves. Using sin(2 pi f t) with the
    // moving f would slide twice as far: 1100 to 650 Hz would end at 200.
    ph += f / kRate;
    double s = square ? (std::fmod(ph, 1.0) < 0.5 ? 1 : -1) * 0.5 : std::sin(2 * kPi * ph);
    out[i] = static_cast<float>(s * std::exp(-t * decay) * std::min(1.0, t / 0.003));
  }
  return out;
}

// One factor serves both channels, which preserves the panning. Quiet mixes are raised as well as
// loud ones lowered.
void normalise(Stereo& s, double peak) {
  // The tiny floor keeps a silent buffer silent instead of dividing by zero.
  float m = 1e-6f;
  for (size_t i = 0; i < s.size(); ++i) m = std::max({m, std::abs(s.l[i]), std::abs(s.r[i])});
  float k = static_cast<float>(peak / m);
  for (size_t i = 0; i < s.size(); ++i) {
    s.l[i] *= k;
    s.r[i] *= k;
  }
}

// libsndfile writing into memory.
struct Mem {
  std::string data;
  sf_count_t pos = 0;
};
sf_count_t vLen(void* u) {
  return static_cast<sf_count_t>(static_cast<Mem*>(u)->data.size());
}
sf_count_t vSeek(sf_count_t off, int whence, void* u) {
  Mem* m = static_cast<Mem*>(u);
  sf_count_t base = whence == SEEK_SET   ? 0
                    : whence == SEEK_CUR ? m->pos
                                         : static_cast<sf_count_t>(m->data.size());
  // The position may lie beyond the end; a later write then grows the string and fills the gap
  // with zero bytes.
  m->pos = std::max<sf_count_t>(0, base + off);
  return m->pos;
}
sf_count_t vRead(void* p, sf_count_t n, void* u) {
  Mem* m = static_cast<Mem*>(u);
  sf_count_t avail = std::max<sf_count_t>(0, static_cast<sf_count_t>(m->data.size()) - m->pos);
  n = std::min(n, avail);
  std::memcpy(p, m->data.data() + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}
sf_count_t vWrite(const void* p, sf_count_t n, void* u) {
  Mem* m = static_cast<Mem*>(u);
  // Grows only when the write passes the end, so going back to rewrite a header leaves the data
  // after it intact.
  if (static_cast<size_t>(m->pos + n) > m->data.size()) m->data.resize(static_cast<size_t>(m->pos + n));
  std::memcpy(m->data.data() + m->pos, p, static_cast<size_t>(n));
  m->pos += n;
  return n;
}
sf_count_t vTell(void* u) {
  return static_cast<Mem*>(u)->pos;
}

std::string encode(const Stereo& s, int format) {
  // The callbacks are matched by position, so their order must follow the library's struct:
  // length, seek, read, write, tell.
  SF_VIRTUAL_IO io{vLen, vSeek, vRead, vWrite, vTell};
  Mem mem;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format;
  SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
  // A format the library cannot open yields an empty string, not an error.
  if (!f) return {};
  // These settings apply to MPEG only and must be sent before the first samples are written.
  if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    double level = 0.35;
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
  }
  // The library expects left and right samples alternating, while Stereo keeps them apart.
  std::vector<float> frames(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    frames[2 * i] = std::clamp(s.l[i], -1.f, 1.f);
    frames[2 * i + 1] = std::clamp(s.r[i], -1.f, 1.f);
  }
  // The count is in frames, one left and right pair each, not in floats.
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(s.size()));
  // Closing flushes the encoder and completes the header, so the data may be taken only after it.
  sf_close(f);
  return mem.data;
}

std::string mp3(const Stereo& s) {
  return encode(s, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}

// The day's music: 16 bars at 120 beats a minute (32 s), a cheerful tune in C over
// C - G - Am - F (a bar each, four times), mandolin melody, reed chords and a plucked bass. Every tail wraps
// around the end, so the loop is seamless.
Stereo music() {
  const double beat = 0.5;
  // Must equal 16 bars of 4 beats: 16 x 88200 = 1411200 samples. Any other length would leave a
  // gap or an overlap at the loop point.
  const size_t total = static_cast<size_t>(32.0 * kRate);
  Stereo out(total);
  Rng rng(hashOf("bgm_1"));
  const std::array<std::array<int, 3>, 4> chords = {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
  // Each root lies an octave below the first note of its chord, such as 48 under 60.
  const std::array<int, 4> roots = {48, 43, 45, 41};
  // one melody phrase per chord (eighth notes, -1 rests), chord tones and passing notes
  const std::array<std::array<int, 8>, 8> phrases = {{{72, 76, 79, 76, 74, 72, 74, 76},
                                                      {71, 74, 79, 74, 72, 71, 69, 71},
                                                      {72, 76, 81, 76, 79, 77, 76, 74},
                                                      {72, 69, 65, 69, 72, -1, 74, 72},
                                                      {76, 79, 84, 79, 76, 74, 72, 74},
                                                      {74, 71, 67, 71, 74, 77, 76, 74},
                                                      {72, 76, 72, 69, 72, 76, 79, 76},
                                                      {77, 76, 74, 72, 69, 72, -1, -1}}};
  for (int bar = 0; bar < 16; ++bar) {
    // Chords repeat every 4 bars and phrases every 8, so bar 13 has chord 1 and phrase 5, and the
    // whole melody is heard twice.
    int c = bar % 4;
    size_t barStart = static_cast<size_t>(bar * 4 * beat * kRate);
    // bass on beats 1 and 3, fifth on 3
    out.add(barStart, bass(freqOf(roots[c]), 0.9), 0.55, 0, true);
    out.add(barStart + static_cast<size_t>(2 * beat * kRate), bass(freqOf(roots[c] + 7), 0.9), 0.45, 0, true);
    // reed chords on the off-beats
    for (int b = 0; b < 4; ++b)
      for (int note : chords[c])
        out.add(barStart + static_cast<size_t>((b + 0.5) * beat * kRate),
                reed(freqOf(note), 0.24, 0.01, 0.08), 0.12, -0.3, true);
    // melody
    const auto& ph = phrases[bar % 8];  // each phrase is written over its bar's chord
    for (int e = 0; e < 8; ++e) {
      if (ph[e] < 0) continue;
      // Eighth notes are 0.25 s apart, so e = 3 starts 33075 samples into the bar. Plucks last 0.7
      // s and ring over the notes that follow.
      size_t at = barStart + static_cast<size_t>(e * beat / 2 * kRate);
      out.add(at, pluck(freqOf(ph[e]), 0.7, rng, 0.6), 0.45, 0.25, true);
      // mandolin tremolo double on the first note of each half bar
      if (e % 4 == 0) out.add(at + kRate / 16, pluck(freqOf(ph[e]), 0.4, rng, 0.6), 0.25, 0.25, true);
    }
  }
  normalise(out, 0.8);
  return out;
}

// Hands fn a silent buffer of dur seconds and scales what it mixed. Parts added without loop must
// end within dur or lose their tails.
Stereo build(double dur, const std::function<void(Stereo&)>& fn, double peak = 0.8) {
  Stereo s(static_cast<size_t>(dur * kRate));
  fn(s);
  normalise(s, peak);
  return s;
}

size_t at(double t) {
  return static_cast<size_t>(t * kRate);
}

}  // namespace

// The callbacks capture nothing, so their results do not depend on the order in which they run.
void addSounds(Registry& reg) {
  reg.addFile("media/audio/bgm_1.mp3", "sounds", [] { return mp3(music()); });
  reg.addFile("media/audio/button-pause.mp3", "sounds", [] {
    return mp3(build(
        0.15,
        [](Stereo& s) {
          s.add(0, sweep(1100, 650, 0.12, 40), 1.0, 0);
          s.add(0, sweep(2200, 1300, 0.05, 90), 0.3, 0);
        },
        0.7));
  });
  reg.addFile("media/audio/oven.mp3", "sounds", [] {
    return mp3(build(1.1, [](Stereo& s) {
      Rng rng(hashOf("oven"));
      s.add(0, sweep(120, 60, 0.25, 12), 0.9, 0);  // the door's thump
      // Half a sine over one second, so the whoosh swells from silence and returns to it. It draws
      // from rng before the hiss below; swapping the two would change both.
      s.add(at(0.05),
            noise(1.0, rng, 0.06, [](double t) { return std::sin(kPi * std::min(1.0, t / 1.0)) * 0.8; }), 0.9,
            0);  // the fire's whoosh
      s.add(at(0.1), noise(0.9, rng, 0.3, [](double t) { return 0.15 * std::exp(-t * 2); }), 1.0, 0.3);
    }));
  });
  reg.addFile("media/audio/pizza-vroom.mp3", "sounds", [] {
    return mp3(build(1.3, [](Stereo& s) {
      // a scooter passing: a buzzing engine that rises and pans across
      size_t n = at(1.3);
      std::vector<float> eng(n);
      double ph = 0;
      for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch climbs from 70 to 180 Hz in 0.6 s, holds until 0.8 s, then sinks to 165 Hz at
        // the end.
        double f = 70 + 110 * std::min(1.0, t / 0.6) - 30 * std::max(0.0, t - 0.8);
        ph += f / kRate;
        double saw = 2 * (ph - std::floor(ph)) - 1;
        double am = 0.7 + 0.3 * std::sin(2 * kPi * 28 * t);
        // The 1.3 here repeats the length given to build, and both must change together for the
        // fade to reach zero at the end.
        double env = std::min(1.0, t / 0.1) * std::min(1.0, (1.3 - t) / 0.35);
        eng[i] = static_cast<float>(saw * am * env * 0.6);
      }
      std::vector<float> lp(n);
      double y = 0;
      // The filter runs over the whole engine sound before it is cut up, so its state carries
      // across the block borders.
      for (size_t i = 0; i < n; ++i) lp[i] = static_cast<float>(y += 0.2 * (eng[i] - y));
      // add takes one pan per call, so the movement is made of 28 blocks of about 46 ms, each
      // about 0.057 further right.
      for (size_t i = 0; i < n; i += 2048) {
        size_t len = std::min<size_t>(2048, n - i);
        std::vector<float> part(lp.begin() + static_cast<long>(i), lp.begin() + static_cast<long>(i + len));
        s.add(i, part, 1.0, -0.8 + 1.6 * static_cast<double>(i) / n);
      }
    }));
  });
  reg.addFile("media/audio/day-end.mp3", "sounds", [] {
    return mp3(build(2.4, [](Stereo& s) {
      const int notes[5] = {72, 76, 79, 84, 88};
      // The bells start 0.14 s apart and step from pan -0.4 to 0.4, each ringing on under the
      // next.
      for (int i = 0; i < 5; ++i) s.add(at(i * 0.14), bell(freqOf(notes[i]), 1.6, 2.5), 0.5, -0.4 + i * 0.2);
      for (int n : {60, 64, 67, 72}) s.add(at(0.7), reed(freqOf(n), 1.5, 0.05, 0.6), 0.25, 0);
    }));
  });
  reg.addFile("media/audio/cash-register.mp3", "sounds", [] {
    return mp3(build(1.2, [](Stereo& s) {
      Rng rng(hashOf("cash"));
      s.add(0, noise(0.12, rng, 0.5, [](double t) { return std::exp(-t * 40); }), 0.6, 0);  // the key
      s.add(at(0.08), noise(0.25, rng, 0.2, [](double t) { return 0.5 * std::exp(-t * 12); }), 0.6,
            -0.2);                                    // drawer
      s.add(at(0.18), bell(2093, 1.0, 4), 0.6, 0.2);  // ka-
      s.add(at(0.3), bell(2637, 0.9, 4), 0.6, 0.2);   // -ching
    }));
  });
  reg.addFile("media/audio/daily-reward.mp3", "sounds", [] {
    return mp3(build(1.6, [](Stereo& s) {
      const int notes[6] = {72, 76, 79, 84, 88, 91};
      for (int i = 0; i < 6; ++i) s.add(at(i * 0.08), bell(freqOf(notes[i]), 1.0, 4), 0.45, -0.5 + i * 0.2);
      s.add(at(0.5), bell(freqOf(96), 1.0, 3), 0.35, 0);
    }));
  });
  reg.addFile("media/audio/wheel-hit.mp3", "sounds", [] {
    return mp3(build(
        0.08,
        [](Stereo& s) {
          Rng rng(hashOf("peg"));
          s.add(0, sweep(900, 700, 0.07, 70), 0.8, 0);
          s.add(0, noise(0.02, rng, 0.7, [](double t) { return std::exp(-t * 200); }), 0.5, 0);
        },
        0.7));
  });
  reg.addFile("media/audio/wheel-win.mp3", "sounds", [] {
    return mp3(build(2.0, [](Stereo& s) {
      const int fan[4] = {67, 72, 76, 79};
      // Each note lasts 0.2 s but the next starts after 0.15 s, so its 0.05 s release overlaps the
      // new attack and the fanfare has no gaps.
      for (int i = 0; i < 4; ++i) s.add(at(i * 0.15), reed(freqOf(fan[i]), 0.2, 0.01, 0.05), 0.5, 0);
      for (int n : {72, 76, 79, 84}) s.add(at(0.62), reed(freqOf(n), 1.2, 0.02, 0.5), 0.3, 0);
      s.add(at(0.62), bell(freqOf(96), 1.2, 2.5), 0.3, 0.3);
    }));
  });
  // Calls encode directly because mp3 fixes the format; the MPEG settings are skipped for this
  // one.
  reg.addFile("alarm.caf", "sounds", [] {
    return encode(build(1.6,
                        [](Stereo& s) {
                          s.add(0, bell(freqOf(76), 1.0, 2.5), 0.7, 0);         // ding
                          s.add(at(0.45), bell(freqOf(72), 1.1, 2.2), 0.7, 0);  // dong
                        }),
                  SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  });
}

}  // namespace gen
