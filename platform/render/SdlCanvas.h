#pragma once
// The canvas of both backends: draws through an SDL renderer (a window's, or the software renderer
// of a surface). Keeps the textures of pictures and texts, and a copy of a picture at the pixel size
// it is drawn at steadily, so that most pictures are drawn 1:1 without scaling. What it keeps goes
// when no frame on show draws it (see Pictures.h).
#include <SDL.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/Canvas.h"

namespace platform {

struct LoadedPicture;

class SdlCanvas : public Canvas {
 public:
  // `direct`: the surface the renderer draws into, when it is a software one. Unscaled pictures and
  // texts are then blitted straight onto it from run-length encoded copies, which skip see-through
  // runs and copy opaque ones: several times faster than the renderer's per-pixel blending.
  explicit SdlCanvas(SDL_Renderer* renderer, SDL_Surface* direct = nullptr);
  ~SdlCanvas() override;

  // Starts a frame on a black output (old cached textures are dropped here). The clear itself waits
  // for the first draw, and is left out when that draw is an opaque picture covering the output.
  void beginFrame();
  // This canvas shows the screen: its frames are the ones pictures count as drawn in.
  void showsScreen() { showsScreen_ = true; }
  // Frees the pixels of copies not drawn in the last frame for `keepMs` (see Pictures.h); what is
  // needed to draw them the same way again is kept, and they are made again when next drawn.
  void releaseIdle(uint64_t nowMs, uint64_t keepMs) override;
  // Ends the frame's drawing (clears an output nothing was drawn on).
  void finishFrame() { clearIfPending(); }
  // What a frame starts on: opaque black, unless an offscreen picture wants a see-through start.
  void setClearColor(Color c) { clearColor_ = c; }
  SDL_Renderer* renderer() const { return r_; }
  // The current output as an ARGB surface (caller frees), or nullptr.
  SDL_Surface* readOutput();

  double contentScale() const override;
  void fillPolygon(const std::vector<Vec2>& points, Color color, bool convex) override;
  void drawPicture(const std::string& path, double w, double h, const Affine& m, Color tint, double alpha,
                   PictureSlot* slot = nullptr) override;
  void drawRaster(const std::shared_ptr<const RasterImage>& image, double w, double h, const Affine& m,
                  Color tint, double alpha) override;
  void pushClip(const Bounds& pixels) override;
  void popClip() override;
  void drawMasked(const Bounds& pixels, const MaskShape& mask,
                  const std::function<void(Canvas&)>& content) override;
  Bounds opaqueCover(const std::string& path, double w, double h, const Affine& m, Color tint, double alpha,
                     PictureSlot* slot) override;
  void clearOnlyOutside(const std::vector<Bounds>& covers) override;
  Bounds outputBounds() const override;
  void setArea(const Bounds* area) override;

 private:
  // A copy with colour and alpha factors multiplied in (run-length encoded), made once the same
  // factors come twice running, not while they change from draw to draw (a fade).
  struct Baked {
    SDL_Surface* surface = nullptr;
    uint32_t key = 0;      // the factors `surface` has
    uint32_t lastKey = 0;  // the factors of the draw before
  };
  // The copy of `src` with these factors, if it is made by now (null: blit with the factors).
  static SDL_Surface* bakedCopy(Baked& b, SDL_Surface* src, Color tint, int a);
  // Pixels to draw from: a source surface, and what is made from it on demand.
  struct Tex {
    SDL_Surface* src = nullptr;  // ARGB pixels; owned when `ownsSrc`
    bool ownsSrc = false;
    std::shared_ptr<SDL_Surface> keep;  // a loaded picture's pixels, kept while this lives
    SDL_Texture* tex = nullptr;         // for the renderer
    SDL_Surface* rle = nullptr;         // run-length encoded copy for direct blits without tint
    Baked baked;                        // tint and alpha multiplied in
    int w = 0;
    int h = 0;
    uint64_t lastFrame = 0;
    uint64_t lastMs = 0;
    uint64_t tintFrame = 0;  // when `baked` was last drawn
    uint64_t tintMs = 0;
    long long texBytes = 0;
    uint64_t texFrame = 0;              // when `tex` was last drawn
    const SDL_Surface* from = nullptr;  // a scaled copy: the picture's pixels it was made from
    uint64_t serial = 0;                // unique for the canvas: names the source of rotated copies
  };
  // A turned copy: the source drawn once at an angle into a transparent square, blitted thereafter.
  struct Turned {
    SDL_Surface* surface = nullptr;  // run-length encoded
    Baked baked;                     // with a colour or alpha factor held from draw to draw
    int offsetX = 0;                 // where the square sits from the whole-pixel destination
    int offsetY = 0;
    uint64_t lastFrame = 0;
    uint64_t lastMs = 0;
  };
  static void freeTurned(Turned& t);
  using TurnKey = std::tuple<uint64_t, int, int, double, int>;  // serial, w, h, angle, flip
  void release(Tex& t);
  // Frees what `t` holds of pixels: its copies, and with `source` its source (a picture's
  // reference, a scaled copy's own pixels). The rest stays, so it is drawn as before once made again.
  void dropPixels(Tex& t, bool source);
  // Frees the pixels of the other sizes of picture `id` not drawn in the last three frames.
  void dropOtherSizes(uint64_t id, int w, int h);
  bool makeTurned(Tex& t, int w, int h, double angle, int flip, Turned& made);
  SDL_Texture* textureOf(Tex& t);
  using SizeKey = std::tuple<uint64_t, int, int>;

