// Draws a frame of 500 pictures and 100 texts on the software renderer at 1136 x 640 (an iPhone 5 on
// a 568 x 320 content area) and reports the median frame time. The frame is a busy day: a full-screen
// background, a half-screen table, 8 large pictures of 150 x 120, 490 sprites of 60 x 60, 45 x 45 and
// 30 x 30 (every tenth fading, alpha 0.8), and 100 price texts. All pictures have alpha. They are
// written by the benchmark itself at 1x and "@2", so at content scale 2 each is drawn 1:1.
//
// Beside it, in the same run and alternately frame by frame, the same frame drawn by plain SDL2 as
// fast as it goes: the same pictures and texts at the same places, each a run-length encoded surface
// made once (the faded ones with their alpha multiplied in), blitted onto an ARGB surface of the
// same size. `ratio` is the game's median frame over that one. The game leaves out what a later
// opaque picture paints over (here the background's half under the table); the plain copy blits
// every picture whole.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>

#include "platform/display/Display.h"
#include "platform/render/Engine.h"
#include "platform/render/Pictures.h"
#include "platform/render/TextRaster.h"
#include "platform/system/ResourceDir.h"
#include "platform/testing/Harness.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
void writeSprite(const fs::path& file, int w, int h, uint32_t colour, bool opaque) {
  PixelImage p{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A disc in a square; see-through corners unless opaque.
      double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      bool inside = dx * dx + dy * dy < 0.25;
      p.argb[static_cast<size_t>(y) * w + x] = inside ? colour : (opaque ? 0xff202020u : 0x00000000u);
    }
  writePng(file.string(), p);
}

// What the frame holds, for the plain SDL copy of it.
struct Placed {
  std::string path;  // picture, or the text itself
  std::string font;  // texts only
  double x, y;       // centre, content units
  double size = 0;
  bool faded = false;
};

// The same frame with nothing but SDL2: every source a run-length encoded ARGB surface made once.
struct RawFrame {
  SDL_Surface* out = nullptr;
  struct Item {
    SDL_Surface* s;
    SDL_Rect dst;
  };
  std::vector<Item> items;
  std::vector<SDL_Surface*> owned;

