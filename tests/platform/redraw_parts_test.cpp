// A frame that changed only in places is drawn only there, over the frame before, and comes out
// as drawing it whole would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/render/FrameRecord.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/TextRaster.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "support/ContentArea.h"
#include "support/ResourceFolder.h"

using namespace platform;
using platform::testing::Harness;

namespace {

const Bounds kOutput = Bounds::of(0, 0, 960, 640);

double areaOf(const std::vector<Bounds>& parts) {
  double a = 0;
  for (const auto& p : parts) a += p.width() * p.height();
  return a;
}

bool holds(const std::vector<Bounds>& parts, const Bounds& b) {
  for (const auto& p : parts)
    if (b.xMin >= p.xMin && b.yMin >= p.yMin && b.xMax <= p.xMax && b.yMax <= p.yMax) return true;
  return false;
}

// Records one frame of pictures at the given centres (40 x 40 pixels each), and a text drawn at
// `textScale` times its size.
void recordFrame(FrameRecord& r, const std::vector<Vec2>& at, double textScale = 1,
                 const std::shared_ptr<const RasterImage>& text = nullptr) {
  r.begin(1);
  r.drawPicture("media/wall.png", 960, 640, Affine::translate(480, 320), Color{}, 1);
  for (const auto& p : at) r.drawPicture("media/box.png", 40, 40, Affine::translate(p.x, p.y), Color{}, 1);
  if (text)
    r.drawRaster(text, text->pixelWidth(), text->pixelHeight(),
                 Affine::translate(700, 500) * Affine::scale(textScale, textScale), Color{}, 1);
  r.end();
}

// One output drawn through a recorded frame, either whole every frame or only where it changed.
struct Output {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  FrameRecord record;
  bool inParts;
  double partsArea = 0;

  explicit Output(bool parts) : inParts(parts) {
    const Screen& sc = screen();
    surface = SDL_CreateRGBSurfaceWithFormat(0, sc.pixelWidth, sc.pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    canvas = std::make_unique<SdlCanvas>(renderer, surface);
  }
  ~Output() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void frame() {
    const Screen& sc = screen();
    record.begin(sc.contentScale);
    Stage::instance()->draw(
        record, Affine::translate(sc.offsetX, sc.offsetY) * Affine::scale(sc.contentScale, sc.contentScale));
    record.end();
    canvas->beginFrame();
    std::vector<Bounds> parts;
    if (inParts) parts = record.changedParts(Bounds::of(0, 0, surface->w, surface->h), 4);
    if (parts.empty()) {
      record.replay(*canvas);
      partsArea += double(surface->w) * surface->h;
    } else {
      for (const auto& p : parts) {
        if (!(p.width() > 0 && p.height() > 0)) continue;
        canvas->setArea(&p);
        record.replay(*canvas);
      }
      canvas->setArea(nullptr);
      partsArea += areaOf(parts);
    }
    canvas->finishFrame();
    SDL_RenderFlush(renderer);
  }
  uint32_t at(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x];
  }
};

void writePicture(const std::filesystem::path& file, int w, int h, uint32_t argb) {
  PixelImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)};
  ASSERT_TRUE(writePng(file.string(), img));
}

}  // namespace