  Tex* pictureTexture(const LoadedPicture& pic);
  // `now`: made at once if need be (a picture cut by the area is drawn from its copy, as whole).
  Tex* scaledTexture(const LoadedPicture& pic, int w, int h, bool now = false);
  // Whether a box of output pixels lies wholly outside the area drawn in.
  bool outsideArea(const Bounds& pixels) const;
  // A picture on show outside the area: counted as drawn, so nothing of it is let go.
  void keepShown(const std::string& path, double w, double h, const Affine& m, PictureSlot* slot);
  // The clip of the next draws within the area; false when nothing of it is left.
  bool areaClip(SDL_Rect& clip) const;
  void drawTexture(Tex& t, double w, double h, const Affine& m, Color tint, double alpha, bool opaque,
                   const LoadedPicture* scalable);
  void drawPlaceholder(const std::string& path, double w, double h, const Affine& m, double alpha);
  // Whether a box (-w/2, -h/2)-(w/2, h/2) under m falls wholly outside what can be drawn on.
  bool outOfSight(const Affine& m, double w, double h) const;
  void applyClip();
  void outputSize(int& w, int& h) const;
  void clearIfPending();
  // Blits onto the direct surface within the clip; with `tint`, blended with it and `alpha`.
  void blitDirect(SDL_Surface* s, SDL_Rect dst, const Color* tint = nullptr, int alpha = 255);
  // The turned copy of `t`, made on the second frame running that asks for the same one.
  Turned* turnedCopy(Tex& t, int w, int h, double angle, int flip);

  SDL_Renderer* r_;
  SDL_Surface* direct_;
  int layers_ = 0;  // mask layers being drawn (direct blits only reach the output)
  uint64_t frame_ = 1;
  uint64_t nowMs_ = 0;
  uint64_t nextLookMs_ = 0;
  bool showsScreen_ = false;
  bool hasArea_ = false;
  bool areaMiss_ = false;  // the clip and the area have nothing in common
  SDL_Rect area_{};
  uint64_t nextSerial_ = 1;
  bool pendingClear_ = false;
  Color clearColor_{0, 0, 0, 255};
  Affine pre_;  // output pixels to the current target's pixels (a mask layer is offset)
  std::unordered_map<uint64_t, Tex> pictures_;
  std::map<SizeKey, Tex> scaled_;
  std::map<SizeKey, std::pair<uint64_t, int>> seen_;  // size -> (last frame, frames in a row)
  std::unordered_map<uint64_t, std::pair<std::weak_ptr<const RasterImage>, Tex>> rasters_;
  std::unordered_map<std::string, std::shared_ptr<const RasterImage>> labels_;
  std::vector<Bounds> clips_;
  std::map<TurnKey, Turned> turned_;
  std::map<TurnKey, uint64_t> turnSeen_;  // asked for in that frame, not made yet
};

}  // namespace platform
