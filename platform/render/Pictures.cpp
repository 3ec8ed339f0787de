#include "platform/render/Pictures.h"

#include <png.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/SdlPictures.h"
#include "platform/system/ResourceDir.h"
#include "platform/system/Screen.h"

namespace platform {

namespace {
// Shared by loaded pictures and raster images, so an id is not repeated between the two kinds.
std::atomic<uint64_t> nextId{1};

struct PictureCache {
  std::map<std::string, LoadedPicture> byFile;     // resolved file -> picture
  std::map<std::string, std::string> fileForPath;  // game path -> resolved file ("" = missing)
  double scale = 0;                                // the content scale the choices were made at
  std::string dir;
  std::vector<std::string> missing;
  std::set<std::string> missingSet;
  uint64_t frame = 0;
  uint64_t turn = 0;  // of the loop: what was asked for in this one is not let go at its end
  uint64_t nowMs = 0;
  uint64_t nextLookMs = 0;
  uint64_t generation = 1;
  uint64_t contentGeneration = 1;
  bool releaseAsked = false;
  std::set<std::string> outside;  // loaded files from outside the resource folder
  // What stays known of a file when its picture goes: canvases know it by its id, and whether it
  // was asked for again soon after the wait let it go says how long to keep it the next time.
  struct History {
    uint64_t id = 0;
    bool goneByWait = false;  // let go for want of use (not with its scene, not loaded since)
    uint64_t goneMs = 0;      // and when
    bool often = false;       // kept kKeepOftenShownPictureMs
  };
  std::map<std::string, History> history;
};
std::atomic<long long> sourceBytes{0};
std::atomic<long long> copyBytes{0};
std::atomic<uint64_t> decodes{0};
PictureCache& cache() {
  static PictureCache c;
  return c;
}

bool fileExists(const std::string& rel, void*) {
  std::error_code ec;
  return std::filesystem::is_regular_file(resourcePath(rel), ec);
}

// Reads each pixel as 32 bits with alpha on top, so the surface must be ARGB8888. The result
// decides whether the canvas may draw the picture without blending.
bool hasTranslucency(SDL_Surface* s) {
  SDL_LockSurface(s);
  bool found = false;
  for (int y = 0; y < s->h && !found; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) {
        found = true;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return found;
}

bool isOutside(const std::string& path) {
  return !path.empty() && path.front() == '/' && path.rfind(resourceDir() + "/", 0) != 0;
}

uint32_t bigEndian(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// The largest screen or frame a GIF declares in `head`. The decoder takes its first frame at that
// frame's own size, whatever the screen says, so every frame descriptor seen counts; a GIF whose
// first frame does not begin in `head`, or whose blocks do not parse, counts as no GIF.
bool gifSize(const unsigned char* head, size_t n, uint32_t& w, uint32_t& h) {
  if (n < 13) return false;
  w = head[6] | (head[7] << 8);
  h = head[8] | (head[9] << 8);
  size_t i = 13;
  if (head[10] & 0x80) i += 3u << ((head[10] & 7) + 1);
  bool frame = false;
  auto skipSubBlocks = [&]() {
    while (i < n) {
      const size_t len = head[i];
      i += 1 + len;
      if (len == 0) return true;
    }
    return false;
  };
  while (i < n) {
    const unsigned char block = head[i];
    if (block == 0x3b) break;  // the end
    if (block == 0x21) {       // an extension: its label, then sub-blocks
      i += 2;
      if (!skipSubBlocks()) break;
    } else if (block == 0x2c) {  // a frame
      if (i + 10 > n) break;
      const uint32_t fw = head[i + 5] | (head[i + 6] << 8), fh = head[i + 7] | (head[i + 8] << 8);
      if (fw == 0 || fh == 0) return false;  // the decoder does not end on a frame of no rows
      w = std::max(w, fw);
      h = std::max(h, fh);
      frame = true;
      const unsigned char packed = head[i + 9];
      i += 10;
      if (packed & 0x80) i += 3u << ((packed & 7) + 1);
      // The first code width: at most 8 bits for 256 colours; the decoder does not check it.
      if (i < n && (head[i] < 1 || head[i] > 8)) return false;
      i += 1;
      if (!skipSubBlocks()) break;
    } else {
      return false;  // the decoder would skip such bytes looking for a frame: refuse them
    }
  }
  return frame;
}

// The size of the JPEG frame in `head`, walking its segments to the first frame header.
bool jpegSize(const unsigned char* head, size_t n, uint32_t& w, uint32_t& h) {
  size_t i = 2;
  while (i + 9 < n) {
    if (head[i] != 0xff) return false;
    const unsigned char marker = head[i + 1];
    if (marker == 0xff) {
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers with no length
      i += 2;
      continue;
    }
    const size_t len = bigEndian(head + i + 2, 2);
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      h = bigEndian(head + i + 5, 2);
      w = bigEndian(head + i + 7, 2);
      return true;
    }
    if (len < 2) return false;
    i += 2 + len;
  }
  return false;
}

// The picture's size as its file announces it, read from the first bytes only; false when the
// file is no PNG, JPEG or GIF.
bool announcedSize(const std::string& file, uint32_t& w, uint32_t& h) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  std::vector<unsigned char> head(64 * 1024);
  size_t n = std::fread(head.data(), 1, head.size(), f);
  std::fclose(f);
  return announcedPictureSize(head.data(), n, w, h);
}

}  // namespace

bool announcedPictureSize(const unsigned char* head, size_t n, uint32_t& w, uint32_t& h) {
  if (n >= 24 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    w = bigEndian(head + 16, 4);
    h = bigEndian(head + 20, 4);
    return true;
  }
  if (n >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0))
    return gifSize(head, n, w, h);
  if (n >= 4 && head[0] == 0xff && head[1] == 0xd8) return jpegSize(head, n, w, h);
  return false;
}

