// Draws a frame of 500 pictures and 100 texts on the software renderer at 1136 x 640 (an iPhone 5 on
// a 568 x 320 content area) and reports the median frame time. The frame is a busy day: a full-screen
// background, a half-screen table, 8 large pictures of 150 x 120, 490 sprites of 60 x 60, 45 x 45 and
// 30 x 30 (every tenth fading, alpha 0.8), and 100 price texts. All pictures have alpha. They are
// written by the benchmark itself at 1x and "@2", so at content scale 2 each is drawn 1:1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "platform/display/Display.h"
#include "platform/render/Engine.h"
#include "platform/render/Pictures.h"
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

struct Scene {
  fs::path dir = fs::temp_directory_path() / "brindosa-bench-draw";
  std::unique_ptr<testing::Harness> harness;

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
    display::newImage(layer, "media/bg.png", 284, 160);
    display::newImage(layer, "media/table.png", 284, 240);
    for (int i = 0; i < 8; ++i) display::newImage(layer, "media/big.png", rx(), ry());
    const char* sprites[] = {"media/sprite.png", "media/box.png", "media/head.png"};
    for (int i = 0; i < 490; ++i) {
      auto img = display::newImage(layer, sprites[i % 3], rx(), ry());
      if (i % 10 == 0) img->alpha = 0.8;
    }
    for (int i = 0; i < 100; ++i) {
      auto t = display::newText(layer, "€" + std::to_string(1000 + i * 37), rx(), ry(),
                                i % 2 ? "hoboFont" : "impactFont", 14 + i % 4);
      t->setFillColor(255, 255, 255);
    }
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
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Engine::draw();
    Engine::backend()->present();
    auto t1 = std::chrono::steady_clock::now();
    double spent = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(spent);
    ms.push_back(spent * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["pictures"] = 500;
  state.counters["texts"] = 100;
}
BENCHMARK(BM_DrawBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
