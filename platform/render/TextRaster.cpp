#include "platform/render/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/SdlPictures.h"
#include "platform/system/LateLibrary.h"
#include "platform/system/ResourceDir.h"

namespace platform {

namespace {

// ---- UTF-8 ----
struct CodePoint {
  // A character's code, with the byte offset and byte count that let callers copy it unchanged out
  // of the string it came from.
  uint32_t cp;
  size_t pos;
  size_t len;
};

std::vector<CodePoint> decode(const std::string& s) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length. For E3 81 82, E3 >> 4 is 14, so three bytes: the
    // lead leaves 3, then each following byte adds six bits, giving 0xC1 and then 0x3042.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok) {
      // After a bad continuation byte only the lead byte is consumed, so decoding picks up again
      // at the very next byte and a valid character there is not swallowed.
      len = 1;
      cp = 0xfffd;
    }
    out.push_back({cp, i, len});
    i += len;
  }
  return out;
}

// Scripts written without spaces, where a line may break beside any character: kana and Han
// ideographs, Hangul syllables, compatibility ideographs and the full-width and half-width forms.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x2fa1f);
}

// Characters that never begin a line in Japanese and Chinese: small kana, the long-vowel mark,
// iteration marks and closing punctuation. A break before one of them moves it onto the line before.
bool neverStartsALine(uint32_t cp) {
  switch (cp) {
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308e:
    case 0x3095:
    case 0x3096:  // small hiragana
    case 0x30a1:
    case 0x30a3:
    case 0x30a5:
    case 0x30a7:
    case 0x30a9:
    case 0x30c3:
    case 0x30e3:
    case 0x30e5:
    case 0x30e7:
    case 0x30ee:
    case 0x30f5:
    case 0x30f6:  // small katakana
    case 0x30fc:
    case 0xff70:  // long-vowel marks
    case 0x3005:
    case 0x309d:
    case 0x309e:
    case 0x30fd:
    case 0x30fe:  // iteration marks
    case 0x3001:
    case 0x3002:
    case 0xff0c:
    case 0xff0e:
    case 0xff01:
    case 0xff1f:
    case 0xff1a:
    case 0xff1b:
    case 0x300d:
    case 0x300f:
    case 0xff09:
    case 0x3009:
    case 0x300b:
    case 0x3011:
    case 0x30fb:
      return true;
    default:
      return (cp >= 0x31f0 && cp <= 0x31ff) || (cp >= 0xff67 && cp <= 0xff6f);
  }
}

// ---- the text library ----
// SDL2_ttf brings FreeType, HarfBuzz, GLib and their own libraries with it: mapping them before main
// held up every start by several milliseconds with a cold disk cache. The game starts loading it on
// a thread of its own once its window is open (startLoadingTextLibrary); the first text waits for
// it if it is not there yet, and loads it itself if nothing started it.
struct Ttf {
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_FontDescent) FontDescent = nullptr;
  decltype(&::TTF_FontHeight) FontHeight = nullptr;
  decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
  decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
  std::string why;  // empty when loaded and started
};

constexpr const char* kTextLibrary = "libSDL2_ttf-2.0.so.0";

// Opens the library and starts it (the first call of it, on whichever thread loads it).
Ttf loadTtf(const std::string& soname) {
  Ttf t;
  LateLibrary lib(soname);
  lib.bind(t.CloseFont, "TTF_CloseFont");
  lib.bind(t.FontAscent, "TTF_FontAscent");
  lib.bind(t.FontDescent, "TTF_FontDescent");
  lib.bind(t.FontHeight, "TTF_FontHeight");
  lib.bind(t.FontLineSkip, "TTF_FontLineSkip");
  lib.bind(t.GlyphIsProvided32, "TTF_GlyphIsProvided32");
  lib.bind(t.Init, "TTF_Init");
  lib.bind(t.OpenFont, "TTF_OpenFont");
  lib.bind(t.Quit, "TTF_Quit");
  lib.bind(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
  lib.bind(t.SizeUTF8, "TTF_SizeUTF8");
  t.why = lib.why();
  if (t.why.empty() && t.Init() != 0) t.why = std::string("TTF_Init: ") + SDL_GetError();
  return t;
}

// The load, shared by the thread that does it and the main thread that waits for it. Never
// destroyed: a load still running when the process exits may finish into it.
struct TextLibraryLoad {
  enum class State { NotStarted, Loading, Done };
  std::mutex mutex;
  std::condition_variable done;
  State state = State::NotStarted;
  std::string soname = kTextLibrary;
  Ttf ttf;  // written once, before state becomes Done
};
TextLibraryLoad& textLoad() {
  static auto* l = new TextLibraryLoad;
  return *l;
}

// Loads the library for a load its caller marked Loading, and hands it to whoever waits for it.
void runLoad() {
  auto& l = textLoad();
  std::string soname;
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    soname = l.soname;
  }
  Ttf t = loadTtf(soname);
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    l.ttf = std::move(t);
    l.state = TextLibraryLoad::State::Done;
  }
  l.done.notify_all();
}