  RawFrame(const fs::path& dir, const std::vector<Placed>& placed, int w, int h, double scale) {
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    TTF_Init();
    std::map<std::string, SDL_Surface*> pictures;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    auto rle = [&](SDL_Surface* s, bool opaque) {
      SDL_SetSurfaceBlendMode(s, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (!opaque) SDL_SetSurfaceRLE(s, 1);
      owned.push_back(s);
      return s;
    };
    for (auto& p : placed) {
      SDL_Surface* s = nullptr;
      if (p.font.empty()) {
        std::string key = p.path + (p.faded ? "#faded" : "");
        auto& slot = pictures[key];
        if (!slot) {
          std::string file = (dir / (p.path.substr(0, p.path.size() - 4) + "@2.png")).string();
          SDL_Surface* raw = IMG_Load(file.c_str());
          SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
          if (raw) SDL_FreeSurface(raw);
          if (!argb) continue;
          bool opaque = true;
          auto* px = static_cast<uint32_t*>(argb->pixels);
          for (int i = 0; i < argb->w * argb->h; ++i) {
            if (p.faded) {
              uint32_t a = ((px[i] >> 24) * 204 + 127) / 255;
              px[i] = (a << 24) | (px[i] & 0xffffff);
            }
            opaque = opaque && (px[i] >> 24) == 0xff;
          }
          slot = rle(argb, opaque);
        }
        s = slot;
      } else {
        int px = static_cast<int>(std::lround(p.size * scale));
        auto& font = fonts[{p.font, px}];
        if (!font) font = TTF_OpenFont(fontFile(p.font).c_str(), px);
        if (!font) continue;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, p.path.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb = t ? SDL_ConvertSurfaceFormat(t, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (t) SDL_FreeSurface(t);
        if (!argb) continue;
        s = rle(argb, false);
      }
      SDL_Rect dst{static_cast<int>(std::lround(p.x * scale - s->w / 2.0)),
                   static_cast<int>(std::lround(p.y * scale - s->h / 2.0)), s->w, s->h};
      items.push_back({s, dst});
    }
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    draw();  // the first blit of a run-length encoded surface encodes it
  }
  ~RawFrame() {
    for (auto* s : owned) SDL_FreeSurface(s);
    if (out) SDL_FreeSurface(out);
  }
  void draw() {
    for (auto& it : items) {
      SDL_Rect d = it.dst;
      SDL_BlitSurface(it.s, nullptr, out, &d);
    }
  }
};

struct Scene {
  fs::path dir = fs::temp_directory_path() / "brindosa-bench-draw";
  std::unique_ptr<testing::Harness> harness;
  std::vector<Placed> placed;
  std::unique_ptr<RawFrame> raw;

  Scene() {
    std::string fonts = resourceDir() + "/fonts";
    fs::create_directories(dir / "media");
    std::error_code ec;
    fs::copy(fonts, dir / "fonts", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    struct Kind {
      const char* name;
      int w, h;
      bool opaque;
    };
    const Kind kinds[] = {{"bg", 568, 320, true},   {"table", 568, 160, true}, {"sprite", 60, 60, false},
                          {"big", 150, 120, false}, {"head", 30, 30, false},   {"box", 45, 45, false}};
    uint32_t colour = 0xffc0402a;
    for (auto& k : kinds) {
      writeSprite(dir / "media" / (std::string(k.name) + ".png"), k.w, k.h, colour, k.opaque);
      writeSprite(dir / "media" / (std::string(k.name) + "@2.png"), k.w * 2, k.h * 2, colour, k.opaque);
      colour += 0x00102030;
    }
    setResourceDir(dir.string());
    ContentConfig c;
    c.width = 320;
    c.height = 568;
    harness = std::make_unique<testing::Harness>("iphone5", c);

    auto layer = stage().scenes();
    std::mt19937 rng(7);
    auto rx = [&] { return std::uniform_real_distribution<double>(0, 568)(rng); };
    auto ry = [&] { return std::uniform_real_distribution<double>(0, 320)(rng); };
    auto picture = [&](const char* path, double x, double y, bool faded = false) {
      auto img = display::newImage(layer, path, x, y);
      if (faded) img->alpha = 0.8;
      placed.push_back({path, "", x, y, 0, faded});
    };
    picture("media/bg.png", 284, 160);
    picture("media/table.png", 284, 240);
    for (int i = 0; i < 8; ++i) {
      double x = rx(), y = ry();
      picture("media/big.png", x, y);
    }
    const char* sprites[] = {"media/sprite.png", "media/box.png", "media/head.png"};
    for (int i = 0; i < 490; ++i) {
      double x = rx(), y = ry();
      picture(sprites[i % 3], x, y, i % 10 == 0);
    }
    for (int i = 0; i < 100; ++i) {
      std::string text = "€" + std::to_string(1000 + i * 37);
      double x = rx(), y = ry();
      const char* font = i % 2 ? "hoboFont" : "impactFont";
      auto t = display::newText(layer, text, x, y, font, 14 + i % 4);
      t->setFillColor(255, 255, 255);
      placed.push_back({text, font, x, y, 14.0 + i % 4});
    }
    raw = std::make_unique<RawFrame>(dir, placed, 1136, 640, 2);
    // The first frame makes the textures; what is measured is every frame after.
    Engine::draw();
    Engine::backend()->present();
  }
  ~Scene() {
    harness.reset();
    resetResourceDir();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_DrawBusyFrame(benchmark::State& state) {
  Scene scene;
  std::vector<double> ms, rawMs;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Engine::draw();
    Engine::backend()->present();
    auto t1 = std::chrono::steady_clock::now();
    scene.raw->draw();
    auto t2 = std::chrono::steady_clock::now();
    double spent = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(spent);
    ms.push_back(spent * 1000);
    rawMs.push_back(std::chrono::duration<double>(t2 - t1).count() * 1000);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  };
  const double game = median(ms), plain = median(rawMs);
  state.counters["median_ms"] = game;
  state.counters["raw_sdl_ms"] = plain;
  state.counters["ratio"] = plain > 0 ? game / plain : 0;
  state.counters["pictures"] = 500;
  state.counters["texts"] = 100;
}
BENCHMARK(BM_DrawBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