bool acceptableOutsidePicture(const std::string& file, std::string* why) {
  uint32_t w = 0, h = 0;
  std::string reason;
  unsigned char magic[3] = {};
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    (void)std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
  }
  if (!announcedSize(file, w, h))
    reason = "not a PNG or JPEG picture";
  else if (std::memcmp(magic, "GIF", 3) == 0)
    // The GIF decoder follows codes that name no table entry yet and writes past its own memory
    // (a frame of 45 bytes crashes it): GIFs are taken from the game's own folder only.
    reason = "a GIF picture, taken from the game's own pictures only";
  else if (w == 0 || h == 0 || w > uint32_t(kMaxOutsidePictureSide) || h > uint32_t(kMaxOutsidePictureSide))
    reason = std::to_string(w) + " x " + std::to_string(h) + " is more than " +
             std::to_string(kMaxOutsidePictureSide) + " x " + std::to_string(kMaxOutsidePictureSide);
  if (reason.empty()) return true;
  if (why)
    *why = reason;
  else
    logMessage(LogCategory::Render, "picture %s refused: %s", file.c_str(), reason.c_str());
  return false;
}

namespace {

// Decodes a picture from outside as the kind its header names, never by what the library guesses
// from the content: a file that starts as a JPEG and fails as one would otherwise be tried as
// every other kind the library knows (a vector picture, for one, of any size it declares).
SDL_Surface* decodeOutside(const std::string& file) {
  unsigned char magic[2] = {};
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    (void)std::fread(magic, 1, sizeof magic, f);
    std::fclose(f);
  }
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return nullptr;
  SDL_Surface* s = nullptr;
  if (magic[0] == 0x89 && magic[1] == 'P')
    s = imagelib::loadPng(in);
  else if (magic[0] == 0xff && magic[1] == 0xd8)
    s = imagelib::loadJpg(in);
  else
    SDL_SetError("not a PNG or JPEG picture");
  SDL_RWclose(in);
  return s;
}