int loadOnThread(void*) {
  runLoad();
  return 0;
}

}  // namespace

void startLoadingTextLibrary() {
  auto& l = textLoad();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (l.state != TextLibraryLoad::State::NotStarted) return;
  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) when
  // one of its own threads ends.
  if (SDL_Thread* thread = SDL_CreateThread(loadOnThread, "text library", nullptr)) {
    l.state = TextLibraryLoad::State::Loading;
    SDL_DetachThread(thread);
  }  // else the first text loads it
}

bool useTextLibrary(const std::string& soname) {
  auto& l = textLoad();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (l.state != TextLibraryLoad::State::NotStarted) return false;
  l.soname = soname.empty() ? kTextLibrary : soname;
  return true;
}

namespace {
const Ttf* readyTtf = nullptr;  // main thread: set once the first text has the library
bool ttfAsked = false;          // main thread

// The library for the texts (waiting for its load to finish), or nullptr when it is missing: the
// texts then stay empty, which the log says once. Main thread.
const Ttf* ttf() {
  if (ttfAsked) return readyTtf;
  ttfAsked = true;
  auto& l = textLoad();
  std::unique_lock<std::mutex> lock(l.mutex);
  if (l.state == TextLibraryLoad::State::NotStarted) {
    l.state = TextLibraryLoad::State::Loading;
    lock.unlock();
    runLoad();
    lock.lock();
  }
  l.done.wait(lock, [&] { return l.state == TextLibraryLoad::State::Done; });
  if (l.ttf.why.empty()) {
    readyTtf = &l.ttf;
  } else {
    logMessage(LogCategory::Render, "no text library %s (%s): texts are not drawn", l.soname.c_str(),
               l.ttf.why.c_str());
  }
  return readyTtf;
}

// ---- fonts ----
struct FontCache {
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::set<std::string> failed;
  ~FontCache() {
    // Only this cache starts the font library and opens fonts, so nothing else holds one here.
    if (!readyTtf) return;
    for (auto& [k, font] : open) readyTtf->CloseFont(font);
    open.clear();
    readyTtf->Quit();
  }
};
FontCache& fonts() {
  static FontCache f;
  return f;
}

TTF_Font* openFont(const std::string& file, int px) {
  if (file.empty()) return nullptr;
  const Ttf* t = ttf();
  if (!t) return nullptr;
  auto key = std::make_pair(file, px);
  auto& f = fonts();
  if (auto it = f.open.find(key); it != f.open.end()) return it->second;
  TTF_Font* font = t->OpenFont(file.c_str(), px);
  if (!font) {
    if (f.failed.insert(file).second)
      logMessage(LogCategory::Render, "cannot open font %s: %s", file.c_str(), SDL_GetError());
    return nullptr;
  }
  f.open[key] = font;
  return font;
}

bool isFile(const std::string& p) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  return std::filesystem::is_regular_file(p, ec);
}

// First of the resource folder's copy and the system's, that exists.
std::string firstFile(std::initializer_list<std::string> candidates) {
  for (auto& c : candidates)
    if (isFile(c)) return c;
  return {};
}

// ---- pixels ----
SDL_Surface* newArgb(int w, int h) {
  // At least 1 x 1, so that an empty line still gets a valid surface. Zeroed pixels are fully
  // transparent.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
  return s;
}