TEST(RedrawParts, WhereAFrameChangedIsFoundInAFewDisjointParts) {
  TextStyle style;
  style.font = "hoboFont";
  style.size = 20;
  auto text = layoutText("SCALED", style, 1).image;
  ASSERT_TRUE(text);
  struct Case {
    const char* what;
    std::vector<Vec2> before, after;
    double textBefore = 1, textAfter = 1;
    std::vector<Bounds> mustHold;  // boxes wholly within one part
    size_t parts;                  // how many parts (0: drawn whole)
  };
  const std::vector<Case> cases = {
      {"nothing moved", {{100, 100}}, {{100, 100}}, 1, 1, {}, 1},
      {"a box moved", {{100, 100}}, {{110, 104}}, 1, 1, {Bounds::of(80, 80, 130, 124)}, 1},
      {"two boxes far apart",
       {{100, 100}, {800, 500}},
       {{102, 100}, {800, 502}},
       1,
       1,
       {Bounds::of(80, 80, 122, 120), Bounds::of(780, 480, 820, 522)},
       2},
      // The calls after it meet their own earlier selves: only the box is a change.
      {"a box gone", {{100, 100}, {300, 300}}, {{100, 100}}, 1, 1, {Bounds::of(280, 280, 320, 320)}, 1},
      {"six boxes scattered: merged to at most four",
       {{50, 50}, {300, 50}, {600, 50}, {900, 50}, {50, 600}, {900, 600}},
       {{52, 50}, {302, 50}, {602, 50}, {902, 50}, {52, 600}, {902, 600}},
       1,
       1,
       {Bounds::of(30, 30, 72, 70), Bounds::of(880, 580, 922, 620)},
       4},
      // The text is drawn scaled by the renderer: a part reaching into it takes it in whole.
      {"a box moved on a scaled text",
       {{700, 500}},
       {{702, 500}},
       1.5,
       1.5,
       {Bounds::of(700 - 1.5 * text->pixelWidth() / 2, 500 - 1.5 * text->pixelHeight() / 2,
                   700 + 1.5 * text->pixelWidth() / 2, 500 + 1.5 * text->pixelHeight() / 2)},
       1},
      {"the wall gone: drawn whole", {{100, 100}}, {}, 1, 1, {}, 0},
  };
  for (const auto& c : cases) {
    FrameRecord r;
    recordFrame(r, c.before, c.textBefore, text);
    recordFrame(r, c.after, c.textAfter, text);
    if (std::string(c.what) == "the wall gone: drawn whole") {
      r.begin(1);
      r.drawPicture("media/box.png", 40, 40, Affine::translate(100, 100), Color{}, 1);
      r.end();
    }
    const auto parts = r.changedParts(kOutput, 4);
    EXPECT_EQ(parts.size(), c.parts) << c.what;
    for (const auto& b : c.mustHold) EXPECT_TRUE(holds(parts, b)) << c.what;
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_TRUE(parts[i].intersect(parts[j]).empty() || parts[i].intersect(parts[j]).width() == 0 ||
                    parts[i].intersect(parts[j]).height() == 0)
            << c.what << ": parts overlap";
    if (std::string(c.what) == "nothing moved") {
      EXPECT_EQ(areaOf(parts), 0) << c.what;
    }
    if (!parts.empty()) {
      EXPECT_LT(areaOf(parts), 0.6 * 960 * 640) << c.what;
    }
  }
  // Nothing known of a frame before: drawn whole.
  FrameRecord first;
  recordFrame(first, {{100, 100}});
  EXPECT_TRUE(first.changedParts(kOutput, 4).empty());
}