// Drops one loaded picture; slots that point at it look it up again. `shown`: it may be on show
// (what is on show must be drawn again). `byWait`: it goes for want of use, after its wait.
void forget(PictureCache& c, const std::string& fileIn, bool shown = true, bool byWait = false) {
  const std::string file = fileIn;  // a copy: the caller's may be a key erased here
  auto& h = c.history[file];
  h.goneByWait = byWait;
  h.goneMs = c.nowMs;
  // The file a path names stays known when the picture goes for want of use.
  if (shown) std::erase_if(c.fileForPath, [&](auto& e) { return e.second == file; });
  c.outside.erase(file);
  c.byFile.erase(file);
  ++c.generation;
  if (shown) ++c.contentGeneration;
}

// Keeps at most kMaxOutsidePictures outside pictures, dropping the least recently drawn (never
// `keep`, the one just loaded).
void boundOutside(PictureCache& c, const std::string& keep) {
  while (c.outside.size() > kMaxOutsidePictures) {
    const std::string* oldest = nullptr;
    uint64_t oldestUse = 0;
    for (const auto& f : c.outside) {
      auto it = c.byFile.find(f);
      uint64_t use = it == c.byFile.end() ? 0 : it->second.lastUse;
      if (f != keep && (!oldest || use < oldestUse)) {
        oldest = &f;
        oldestUse = use;
      }
    }
    if (!oldest) break;
    forget(c, *oldest);
  }
}

void recordMissing(const std::string& path) {
  auto& c = cache();
  if (c.missingSet.insert(path).second) {
    c.missing.push_back(path);
    logMessage(LogCategory::Render, "missing picture: %s (in %s)", path.c_str(), resourceDir().c_str());
  }
}
}  // namespace

SDL_Surface* toArgb(SDL_Surface* s) {
  return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
}

std::shared_ptr<SDL_Surface> own(SDL_Surface* s) {
  const long long bytes = static_cast<long long>(s->pitch) * s->h;
  sourceBytes += bytes;
  return std::shared_ptr<SDL_Surface>(s, [bytes](SDL_Surface* p) {
    sourceBytes -= bytes;
    SDL_FreeSurface(p);
  });
}

void countCopyBytes(long long bytes) {
  copyBytes += bytes;
}

PictureMemory pictureMemory() {
  return {sourceBytes.load(), copyBytes.load()};
}

namespace {
void followScreen(PictureCache& c) {
  const double scale = screen().contentScale;
  if (scale != c.scale || c.dir != resourceDir()) {
    // Another screen or folder: variants must be chosen again (loaded files stay valid).
    c.fileForPath.clear();
    c.scale = scale;
    c.dir = resourceDir();
    ++c.generation;
    ++c.contentGeneration;
  }
}
}  // namespace

namespace {
// A file decoded into ARGB pixels, or the reason it could not be ("" when the conversion failed).
struct Decoded {
  SDL_Surface* argb = nullptr;
  bool opaque = false;
  std::string error;
};

void pngError(png_structp png, png_const_charp) {
  longjmp(png_jmpbuf(png), 1);
}
void pngWarning(png_structp, png_const_charp) {}

// A PNG of the game's own folder decoded straight into ARGB pixels: the image library would
// decode it into the file's own format first and leave the conversion to a second pass over every
// pixel. The game's files are checked when they are built, so the decoder skips their
// checksums. Only the kinds the game's pictures come in (8-bit RGB or RGBA, not interlaced); for
// anything else, or a file that fails to decode, nullptr: the image library then has its turn.
// `opaque` is set when the file has no alpha channel.
SDL_Surface* decodeOwnPng(const char* file, bool& opaque) {
  FILE* f = std::fopen(file, "rb");
  if (!f) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  SDL_Surface* volatile out = nullptr;
  png_bytep* volatile rows = nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    if (out) SDL_FreeSurface(out);
    std::free(rows);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return nullptr;
  }
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_init_io(png, f);
  png_read_info(png, info);
  const png_byte type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGBA) ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS))
    longjmp(png_jmpbuf(png), 1);
  opaque = type == PNG_COLOR_TYPE_RGB;
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_bgr(png);  // B, G, R, A in memory: ARGB8888 on a little-endian machine
  png_read_update_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info)),
            h = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) longjmp(png_jmpbuf(png), 1);
  out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(h)));
  if (!out || !rows) longjmp(png_jmpbuf(png), 1);
  for (int y = 0; y < h; ++y)
    rows[y] = static_cast<png_bytep>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return out;
}