// Straight-alpha "over": src (ARGB, coverage in alpha) tinted by `tint` onto dst at (dx, dy), in
// integers (alphas and colours kept in 0..255, the blend scaled by 255 * 255).
void compositeOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, Color tint) {
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  const uint32_t ta = tint.a, tr = tint.r, tg = tint.g, tb = tint.b;
  const bool white = tr == 255 && tg == 255 && tb == 255;
  // Crops the columns to the destination. With dx = -3, a source 10 wide and a destination 5 wide,
  // x runs from 3 to 7 and lands on columns 0 to 4.
  const int x0 = std::max(0, -dx), x1 = std::min(src->w, dst->w - dx);
  for (int y = 0; y < src->h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst->h) continue;
    auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
    for (int x = x0; x < x1; ++x) {
      const uint32_t s = srow[x];
      const uint32_t sa = ((s >> 24) * ta + 127) / 255;
      if (sa == 0) continue;
      uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
      if (!white) {
        sr = (sr * tr + 127) / 255;
        sg = (sg * tg + 127) / 255;
        sb = (sb * tb + 127) / 255;
      }
      uint32_t& d = drow[x + dx];
      const uint32_t da = d >> 24;
      // Straight alpha keeps colour unmultiplied, so over an empty pixel the source is stored as
      // it is. Skipping sa == 0 above also keeps `sum` below from being zero.
      if (sa == 255 || da == 0) {
        d = (sa << 24) | (sr << 16) | (sg << 8) | sb;
        continue;
      }
      // Weights of source and destination, out of 255 * 255.
      const uint32_t ws = sa * 255, wd = da * (255 - sa), sum = ws + wd;
      // White at alpha 128 over opaque black: ws = 32640, wd = 32385, sum = 65025, so each channel
      // becomes 128 and the alpha stays 255. The largest product, 255 * 65025, fits easily in 32
      // bits.
      auto mix = [&](uint32_t sc, uint32_t dc) { return (sc * ws + dc * wd + sum / 2) / sum; };
      const uint32_t r = mix(sr, (d >> 16) & 0xff), g = mix(sg, (d >> 8) & 0xff), b = mix(sb, d & 0xff);
      d = (((sum + 127) / 255) << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
}

struct Fonts {
  TTF_Font* main = nullptr;
  TTF_Font* fallback = nullptr;
  TTF_Font* forCp(uint32_t cp) const {
    if (main && readyTtf->GlyphIsProvided32(main, cp)) return main;
    if (fallback && readyTtf->GlyphIsProvided32(fallback, cp)) return fallback;
    return main ? main : fallback;
  }
};

// Splits a line into runs of one font each.
std::vector<std::pair<TTF_Font*, std::string>> runs(const Fonts& f, const std::string& line) {
  std::vector<std::pair<TTF_Font*, std::string>> out;
  for (auto& c : decode(line)) {
    TTF_Font* font = f.forCp(c.cp);
    // A new run starts only when the font changes: Latin, Han, Latin gives three runs if the main
    // font lacks the Han glyphs.
    if (out.empty() || out.back().first != font) out.push_back({font, {}});
    out.back().second.append(line, c.pos, c.len);
  }
  return out;
}

int measurePx(const Fonts& f, const std::string& line) {
  int total = 0;
  for (auto& [font, text] : runs(f, line)) {
    int w = 0, h = 0;
    if (font && readyTtf->SizeUTF8(font, text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

TTF_Font* metricsFont(const Fonts& f) {
  return f.main ? f.main : f.fallback;
}

// How much taller than the main font a line is above its baseline and below it, from every font
// the line uses: a face with a taller ascent or a deeper descent would otherwise lose its tops
// or its tails to the line's box.
struct LineExtent {
  int above = 0;
  int below = 0;
};
LineExtent lineExtent(const Fonts& f, const std::string& line) {
  LineExtent e;
  TTF_Font* metrics = metricsFont(f);
  if (!metrics) return e;
  for (auto& [font, text] : runs(f, line)) {
    if (!font || font == metrics) continue;
    e.above = std::max(e.above, readyTtf->FontAscent(font) - readyTtf->FontAscent(metrics));
    // Descents are negative.
    e.below = std::max(e.below, readyTtf->FontDescent(metrics) - readyTtf->FontDescent(font));
  }
  return e;
}

// The line in white, coverage in alpha; its baseline `raise` pixels lower than the main font's.
SDL_Surface* renderLine(const Fonts& f, const std::string& line, int height, int raise) {
  int w = measurePx(f, line);
  SDL_Surface* out = newArgb(w, height);
  if (!out) return nullptr;
  int x = 0;
  TTF_Font* metrics = metricsFont(f);
  int mainAscent = (metrics ? readyTtf->FontAscent(metrics) : 0) + raise;
  for (auto& [font, text] : runs(f, line)) {
    if (!font || text.empty()) continue;
    SDL_Surface* glyphs = readyTtf->RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) continue;
    SDL_Surface* argb = toArgb(glyphs);
    SDL_FreeSurface(glyphs);
    if (!argb) continue;
    compositeOver(out, argb, x, mainAscent - readyTtf->FontAscent(font), Color{255, 255, 255, 255});
    x += argb->w;
    SDL_FreeSurface(argb);
  }
  return out;
}

}  // namespace

// Maps a style's font name to a file, or to an empty string when no candidate exists, which
// openFont turns into a null font.
std::string fontFile(const std::string& name) {
  const std::string dir = resourceDir() + "/fonts/";
  if (name == "hoboFont")
    return firstFile({dir + "BebasNeue-Bold.otf", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"});
  if (name == "impactFont")
    return firstFile({dir + "RobotoCondensed-Bold.ttf",
                      "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"});
  if (name.empty()) return fallbackFontFile();
  return firstFile({resourcePath(name), dir + name, name});
}

std::string fallbackFontFile() {
  return firstFile(
      {resourceDir() + "/fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
}

void clearFontCache() {
  for (auto& [k, font] : fonts().open) readyTtf->CloseFont(font);
  fonts().open.clear();
  fonts().failed.clear();
}

std::vector<std::string> wrapLines(const std::string& text, double maxWidth,
                                   const std::function<double(const std::string&)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Without a width limit only newlines split the text: spaces are kept as written and `measure`
    // is never called, so it may be null.
    if (maxWidth <= 0) {
      lines.push_back(para);
    } else {
      // Pieces that may start a line: words, and single characters of scripts without spaces
      // (with the characters that may not start a line held to the one before them).
      struct Piece {
        std::string text;
        bool spaceBefore;
      };
      std::vector<Piece> pieces;
      bool pendingSpace = false;
      std::string word;
      auto flush = [&] {
        // The space belongs to the piece after it. If there is no word to flush, `pendingSpace`
        // stays set for the next piece, and several spaces in a row count as one.
        if (!word.empty()) pieces.push_back({word, pendingSpace}), pendingSpace = false, word.clear();
      };
      for (auto& c : decode(para)) {
        if (c.cp == ' ' || c.cp == '\t') {
          flush();
          pendingSpace = true;
        } else if (breaksAnywhere(c.cp)) {
          // Joins the character to the text before it, so a small kana after a full one forms a
          // single piece. After a space or at the start of a paragraph there is nothing to join,
          // and it becomes its own piece.
          if (neverStartsALine(c.cp) && !pendingSpace && (!word.empty() || !pieces.empty())) {
            (word.empty() ? pieces.back().text : word).append(para, c.pos, c.len);
            continue;
          }
          flush();
          pieces.push_back({para.substr(c.pos, c.len), pendingSpace});
          pendingSpace = false;
        } else {
          word.append(para, c.pos, c.len);
        }
      }
      flush();
      // A word wider than a whole line stays whole on a line of its own: words are never cut
      // (layoutText shrinks such a text until its widest word fits).
      std::string line;
      for (auto& p : pieces) {
        if (line.empty()) {
          line = p.text;
          continue;
        }
        std::string candidate = line + (p.spaceBefore ? " " : "") + p.text;
        // The joined line is measured as a whole, as it will be drawn. If it is too wide, the
        // piece starts the next line and its leading space is dropped.
        if (measure(candidate) <= maxWidth) {
          line = candidate;
          continue;
        }
        lines.push_back(line);
        line = p.text;
      }
      // Also runs when there were no pieces, so a blank paragraph remains as an empty line and the
      // result always has at least one line.
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

namespace {
Fonts fontsAt(const TextStyle& style, int px) {
  Fonts f;
  f.main = openFont(fontFile(style.font), px);
  f.fallback = openFont(fallbackFontFile(), px);
  return f;
}
}  // namespace

TextLayout layoutText(const std::string& text, const TextStyle& style, double pixelScale, bool render) {
  TextLayout out;
  if (pixelScale <= 0) pixelScale = 1;
  out.pixelScale = pixelScale;
  out.rendered = true;  // until there turns out to be something to render
  int px = std::max(1, static_cast<int>(std::lround(style.size * pixelScale)));
  Fonts f = fontsAt(style, px);
  if (!f.main && !f.fallback) {
    out.lines = wrapLines(text, 0, nullptr);
    return out;
  }
  auto measure = [&](const std::string& s) { return measurePx(f, s) / pixelScale; };
  out.lines = wrapLines(text, style.wrapWidth, measure);
  // A word wider than the wrap width is not cut: the whole text gets smaller until it fits.
  for (int tries = 0; style.wrapWidth > 0 && px > 1 && tries < 8; ++tries) {
    double widest = 0;
    for (auto& l : out.lines) widest = std::max(widest, measure(l));
    if (widest <= style.wrapWidth) break;
    const int smaller = std::min(px - 1, static_cast<int>(std::floor(px * style.wrapWidth / widest)));
    px = std::max(1, smaller);
    f.main = openFont(fontFile(style.font), px);
    f.fallback = openFont(fallbackFontFile(), px);
    if (!f.main && !f.fallback) break;
    out.lines = wrapLines(text, style.wrapWidth, measure);
  }
  TTF_Font* metrics = metricsFont(f);
  out.fontPx = px;
  out.lineSkip = readyTtf->FontLineSkip(metrics);
  out.lineHeight = readyTtf->FontHeight(metrics);
  int widest = 0, top = 0;
  for (size_t i = 0; i < out.lines.size(); ++i) {
    const auto& l = out.lines[i];
    out.lineWidths.push_back(measurePx(f, l));
    widest = std::max(widest, out.lineWidths.back());
    // Each line as tall as the tallest font it uses; lines in the main font alone keep its metrics.
    const LineExtent e = lineExtent(f, l);
    out.lineTops.push_back(top);
    out.lineHeights.push_back(out.lineHeight + e.above + e.below);
    out.lineRaises.push_back(e.above);
    out.boxHeight = top + out.lineHeights.back();
    top += out.lineSkip + e.above + e.below;
  }
  out.boxWidth = style.wrapWidth > 0 ? static_cast<int>(std::ceil(style.wrapWidth * pixelScale)) : widest;
  out.width = out.boxWidth / pixelScale;
  out.height = out.boxHeight / pixelScale;
  if (text.empty() || out.boxWidth <= 0) return out;
  out.rendered = false;
  if (render) renderText(out, style);
  return out;
}

void renderText(TextLayout& out, const TextStyle& style) {
  if (out.rendered) return;
  out.rendered = true;
  Fonts f = fontsAt(style, out.fontPx);
  if (!f.main && !f.fallback) return;
  SDL_Surface* image = newArgb(out.boxWidth, out.boxHeight);
  if (!image) return;
  int emboss = style.embossed ? std::max(1, static_cast<int>(std::lround(out.pixelScale))) : 0;
  for (size_t i = 0; i < out.lines.size(); ++i) {
    if (out.lines[i].empty()) continue;
    const int raise = out.lineRaises[i];
    SDL_Surface* line = renderLine(f, out.lines[i], out.lineHeights[i], raise);
    if (!line) continue;
    int free = out.boxWidth - out.lineWidths[i];
    int x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Right ? free : free / 2;
    int y = out.lineTops[i];
    if (emboss) {
      // A light edge below and a dark one above make the text look pressed into the surface.
      compositeOver(image, line, x, y + emboss,
                    Color{255, 255, 255, static_cast<uint8_t>(style.color.a * 0.55)});
      compositeOver(image, line, x, y - emboss, Color{0, 0, 0, static_cast<uint8_t>(style.color.a * 0.55)});
    }
    compositeOver(image, line, x, y, style.color);
    SDL_FreeSurface(line);
  }
  out.image = std::make_shared<RasterImage>(std::make_unique<RasterImage::Pixels>(image));
}

}  // namespace platform