TEST(RedrawParts, DrawingOnlyTheChangedPartsGivesTheWholeFramesPixels) {
  testsupport::ResourceFolder res("brindosa-redraw-parts");
  writePicture(res.dir / "media" / "wall.png", 480, 320, 0xff336699);
  writePicture(res.dir / "media" / "desk.png", 480, 160, 0xff806040);
  writePicture(res.dir / "media" / "box.png", 40, 40, 0xffc04020);
  writePicture(res.dir / "media" / "glass.png", 40, 40, 0x8040c0ff);
  Harness h("iphone4", testsupport::area(320, 480));
  auto layer = stage().scenes();
  display::newImage(layer, "media/wall.png", 240, 160, 480, 320);
  auto desk = display::newImage(layer, "media/desk.png", 240, 240, 480, 160);
  auto glass = display::newImage(layer, "media/glass.png", 100, 250);
  auto turned = display::newImage(layer, "media/box.png", 200, 280);
  turned->rotation = 30;
  auto flipped = display::newImage(layer, "media/box.png", 300, 250);
  flipped->xScale = -1.5;
  auto tinted = display::newImage(layer, "media/box.png", 420, 60);
  tinted->setFillColor(200, 120, 60);
  auto label = display::newText(layer, "€ 120", 380, 290, "hoboFont", 20);
  label->xScale = label->yScale = 1.3;  // drawn scaled by the renderer
  auto disc = display::newCircle(layer, 440, 200, 30);
  disc->setFillColor(250, 250, 0);
  auto clipped = display::newGroup(layer);
  clipped->setClip(Bounds::of(0, 150, 200, 320));
  auto inClip = display::newImage(clipped, "media/glass.png", 60, 175);
  auto masked = display::newGroup(layer);
  masked->x = 150;
  masked->y = 230;
  masked->setCircleMask(30);
  auto inMask = display::newRect(masked, 0, 0, 60, 60);
  inMask->setFillColor(0, 200, 200);
  auto mover = display::newImage(layer, "media/glass.png", 40, 40);

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"a picture moves", [&] { mover->x += 7; }},
      {"moves again", [&] { mover->y += 3.5; }},
      {"onto the scaled text", [&] { mover->x = 360, mover->y = 285; }},
      {"a picture fades", [&] { glass->alpha = 0.5; }},
      {"fades on", [&] { glass->alpha = 0.4; }},
      {"a turned picture turns", [&] { turned->rotation = 35; }},
      {"into the clip", [&] { inClip->x = 190; }},
      {"the clip moves", [&] { clipped->setClip(Bounds::of(0, 140, 180, 320)); }},
      {"inside the mask", [&] { inMask->rotation = 45; }},
      {"across the mask's edge", [&] { mover->x = 130, mover->y = 215; }},
      {"a tint changes", [&] { tinted->setFillColor(100, 200, 60); }},
      {"the text changes", [&] { label->setText("€ 121"); }},
      {"a new picture", [&] { display::newImage(layer, "media/box.png", 20, 300); }},
      {"the desk hidden", [&] { desk->isVisible = false; }},
      {"the disc grows", [&] { disc->xScale = disc->yScale = 1.2; }},
      {"one to the back", [&] { flipped->toBack(); }},
      {"one to the front", [&] { disc->toFront(); }},
      {"a picture goes", [&] { tinted->removeSelf(); }},
      {"by the clip's edge", [&] { mover->x = 190, mover->y = 200; }},
      {"into the clip's group, where it stands", [&] { clipped->insert(mover); }},
      {"out of the mask, where it stands",
       [&] {
         inMask->x = masked->x, inMask->y = masked->y;
         masked->remove(inMask);
         display::newRect(masked, 0, 0, 10, 10);
         layer->insert(inMask);
       }},
      {"a new picture at the back", [&] { display::newImage(layer, "media/box.png", 250, 100)->toBack(); }},
  };
  Output whole(false), parts(true);
  for (int i = 0; i < 2; ++i) {
    whole.frame();
    parts.frame();
  }
  const double shown = parts.partsArea;
  for (const auto& step : steps) {
    step.change();
    whole.frame();
    parts.frame();
    // A level of difference is a tinted copy made a frame sooner on the one output than the other
    // (a call not drawn again keeps the pixels of its first frame); a call drawn wrongly or left
    // out shows as whole shapes.
    size_t differ = 0;
    for (int y = 0; y < whole.surface->h; ++y)
      for (int x = 0; x < whole.surface->w; ++x)
        for (int shift = 0; shift < 32; shift += 8)
          if (std::abs(int((whole.at(x, y) >> shift) & 255) - int((parts.at(x, y) >> shift) & 255)) > 1) {
            ++differ;
            break;
          }
    EXPECT_EQ(differ, 0u) << step.what;
  }
  // Most steps changed a small part of the output.
  const double screens = (parts.partsArea - shown) / (double(whole.surface->w) * whole.surface->h);
  EXPECT_LT(screens, steps.size() * 0.5);
}