// Safe on any thread once the image library is set up: every decode has its own state.
Decoded decodeFile(const std::string& file, bool outside) {
  Decoded d;
  if (!outside && SDL_BYTEORDER == SDL_LIL_ENDIAN && file.size() > 4 &&
      strcasecmp(file.c_str() + file.size() - 4, ".png") == 0) {
    bool opaque = false;
    if ((d.argb = decodeOwnPng(file.c_str(), opaque))) {
      d.opaque = opaque || !hasTranslucency(d.argb);
      return d;
    }
  }
  SDL_Surface* raw = outside ? decodeOutside(file) : imagelib::load(file.c_str());
  if (!raw) {
    d.error = SDL_GetError();
    return d;
  }
  d.argb = toArgb(raw);
  SDL_FreeSurface(raw);
  if (d.argb) d.opaque = !hasTranslucency(d.argb);
  return d;
}

// Decoded ahead by preloadPictures, by resolved file, waiting for the first load to ask for them.
std::map<std::string, Decoded>& predecoded() {
  static std::map<std::string, Decoded> m;
  return m;
}

long long bytesOf(const SDL_Surface* s) {
  return s ? static_cast<long long>(s->pitch) * s->h : 0;
}

// Drops what was decoded ahead and never asked for.
void dropPredecoded() {
  for (auto& [file, d] : predecoded()) {
    sourceBytes -= bytesOf(d.argb);
    if (d.argb) SDL_FreeSurface(d.argb);
  }
  predecoded().clear();
}
}  // namespace

void preloadPictures(const std::vector<std::string>& paths) {
  auto& c = cache();
  followScreen(c);
  std::vector<std::string> files;
  for (const auto& path : paths) {
    if (c.fileForPath.count(path)) continue;  // looked for already: loaded, or known missing
    auto variant = choosePictureVariant(path, c.scale, contentConfig().imageSuffix, fileExists, nullptr);
    const std::string file = resourcePath(variant.path);
    if (!fileExists(variant.path, nullptr) || isOutside(file) || c.byFile.count(file) ||
        predecoded().count(file) || std::find(files.begin(), files.end(), file) != files.end())
      continue;
    files.push_back(file);
  }
  if (files.empty()) return;
  std::vector<Decoded> out(files.size());
  const size_t workers =
      std::min<size_t>(files.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < files.size();) {
      out[i] = decodeFile(files[i], false);
      ++decodes;
    }
  };
  std::vector<std::thread> threads;
  for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  // Only the pixels come early: each picture joins the cache when it is first asked for, as it
  // would have without this, so the cache's order and ages stay what they were.
  for (size_t i = 0; i < files.size(); ++i) {
    sourceBytes += bytesOf(out[i].argb);  // held like any decoded source until it goes
    predecoded()[files[i]] = out[i];
  }
}

const LoadedPicture* loadPicture(const std::string& path, bool recheck) {
  auto& c = cache();
  followScreen(c);
  const double scale = c.scale;
  std::string file;
  double factor = 1;
  auto known = c.fileForPath.find(path);
  // A path missing before and found now stands for other pixels where it is drawn unchanged.
  bool refound = false;
  if (known != c.fileForPath.end() && known->second.empty() && recheck) {
    c.fileForPath.erase(known);
    known = c.fileForPath.end();
    refound = true;
  }
  LoadedPicture* found = nullptr;
  if (known != c.fileForPath.end()) {
    if (known->second.empty()) return nullptr;
    auto it = c.byFile.find(known->second);
    if (it != c.byFile.end()) found = &it->second;
  }
  if (found) {
    found->lastUse = c.frame;
    found->lastUseMs = c.nowMs;
    found->lastTurn = c.turn;
    return found;
  }
  {
    auto variant = choosePictureVariant(path, scale, contentConfig().imageSuffix, fileExists, nullptr);
    file = resourcePath(variant.path);
    factor = variant.factor;
    if (!fileExists(variant.path, nullptr)) {
      c.fileForPath[path] = "";
      recordMissing(path);
      return nullptr;
    }
    c.fileForPath[path] = file;
    if (!c.byFile.count(file)) {
      const bool outside = isOutside(file);
      if (outside && !acceptableOutsidePicture(file)) {
        c.fileForPath[path] = "";
        recordMissing(path);
        return nullptr;
      }
      Decoded d;
      if (auto early = predecoded().find(file); early != predecoded().end()) {
        d = early->second;
        predecoded().erase(early);
        sourceBytes -= bytesOf(d.argb);  // counted again below, as the cache's own
      } else {
        d = decodeFile(file, outside);
        ++decodes;
      }
      if (!d.argb) {
        if (!d.error.empty())
          logMessage(LogCategory::Render, "cannot read picture %s: %s", file.c_str(), d.error.c_str());
        c.fileForPath[path] = "";
        recordMissing(path);
        return nullptr;
      }
      SDL_Surface* argb = d.argb;
      LoadedPicture p;
      p.owner = own(argb);
      p.surface = argb;
      p.factor = factor;
      p.opaque = d.opaque;
      // Opaque pixels are copied, not blended, wherever they are blitted straight from here.
      if (p.opaque) SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
      // A picture let go and loaded again is the same picture, with the same id.
      auto& h = c.history[file];
      if (!h.id) h.id = nextId++;
      if (h.goneByWait) h.often = c.nowMs < h.goneMs + kRecallPictureMs;
      h.goneByWait = false;
      p.id = h.id;
      p.often = h.often;
      p.file = file;
      c.byFile[file] = p;
      // No draw call on show can stand for this file yet (each one drawn has loaded its picture,
      // or found it missing): the screen need not be drawn again for it, only where it is drawn.
      ++c.generation;
      if (outside) {
        c.outside.insert(file);
        boundOutside(c, file);
      }
    }
  }
  if (refound) ++c.contentGeneration;
  LoadedPicture& pic = c.byFile[file];
  pic.lastUse = c.frame;
  pic.lastUseMs = c.nowMs;
  pic.lastTurn = c.turn;
  return &pic;
}

void resolvePicture(const std::string& path) {
  auto& c = cache();
  followScreen(c);
  if (c.fileForPath.count(path)) return;
  // The file is looked for as for a drawn picture, so that a missing one is recorded; it is read
  // only when drawn.
  auto variant = choosePictureVariant(path, c.scale, contentConfig().imageSuffix, fileExists, nullptr);
  if (!fileExists(variant.path, nullptr)) {
    c.fileForPath[path] = "";
    recordMissing(path);
    return;
  }
  c.fileForPath[path] = resourcePath(variant.path);
}

const LoadedPicture* loadPicture(const std::string& path, PictureSlot& slot) {
  auto& c = cache();
  if (slot.picture && slot.generation == c.generation && screen().contentScale == c.scale) {
    auto* pic = static_cast<const LoadedPicture*>(slot.picture);
    pic->lastUse = c.frame;
    pic->lastUseMs = c.nowMs;
    pic->lastTurn = c.turn;
    return pic;
  }
  const LoadedPicture* pic = loadPicture(path);
  slot.picture = pic;
  slot.generation = c.generation;
  return pic;
}

namespace {

// One thread for decoding outside pictures; it lives for the process, as the jobs it may still run
// at exit only post to the main queue.
struct Decoder {
  std::mutex m;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool started = false;

  void post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m);
    jobs.push_back(std::move(job));
    if (!started) {
      started = true;
      std::thread([this] { run(); }).detach();
    }
    wake.notify_one();
  }
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(m);
        wake.wait(lock, [&] { return !jobs.empty(); });
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }
};
Decoder& decoder() {
  static Decoder* d = new Decoder;
  return *d;
}
size_t backgroundLoads = 0;  // main thread only

}  // namespace

void loadOutsidePictureInBackground(const std::string& path, std::function<void(bool ready)> done) {
  auto& c = cache();
  const auto variant =
      choosePictureVariant(path, screen().contentScale, contentConfig().imageSuffix, fileExists, nullptr);
  const std::string file = resourcePath(variant.path);
  if (c.byFile.count(file)) {
    done(true);
    return;
  }
  if (!isOutside(file) || !fileExists(variant.path, nullptr) || !acceptableOutsidePicture(file)) {
    done(false);
    return;
  }
  ++backgroundLoads;
  const double factor = variant.factor;
  auto decoded = std::make_shared<std::promise<void>>();
  decoder().post([file, factor, decoded, done = std::move(done)]() mutable {
    SDL_Surface* raw = decodeOutside(file);
    ++decodes;
    std::string error = raw ? "" : SDL_GetError();
    SDL_Surface* argb = raw ? toArgb(raw) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    std::shared_ptr<SDL_Surface> pixels = argb ? own(argb) : nullptr;
    const bool opaque = argb && !hasTranslucency(argb);
    MainQueue::post([file, factor, pixels, opaque, error, done = std::move(done)] {
      --backgroundLoads;
      auto& c = cache();
      if (!pixels) {
        logMessage(LogCategory::Render, "cannot read picture %s: %s", file.c_str(), error.c_str());
        done(false);
        return;
      }
      if (!c.byFile.count(file)) {
        LoadedPicture p;
        p.owner = pixels;
        p.surface = pixels.get();
        p.factor = factor;
        p.opaque = opaque;
        auto& h = c.history[file];
        if (!h.id) h.id = nextId++;
        h.goneByWait = false;
        p.id = h.id;
        p.often = h.often;
        p.file = file;
        p.lastUse = c.frame;
        c.byFile[file] = p;
        ++c.generation;
        c.outside.insert(file);
        boundOutside(c, file);
      }
      done(true);
    });
    decoded->set_value();
  });
  // Under a virtual clock (headless runs) time stands still while the decode runs: waiting for it
  // here keeps such runs the same from one to the next. The answer still comes through the queue.
  if (Clock::isVirtual()) decoded->get_future().wait();
}

size_t backgroundPictureLoads() {
  return backgroundLoads;
}

uint64_t pictureGeneration() {
  return cache().generation;
}
uint64_t pictureContentGeneration() {
  return cache().contentGeneration;
}
uint64_t picturesDecoded() {
  return decodes.load();
}

namespace {
void setNow(PictureCache& c, uint64_t nowMs) {
  if (nowMs < c.nowMs) {
    // Another clock (a virtual one started again): what was used, was used now.
    for (auto& [file, pic] : c.byFile) pic.lastUseMs = std::min(pic.lastUseMs, nowMs);
    for (auto& [file, h] : c.history) h.goneMs = std::min(h.goneMs, nowMs);
    c.nextLookMs = 0;
  }
  c.nowMs = nowMs;
}
}  // namespace

void notePictureFrame(uint64_t nowMs) {
  auto& c = cache();
  ++c.frame;
  setNow(c, nowMs);
}

void releaseIdlePictures(uint64_t nowMs, uint64_t keepMs) {
  auto& c = cache();
  dropPredecoded();
  setNow(c, nowMs);
  const uint64_t turn = c.turn++;
  if (keepMs > 0 && nowMs < c.nextLookMs) return;
  c.nextLookMs = nowMs + 250;
  std::vector<std::string> idle;
  for (auto& [file, pic] : c.byFile) {
    const uint64_t wait = keepMs > 0 && pic.often ? std::max(keepMs, kKeepOftenShownPictureMs) : keepMs;
    if (pic.lastUse == c.frame)
      pic.lastUseMs = nowMs;  // on show: the wait starts when it is not any more
    else if (pic.lastUseMs + wait <= nowMs && (keepMs > 0 || pic.lastTurn < turn))
      idle.push_back(file);  // (a scene made in this turn may not show its pictures yet)
  }
  // Only what the wait let go counts as asked for again too soon; a scene's go with it.
  for (const auto& file : idle) forget(c, file, false, keepMs > 0);
}

void releaseUnshownPictures() {
  cache().releaseAsked = true;
}

bool takePictureReleaseRequest() {
  return std::exchange(cache().releaseAsked, false);
}

// Looks again for a file that was missing earlier. A 200 pixel wide variant with factor 2 is
// reported as 100.
PictureSize pictureSize(const std::string& path) {
  auto* p = loadPicture(path, true);
  if (!p) return {};
  return {true, p->surface->w / p->factor, p->surface->h / p->factor};
}

double pictureCoverage(const std::string& path, double u, double v) {
  auto* p = loadPicture(path);
  return p ? coverageAt(*p, u, v) : 0;
}

double coverageAt(const LoadedPicture& pic, double u, double v) {
  // Both ranges leave out 1. A u of 0.5 on 10 pixels reads column 5, and a fully opaque pure green
  // pixel gives 0.587.
  if (u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
  SDL_Surface* s = pic.surface;
  int px = std::min(s->w - 1, static_cast<int>(u * s->w));
  int py = std::min(s->h - 1, static_cast<int>(v * s->h));
  uint32_t argb =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + py * s->pitch)[px];
  double a = (argb >> 24) / 255.0, r = ((argb >> 16) & 0xff) / 255.0, g = ((argb >> 8) & 0xff) / 255.0,
         b = (argb & 0xff) / 255.0;
  return a * (0.299 * r + 0.587 * g + 0.114 * b);
}

const std::vector<std::string>& missingResources() {
  return cache().missing;
}

void clearMissingResources() {
  cache().missing.clear();
  cache().missingSet.clear();
  cache().fileForPath.clear();
  ++cache().generation;
  ++cache().contentGeneration;
}

size_t outsidePictureCount() {
  return cache().outside.size();
}

void clearPictureCache() {
  auto& c = cache();
  dropPredecoded();
  c.byFile.clear();
  c.outside.clear();
  c.fileForPath.clear();
  c.history.clear();
  c.nowMs = 0;
  c.nextLookMs = 0;
  c.scale = 0;
  ++c.generation;
  ++c.contentGeneration;
}

PixelImage pixelsOf(const SDL_Surface* argb) {
  PixelImage out;
  out.width = argb->w;
  out.height = argb->h;
  out.argb.resize(static_cast<size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&out.argb[static_cast<size_t>(y) * argb->w],
                static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  return out;
}

namespace {
// `raw` (decoded, or nullptr) into `out` as ARGB; frees it.
bool takeDecoded(SDL_Surface* raw, PixelImage& out) {
  if (!raw) return false;
  SDL_Surface* s = toArgb(raw);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out = pixelsOf(s);
  SDL_FreeSurface(s);
  return true;
}
}  // namespace

bool readPng(const std::string& file, PixelImage& out) {
  return takeDecoded(imagelib::load(file.c_str()), out);
}

bool readOutsidePicture(const std::string& file, PixelImage& out) {
  if (!acceptableOutsidePicture(file, nullptr)) return false;
  return takeDecoded(decodeOutside(file), out);
}

bool readOwnPicture(const std::string& file, PixelImage& out) {
  Decoded d = decodeFile(file, false);
  if (!d.argb) return false;
  out = pixelsOf(d.argb);
  SDL_FreeSurface(d.argb);
  return true;
}

bool writePng(const std::string& file, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.argb.size() < static_cast<size_t>(image.width) * image.height)
    return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = imagelib::savePng(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

RasterImage::RasterImage(std::unique_ptr<Pixels> pixels) : pixels_(std::move(pixels)), id_(nextId++) {}
RasterImage::~RasterImage() = default;
int RasterImage::pixelWidth() const {
  return pixels_->surface ? pixels_->surface->w : 0;
}
int RasterImage::pixelHeight() const {
  return pixels_->surface ? pixels_->surface->h : 0;
}

}  // namespace platform
