#include "platform/render/SdlCanvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/render/Blend.h"
#include "platform/render/Pictures.h"
#include "platform/render/SdlPictures.h"
#include "platform/render/TextRaster.h"
#include "platform/render/Triangulate.h"
#include "platform/system/Screen.h"

namespace platform {

namespace {
long long bytesOf(const SDL_Surface* s) {
  return s ? static_cast<long long>(s->pitch) * s->h : 0;
}
// The canvas's own copies are counted while they live.
SDL_Surface* counted(SDL_Surface* s) {
  countCopyBytes(bytesOf(s));
  return s;
}
void freeCopy(SDL_Surface*& s) {
  if (!s) return;
  countCopyBytes(-bytesOf(s));
  SDL_FreeSurface(s);
  s = nullptr;
}

SDL_Surface* newArgb(int w, int h) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->h);
  return s;
}

// Scales with a bilinear filter, halving first while the shrink is steep so small copies stay smooth.
SDL_Surface* scaleSurface(SDL_Surface* src, int w, int h) {
  // Halves only while both sides are at least four times the target: 1000 to 100 goes 500, 250,
  // and then 100 in one last step. The target must be above 0, as the loop would not end for a 0 x
  // 0 one; pixelBox sees to that for scaledTexture. src stays with the caller, and intermediates
  // are freed here.
  SDL_Surface* cur = src;
  while (cur->w >= 2 * w * 2 && cur->h >= 2 * h * 2) {
    SDL_Surface* half = newArgb(cur->w / 2, cur->h / 2);
    if (!half || SDL_SoftStretchLinear(cur, nullptr, half, nullptr) != 0) {
      if (half) SDL_FreeSurface(half);
      break;
    }
    if (cur != src) SDL_FreeSurface(cur);
    cur = half;
  }
  SDL_Surface* out = newArgb(w, h);
  if (out && SDL_SoftStretchLinear(cur, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  if (cur != src) SDL_FreeSurface(cur);
  return out;
}

// The colour and alpha factors of a draw in one number.
uint32_t tintKey(Color tint, int a) {
  return (static_cast<uint32_t>(tint.r) << 24) | (tint.g << 16) | (tint.b << 8) | static_cast<uint32_t>(a);
}

// A copy with colour and alpha factors multiplied in (straight alpha), ready to blit plainly.
SDL_Surface* bake(SDL_Surface* src, Color tint, int a) {
  SDL_Surface* s = SDL_DuplicateSurface(src);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      uint32_t pa = ((p >> 24) * a + 127) / 255, pr = (((p >> 16) & 0xff) * tint.r + 127) / 255,
               pg = (((p >> 8) & 0xff) * tint.g + 127) / 255, pb = ((p & 0xff) * tint.b + 127) / 255;
      row[x] = (pa << 24) | (pr << 16) | (pg << 8) | pb;
    }
  }
  SDL_UnlockSurface(s);
  // Run-length encoded like a plain picture: its see-through runs cost nothing to blit.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(s, 1);
  return s;
}

// Colours of a layer drawn onto transparent black come out multiplied by their alpha: undone.
void unmultiply(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      if (a == 0 || a == 255) continue;
      // Half of a is added to round to nearest: a stored 64 at alpha 128 gives 16384 / 128 = 128.
      // The cap at 255 catches colours that rounding left above their alpha. Alpha 0 has no colour
      // to recover and would divide by zero.
      auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
    }
  }
  SDL_UnlockSurface(s);
}

// std::lround without the library call: halves away from zero.
inline long roundHalfAway(double v) {
  return v >= 0 ? static_cast<long>(v + 0.5) : -static_cast<long>(-v + 0.5);
}

// The whole pixels an unturned box (-w/2, -h/2)-(w/2, h/2) fills under m; false when none.
bool pixelBox(const Affine& m, double w, double h, SDL_Rect& out) {
  // Meant for transforms without a turn, which both callers check first. The edges are rounded,
  // not the size, so neighbours that share an edge meet without gap or overlap: 10.4 to 20.6
  // becomes 10 to 21, a width of 11.
  Vec2 p0 = m.apply({-w / 2, -h / 2}), p1 = m.apply({w / 2, h / 2});
  long x0 = roundHalfAway(std::min(p0.x, p1.x)), y0 = roundHalfAway(std::min(p0.y, p1.y));
  long x1 = roundHalfAway(std::max(p0.x, p1.x)), y1 = roundHalfAway(std::max(p0.y, p1.y));
  out = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                 static_cast<int>(y1 - y0)};
  return out.w > 0 && out.h > 0;
}

constexpr uint64_t kKeepScaledFrames = 300;
constexpr uint64_t kKeepPictureFrames = 1800;
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* direct) : r_(renderer), direct_(direct) {}

SdlCanvas::~SdlCanvas() {
  for (auto& [k, t] : pictures_) release(t);
  for (auto& [k, t] : scaled_) release(t);
  for (auto& [k, e] : rasters_) release(e.second);
  for (auto& [k, t] : turned_) freeTurned(t);
}

SDL_Surface* SdlCanvas::bakedCopy(Baked& b, SDL_Surface* src, Color tint, int a) {
  const uint32_t key = tintKey(tint, a);
  if (b.surface && b.key != key) freeCopy(b.surface);
  if (!b.surface && b.lastKey == key) {
    b.surface = counted(bake(src, tint, a));
    b.key = key;
  }
  b.lastKey = key;
  return b.surface;
}

void SdlCanvas::freeTurned(Turned& t) {
  freeCopy(t.surface);
  freeCopy(t.baked.surface);
}

void SdlCanvas::dropPixels(Tex& t, bool source) {
  if (t.tex) {
    SDL_DestroyTexture(t.tex);
    t.tex = nullptr;
    countCopyBytes(-t.texBytes);
    t.texBytes = 0;
  }
  freeCopy(t.rle);
  freeCopy(t.baked.surface);
  if (!source) return;
  if (t.ownsSrc) freeCopy(t.src);
  t.src = nullptr;
  t.keep.reset();
  t.from = nullptr;
}

void SdlCanvas::release(Tex& t) {
  dropPixels(t, t.ownsSrc || t.keep);
  t = Tex{};
}

SDL_Texture* SdlCanvas::textureOf(Tex& t) {
  if (!t.tex && t.src) {
    t.tex = SDL_CreateTextureFromSurface(r_, t.src);
    if (t.tex) {
      t.texBytes = static_cast<long long>(t.src->w) * t.src->h * 4;
      countCopyBytes(t.texBytes);
    }
  }
  return t.tex;
}

void SdlCanvas::releaseIdle(uint64_t now, uint64_t keepMs) {
  if (keepMs > 0 && now < nextLookMs_) return;
  nextLookMs_ = now + 250;
  // What the frame on show drew counts as used now: the wait starts when it is not shown any more.
  auto idle = [&](uint64_t frame, uint64_t& ms) {
    if (frame == frame_) ms = now;
    return frame < frame_ && ms + keepMs <= now;
  };
  auto look = [&](Tex& t, bool source) {
    if ((t.tex || t.rle || (source && t.src)) && idle(t.lastFrame, t.lastMs)) {
      dropPixels(t, source);
    } else if (t.baked.surface && idle(t.tintFrame, t.tintMs)) {
      freeCopy(t.baked.surface);
    }
  };
  for (auto& [k, t] : pictures_) look(t, true);
  for (auto& [k, t] : scaled_) look(t, true);
  for (auto& [k, e] : rasters_) look(e.second, false);
  for (auto& [k, t] : turned_)
    if (t.surface && idle(t.lastFrame, t.lastMs)) freeTurned(t);
}

double SdlCanvas::contentScale() const {
  return screen().contentScale;
}

void SdlCanvas::outputSize(int& w, int& h) const {
  w = h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
}

void SdlCanvas::beginFrame() {
  ++frame_;
  nowMs_ = Clock::now();
  if (showsScreen_) notePictureFrame(nowMs_);
  SDL_SetRenderTarget(r_, nullptr);
  clips_.clear();
  pre_ = Affine{};
  hasArea_ = false;
  areaMiss_ = false;
  SDL_RenderSetClipRect(r_, nullptr);
  pendingClear_ = true;
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (it->second.lastFrame + kKeepScaledFrames < frame_) {
      freeTurned(it->second);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(turnSeen_, [&](auto& e) { return e.second + 2 < frame_; });
  for (auto group = scaled_.begin(); group != scaled_.end();) {
    // The sizes of one picture, side by side in the map.
    auto end = group;
    uint64_t latest = 0;
    for (; end != scaled_.end() && std::get<0>(end->first) == std::get<0>(group->first); ++end)
      latest = std::max(latest, end->second.lastFrame);
    for (auto it = group; it != end;) {
      Tex& t = it->second;
      if (t.lastFrame + kKeepScaledFrames < frame_) {
        release(t);
        it = scaled_.erase(it);
        continue;
      }
      // Drawn at another size since: only the sizes of the last three frames keep their pixels.
      if (t.src && t.lastFrame + 2 < frame_ && latest + 2 >= frame_) dropPixels(t, true);
      ++it;
    }
    group = end;
  }
  std::erase_if(seen_, [&](auto& e) { return e.second.first + 2 < frame_; });
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.lastFrame + kKeepPictureFrames < frame_) {
      release(it->second);
      it = pictures_.erase(it);
    } else {
      // Blitting straight, a texture serves only a picture being scaled, flipped or masked: it
      // goes when that is over.
      Tex& t = it->second;
      if (direct_ && t.tex && t.texFrame + 2 < frame_) {
        SDL_DestroyTexture(t.tex);
        t.tex = nullptr;
        countCopyBytes(-t.texBytes);
        t.texBytes = 0;
      }
      ++it;
    }
  }
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    if (it->second.first.expired()) {
      release(it->second.second);
      it = rasters_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlCanvas::clearIfPending() {
  if (!pendingClear_) return;
  pendingClear_ = false;
  // Clears the whole target whatever the clip.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
  if (hasArea_) {
    // Only the area, whatever the clip.
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderFillRect(r_, &area_);
    applyClip();
    return;
  }
  SDL_RenderClear(r_);
}

void SdlCanvas::setArea(const Bounds* area) {
  if (hasArea_)
    clearIfPending();  // an area nothing was drawn in
  else
    pendingClear_ = false;  // the frame is drawn over the one before: no clear of the whole
  hasArea_ = area != nullptr;
  areaMiss_ = false;
  if (area) {
    const int x0 = static_cast<int>(std::floor(area->xMin)), y0 = static_cast<int>(std::floor(area->yMin));
    area_ = SDL_Rect{x0, y0, static_cast<int>(std::ceil(area->xMax)) - x0,
                     static_cast<int>(std::ceil(area->yMax)) - y0};
    pendingClear_ = true;
  }
  applyClip();
}

bool SdlCanvas::outsideArea(const Bounds& b) const {
  if (!hasArea_ || layers_ > 0) return false;
  return b.xMax <= area_.x || b.yMax <= area_.y || b.xMin >= area_.x + area_.w || b.yMin >= area_.y + area_.h;
}

bool SdlCanvas::areaClip(SDL_Rect& clip) const {
  if (clips_.empty()) {
    clip = area_;
  } else {
    const Bounds& b = clips_.back();
    const int x0 = static_cast<int>(std::floor(b.xMin)), y0 = static_cast<int>(std::floor(b.yMin));
    SDL_Rect c{x0, y0, static_cast<int>(std::ceil(b.xMax)) - x0, static_cast<int>(std::ceil(b.yMax)) - y0};
    if (SDL_IntersectRect(&c, &area_, &clip) != SDL_TRUE) return false;
  }
  return clip.w > 0 && clip.h > 0;
}

void SdlCanvas::keepShown(const std::string& path, double w, double h, const Affine& m0, PictureSlot* slot) {
  const LoadedPicture* pic = slot ? loadPicture(path, *slot) : loadPicture(path);
  if (!pic) return;
  Tex* t = pictureTexture(*pic);
  const Affine m = pre_ * m0;
  SDL_Rect dst;
  if (!t || !m.isAxisAligned() || !pixelBox(m, w, h, dst) || (dst.w == t->w && dst.h == t->h)) return;
  auto it = scaled_.find(SizeKey{pic->id, dst.w, dst.h});
  if (it != scaled_.end() && it->second.src) {
    it->second.lastFrame = frame_;
    it->second.lastMs = nowMs_;
  }
}

// Runs the pending clear first, so reading a frame without draws gives the clear colour. The
// caller must free the returned surface.
SDL_Surface* SdlCanvas::readOutput() {
  int w, h;
  clearIfPending();
  SDL_SetRenderTarget(r_, nullptr);
  outputSize(w, h);
  SDL_Surface* s = newArgb(w, h);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void SdlCanvas::fillPolygon(const std::vector<Vec2>& points, Color color, bool convex) {
  if (points.size() < 3 || color.a == 0) return;
  if ((!clips_.empty() && clips_.back().empty()) || areaMiss_) return;
  if (hasArea_ && layers_ == 0) {
    Bounds reach;
    for (auto& p : points) reach.add(pre_.apply(p));
    if (outsideArea(Bounds::of(reach.xMin - 2, reach.yMin - 2, reach.xMax + 2, reach.yMax + 2))) return;
  }
  clearIfPending();
  std::vector<SDL_Vertex> v;
  v.reserve(points.size());
  SDL_Color c{color.r, color.g, color.b, color.a};
  std::vector<Vec2> px;
  px.reserve(points.size());
  for (auto& p : points) {
    Vec2 q = pre_.apply(p);
    px.push_back(q);
    v.push_back(
        SDL_Vertex{SDL_FPoint{static_cast<float>(q.x), static_cast<float>(q.y)}, c, SDL_FPoint{0, 0}});
  }
  std::vector<int> idx;
  if (convex) {
    for (size_t i = 1; i + 1 < points.size(); ++i)
      idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  } else {
    idx = triangulate(px);
  }
  SDL_SetRenderDrawBlendMode(r_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

SdlCanvas::Tex* SdlCanvas::pictureTexture(const LoadedPicture& pic) {
  auto it = pictures_.find(pic.id);
  if (it == pictures_.end()) {
    Tex t;
    t.serial = nextSerial_++;
    it = pictures_.emplace(pic.id, t).first;
  }
  Tex& t = it->second;
  if (t.src != pic.surface) {
    // New, let go before, or the picture was loaded again.
    dropPixels(t, true);
    t.src = pic.surface;
    t.keep = pic.owner;
    t.w = pic.surface->w;
    t.h = pic.surface->h;
  }
  t.lastFrame = frame_;
  t.lastMs = nowMs_;
  return &t;
}

void SdlCanvas::dropOtherSizes(uint64_t id, int w, int h) {
  for (auto it = scaled_.lower_bound(SizeKey{id, INT_MIN, INT_MIN});
       it != scaled_.end() && std::get<0>(it->first) == id; ++it) {
    if (std::get<1>(it->first) == w && std::get<2>(it->first) == h) continue;
    if (it->second.src && it->second.lastFrame + 2 < frame_) dropPixels(it->second, true);
  }
}

SdlCanvas::Tex* SdlCanvas::scaledTexture(const LoadedPicture& pic, int w, int h, bool now) {
  SizeKey key{pic.id, w, h};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    Tex& t = it->second;
    if (!t.src || t.from != pic.surface) {
      // Let go before (or made from an older load): made again at once, as it was there.
      dropPixels(t, true);
      t.src = counted(scaleSurface(pic.surface, w, h));
      if (!t.src) return nullptr;
      if (pic.opaque) SDL_SetSurfaceBlendMode(t.src, SDL_BLENDMODE_NONE);
      t.from = pic.surface;
      dropOtherSizes(pic.id, w, h);
    }
    t.lastFrame = frame_;
    t.lastMs = nowMs_;
    return &t;
  }
  // A picture whose size changes every frame (a transition on its scale) is not worth a copy per
  // size: it is drawn scaled until it holds one size for two frames running.
  auto& [last, run] = seen_[key];
  if (last + 1 == frame_)
    ++run;
  else if (last != frame_)
    run = 1;
  last = frame_;
  int recentSizes = 0;
  for (auto& [k, t] : scaled_)
    if (std::get<0>(k) == pic.id && t.lastFrame + 2 >= frame_) ++recentSizes;
  if (run < 2 && recentSizes >= 2 && !now) return nullptr;
  SDL_Surface* s = counted(scaleSurface(pic.surface, w, h));
  if (!s) return nullptr;
  if (pic.opaque) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  Tex t;
  t.src = s;
  t.ownsSrc = true;
  t.from = pic.surface;
  t.w = w;
  t.h = h;
  t.lastFrame = frame_;
  t.lastMs = nowMs_;
  t.serial = nextSerial_++;
  dropOtherSizes(pic.id, w, h);
  return &scaled_.emplace(key, t).first->second;
}

void SdlCanvas::drawTexture(Tex& t, double w, double h, const Affine& m0, Color tint, double alpha,
                            bool opaque, const LoadedPicture* scalable) {
  if ((!clips_.empty() && clips_.back().empty()) || areaMiss_) return;
  Affine m = pre_ * m0;
  int a = static_cast<int>(std::lround(std::clamp(tint.a * alpha, 0.0, 255.0)));
  if (a <= 0) return;
  Tex* use = &t;
  if (m.isAxisAligned()) {
    SDL_Rect dst;
    if (!pixelBox(m, w, h, dst)) return;
    const int dw = dst.w, dh = dst.h;
    const bool cut = hasArea_ && layers_ == 0 &&
                     !(dst.x >= area_.x && dst.y >= area_.y && dst.x + dw <= area_.x + area_.w &&
                       dst.y + dh <= area_.y + area_.h);
    if (scalable && (dw != t.w || dh != t.h))
      if (Tex* s = scaledTexture(*scalable, dw, dh, cut)) use = s;
    int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && a == 255;
    if (pendingClear_ && opaque && a == 255 && layers_ == 0 && clips_.empty()) {
      // An opaque picture over the whole output (or area) hides the clear: it is left out.
      int ox = 0, oy = 0, ow, oh;
      outputSize(ow, oh);
      if (hasArea_) {
        ox = area_.x;
        oy = area_.y;
        ow = area_.x + area_.w;
        oh = area_.y + area_.h;
      }
      if (dst.x <= ox && dst.y <= oy && dst.x + dw >= ow && dst.y + dh >= oh) pendingClear_ = false;
    }
    clearIfPending();
    if (direct_ && layers_ == 0 && !flip && dw == use->w && dh == use->h && use->src) {
      // Straight onto the output surface.
      SDL_Surface* s;
      if (plain && opaque) {
        // Copied as it is, straight from its own pixels (set to copy, not blend, when made).
        s = use->src;
      } else if (plain) {
        if (!use->rle) {
          use->rle = counted(SDL_DuplicateSurface(use->src));
          if (use->rle) {
            SDL_SetSurfaceBlendMode(use->rle, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(use->rle, 1);
          }
        }
        s = use->rle;
      } else {
        use->tintFrame = frame_;
        use->tintMs = nowMs_;
        // Blits with a colour or alpha factor are slow. A picture drawn twice running with the same
        // factors (not fading) gets a copy with them multiplied in, blitted like a plain one.
        s = bakedCopy(use->baked, use->src, tint, a);
        if (!s) {
          // A fade: blended with the factors straight from the pixels, so no copy of every
          // picture on show is made for it.
          blitDirect(use->src, dst, &tint, a);
          return;
        }
      }
      if (s) {
        blitDirect(s, dst);
        return;
      }
    }
    SDL_Texture* tex = textureOf(*use);
    if (!tex) return;
    use->texFrame = frame_;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, static_cast<uint8_t>(a));
    SDL_SetTextureBlendMode(tex, opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip)
      SDL_RenderCopyEx(r_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopy(r_, tex, nullptr, &dst);
    return;
  }
  clearIfPending();
  double sx = std::hypot(m.a, m.b);
  if (sx <= 0) return;
  double sy = m.det() / sx;
  double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
  Vec2 c = m.apply({0, 0});
  float dw = static_cast<float>(w * sx), dh = static_cast<float>(h * std::abs(sy));
  SDL_FRect dst{static_cast<float>(c.x) - dw / 2, static_cast<float>(c.y) - dh / 2, dw, dh};
  const int flipV = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  if (direct_ && layers_ == 0 && use->src) {
    // The software renderer turns a picture in whole pixels from where its box starts: a copy
    // turned once lands on the same pixels wherever the box moves by whole pixels.
    const int ix = static_cast<int>(dst.x), iy = static_cast<int>(dst.y);
    const int iw = static_cast<int>(dst.w), ih = static_cast<int>(dst.h);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && a == 255;
    Turned* turned = iw > 0 && ih > 0 ? turnedCopy(*use, iw, ih, angle, flipV) : nullptr;
    SDL_Surface* s = turned ? turned->surface : nullptr;
    // With a colour or alpha factor (a picture half see-through that turns to and fro) the turned
    // copy has a copy with the factors of its own; while they change (a fade) it is turned afresh.
    if (turned && !plain) s = bakedCopy(turned->baked, turned->surface, tint, a);
    if (s) {
      blitDirect(s, SDL_Rect{ix + turned->offsetX, iy + turned->offsetY, s->w, s->h});
      return;
    }
  }
  SDL_Texture* tex = textureOf(*use);
  if (!tex) return;
  use->texFrame = frame_;
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, static_cast<uint8_t>(a));
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(r_, tex, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flipV));
}

void SdlCanvas::blitDirect(SDL_Surface* s, SDL_Rect dst, const Color* tint, int alpha) {
  SDL_RenderFlush(r_);
  if (hasArea_) {
    SDL_Rect clip;
    if (!areaClip(clip)) return;
    SDL_SetClipRect(direct_, &clip);
  } else if (clips_.empty()) {
    SDL_SetClipRect(direct_, nullptr);
  } else {
    const Bounds& b = clips_.back();
    int cx0 = static_cast<int>(std::floor(b.xMin)), cy0 = static_cast<int>(std::floor(b.yMin));
    SDL_Rect clip{cx0, cy0, static_cast<int>(std::ceil(b.xMax)) - cx0,
                  static_cast<int>(std::ceil(b.yMax)) - cy0};
    SDL_SetClipRect(direct_, &clip);
  }
  if (!tint) {
    SDL_BlitSurface(s, nullptr, direct_, &dst);
  } else if (!blendWithFactors(s, direct_, dst.x, dst.y, *tint, alpha)) {
    // The factors go on the pixels' own surface for this one blit.
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(s, &was);
    SDL_SetSurfaceColorMod(s, tint->r, tint->g, tint->b);
    SDL_SetSurfaceAlphaMod(s, static_cast<uint8_t>(alpha));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s, nullptr, direct_, &dst);
    SDL_SetSurfaceColorMod(s, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(s, 255);
    SDL_SetSurfaceBlendMode(s, was);
  }
  SDL_SetClipRect(direct_, nullptr);
}

SdlCanvas::Turned* SdlCanvas::turnedCopy(Tex& t, int w, int h, double angle, int flip) {
  TurnKey key{t.serial, w, h, angle, flip};
  if (auto it = turned_.find(key); it != turned_.end()) {
    // Let go before: made again at once, as it was there.
    if (!it->second.surface && !makeTurned(t, w, h, angle, flip, it->second)) return nullptr;
    it->second.lastFrame = frame_;
    it->second.lastMs = nowMs_;
    return &it->second;
  }
  // A picture turning from frame to frame is drawn turned each time; one that holds its angle gets
  // a copy on its second frame.
  auto seen = turnSeen_.find(key);
  if (seen == turnSeen_.end() || seen->second + 1 < frame_) {
    turnSeen_[key] = frame_;
    return nullptr;
  }
  if (seen->second == frame_) return nullptr;  // drawn twice in one frame: wait for the next
  turnSeen_.erase(seen);
  Turned made;
  if (!makeTurned(t, w, h, angle, flip, made)) return nullptr;
  made.lastFrame = frame_;
  made.lastMs = nowMs_;
  return &(turned_[key] = made);
}

bool SdlCanvas::makeTurned(Tex& t, int w, int h, double angle, int flip, Turned& made) {
  const int side = static_cast<int>(std::ceil(std::hypot(w, h))) + 4;
  SDL_Surface* square = newArgb(side, side);
  if (!square) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(square);
  SDL_Texture* tex = r ? SDL_CreateTextureFromSurface(r, t.src) : nullptr;
  const int ox = (side - w) / 2, oy = (side - h) / 2;
  bool ok = false;
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_FRect box{static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(w),
                  static_cast<float>(h)};
    ok = SDL_RenderCopyExF(r, tex, nullptr, &box, angle, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
    SDL_RenderFlush(r);
  }
  if (tex) SDL_DestroyTexture(tex);
  if (r) SDL_DestroyRenderer(r);
  if (!ok) {
    SDL_FreeSurface(square);
    return false;
  }
  unmultiply(square);
  SDL_SetSurfaceBlendMode(square, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(square, 1);
  made.surface = counted(square);
  made.offsetX = -ox;
  made.offsetY = -oy;
  return true;
}

bool SdlCanvas::outOfSight(const Affine& m0, double w, double h) const {
  const Bounds reach = (pre_ * m0).applyBounds(Bounds::of(-w / 2, -h / 2, w / 2, h / 2));
  if (!std::isfinite(reach.xMin + reach.yMin + reach.xMax + reach.yMax)) return false;
  int ow = 0, oh = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(r_))
    SDL_QueryTexture(target, nullptr, nullptr, &ow, &oh);
  else
    outputSize(ow, oh);
  Bounds sight = Bounds::of(0, 0, ow, oh);
  if (!clips_.empty()) sight = sight.intersect(clips_.back());
  // An unturned box fills the whole pixels it reaches; a turned one has room for smoothing.
  const double margin = (pre_ * m0).isAxisAligned() ? 0 : 2;
  return reach.xMax <= sight.xMin - margin || reach.xMin >= sight.xMax + margin ||
         reach.yMax <= sight.yMin - margin || reach.yMin >= sight.yMax + margin;
}

void SdlCanvas::drawPicture(const std::string& path, double w, double h, const Affine& m, Color tint,
                            double alpha, PictureSlot* slot) {
  if (outOfSight(m, w, h)) {
    // Nothing of it shows (a door slid off the screen): its pixels are not needed.
    resolvePicture(path);
    return;
  }
  if (outsideArea((pre_ * m).applyBounds(Bounds::of(-w / 2, -h / 2, w / 2, h / 2)))) {
    keepShown(path, w, h, m, slot);
    return;
  }
  const LoadedPicture* pic = slot ? loadPicture(path, *slot) : loadPicture(path);
  if (!pic) {
    drawPlaceholder(path, w, h, m, alpha);
    return;
  }
  if (Tex* t = pictureTexture(*pic)) drawTexture(*t, w, h, m, tint, alpha, pic->opaque, pic);
}

Bounds SdlCanvas::opaqueCover(const std::string& path, double w, double h, const Affine& m0, Color tint,
                              double alpha, PictureSlot* slot) {
  // Every opaque picture drawn unturned at full strength replaces the pixels of its box: without
  // blending, whether blitted, scaled or drawn through the renderer.
  if (layers_ > 0 || !clips_.empty()) return {};
  const Affine m = pre_ * m0;
  if (!m.isAxisAligned() || m.a < 0 || m.d < 0) return {};
  if (!(tint.r == 255 && tint.g == 255 && tint.b == 255)) return {};
  if (std::lround(std::clamp(tint.a * alpha, 0.0, 255.0)) != 255) return {};
  SDL_Rect box;
  if (!pixelBox(m, w, h, box) || outOfSight(m0, w, h)) return {};
  const LoadedPicture* pic = slot ? loadPicture(path, *slot) : loadPicture(path);
  if (!pic || !pic->opaque) return {};
  return Bounds::of(box.x, box.y, box.x + box.w, box.y + box.h);
}

Bounds SdlCanvas::outputBounds() const {
  if (layers_ > 0) return {};
  int ow, oh;
  outputSize(ow, oh);
  return Bounds::of(0, 0, ow, oh);
}

void SdlCanvas::clearOnlyOutside(const std::vector<Bounds>& covers) {
  if (!pendingClear_ || covers.empty() || layers_ > 0) return;
  int ow, oh;
  outputSize(ow, oh);
  const Bounds whole = hasArea_ ? Bounds::of(area_.x, area_.y, area_.x + area_.w, area_.y + area_.h)
                                : Bounds::of(0, 0, ow, oh);
  const Bounds bare = uncoveredPart(whole, covers);
  if (bare.empty()) {
    pendingClear_ = false;
    return;
  }
  if (bare.xMin == whole.xMin && bare.yMin == whole.yMin && bare.xMax == whole.xMax &&
      bare.yMax == whole.yMax)
    return;
  // Only a band shows: cleared now, before any clip is set.
  pendingClear_ = false;
  const SDL_Rect r{static_cast<int>(bare.xMin), static_cast<int>(bare.yMin), static_cast<int>(bare.width()),
                   static_cast<int>(bare.height())};
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
  SDL_RenderFillRect(r_, &r);
}

void SdlCanvas::drawRaster(const std::shared_ptr<const RasterImage>& image, double w, double h,
                           const Affine& m, Color tint, double alpha) {
  if (!image || !image->pixels().surface) return;
  auto it = rasters_.find(image->id());
  if (it == rasters_.end()) {
    Tex t;
    t.src = image->pixels().surface;
    t.w = image->pixelWidth();
    t.h = image->pixelHeight();
    t.serial = nextSerial_++;
    it = rasters_.emplace(image->id(), std::make_pair(std::weak_ptr<const RasterImage>(image), t)).first;
  }
  it->second.second.lastFrame = frame_;
  it->second.second.lastMs = nowMs_;
  if (outsideArea((pre_ * m).applyBounds(Bounds::of(-w / 2, -h / 2, w / 2, h / 2)))) return;
  drawTexture(it->second.second, w, h, m, tint, alpha, false, nullptr);
}

void SdlCanvas::drawPlaceholder(const std::string& path, double w, double h, const Affine& m, double alpha) {
  // A magenta frame with the file's name, so a missing picture is plain to see.
  Color magenta{255, 0, 255, static_cast<uint8_t>(std::lround(255 * std::clamp(alpha, 0.0, 1.0)))};
  double scale = std::sqrt(std::abs(m.det()));
  double t = scale > 0 ? 2 / scale : 1;  // two pixels wide
  auto band = [&](double x0, double y0, double x1, double y1) {
    fillPolygon({m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})}, magenta, true);
  };
  band(-w / 2, -h / 2, w / 2, -h / 2 + t);
  band(-w / 2, h / 2 - t, w / 2, h / 2);
  band(-w / 2, -h / 2, -w / 2 + t, h / 2);
  band(w / 2 - t, -h / 2, w / 2, h / 2);
  // Laid out once per path and kept, so the wrap width of the first request stays. The image is
  // made at the content scale, hence the division below to get back to units.
  auto& label = labels_[path];
  if (!label) {
    TextStyle style;
    style.font = "impactFont";
    style.size = 8;
    style.color = {255, 0, 255, 255};
    style.wrapWidth = std::max(8.0, w - 4);
    style.align = TextAlign::Center;
    auto slash = path.find_last_of('/');
    auto layout =
        layoutText(slash == std::string::npos ? path : path.substr(slash + 1), style, contentScale());
    label = layout.image;
  }
  if (label) {
    double lw = label->pixelWidth() / contentScale(), lh = label->pixelHeight() / contentScale();
    drawRaster(label, lw, lh, m, Color{255, 255, 255, 255}, alpha);
  }
}

void SdlCanvas::applyClip() {
  areaMiss_ = false;
  if (hasArea_ && layers_ == 0) {
    SDL_Rect clip;
    if (!clips_.empty() && clips_.back().empty()) return;
    // Nothing is drawn while the clip misses the area (a clip of no size would mean none).
    if (!areaClip(clip)) {
      areaMiss_ = true;
      return;
    }
    SDL_RenderSetClipRect(r_, &clip);
    return;
  }
  if (clips_.empty()) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  const Bounds& b = clips_.back();
  if (b.empty()) return;  // nothing is drawn while the clip is empty (see the draw calls)
  int x0 = static_cast<int>(std::floor(b.xMin)), y0 = static_cast<int>(std::floor(b.yMin));
  int x1 = static_cast<int>(std::ceil(b.xMax)), y1 = static_cast<int>(std::ceil(b.yMax));
  SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(r_, &r);
}

// Intersecting with the current clip means a nested clip can only narrow. One under half a pixel
// becomes Bounds{}, yet is still pushed so that each popClip matches its pushClip.
void SdlCanvas::pushClip(const Bounds& pixels) {
  Bounds b = pre_.applyBounds(pixels);
  if (!clips_.empty()) b = b.intersect(clips_.back());
  if (b.empty() || b.width() < 0.5 || b.height() < 0.5) b = Bounds{};
  clips_.push_back(b);
  applyClip();
}

void SdlCanvas::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void SdlCanvas::drawMasked(const Bounds& area, const MaskShape& mask,
                           const std::function<void(Canvas&)>& content) {
  if ((!clips_.empty() && clips_.back().empty()) || areaMiss_) return;
  if (outsideArea(pre_.applyBounds(area))) return;
  clearIfPending();
  int ow, oh;
  SDL_Texture* outer = SDL_GetRenderTarget(r_);
  if (outer)
    SDL_QueryTexture(outer, nullptr, nullptr, &ow, &oh);
  else
    outputSize(ow, oh);
  Bounds t = pre_.applyBounds(area).intersect(Bounds::of(0, 0, ow, oh));
  if (!clips_.empty()) t = t.intersect(clips_.back());
  if (t.empty()) return;
  int x0 = static_cast<int>(std::floor(t.xMin)), y0 = static_cast<int>(std::floor(t.yMin));
  int w = static_cast<int>(std::ceil(t.xMax)) - x0, h = static_cast<int>(std::ceil(t.yMax)) - y0;
  if (w <= 0 || h <= 0) return;

  SDL_Texture* layer = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!layer) return;
  auto savedClips = clips_;
  Affine savedPre = pre_;
  SDL_SetRenderTarget(r_, layer);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  clips_.clear();
  pre_ = Affine::translate(-x0, -y0) * savedPre;
  Affine layerToCanvas = pre_.inverse();
  ++layers_;
  content(*this);
  --layers_;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  int ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  SDL_SetRenderTarget(r_, outer);
  SDL_DestroyTexture(layer);
  pre_ = savedPre;
  clips_ = savedClips;
  applyClip();
  if (ok != 0) return;

  Affine toMask = mask.toPixels.inverse();
  const LoadedPicture* maskPicture = mask.kind == MaskShape::Picture ? loadPicture(mask.path) : nullptr;
  double unitPx = std::sqrt(std::abs(mask.toPixels.det()));
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      uint32_t& p = px[static_cast<size_t>(j) * w + i];
      uint32_t a0 = p >> 24;
      if (a0 == 0) continue;
      Vec2 local = toMask.apply(layerToCanvas.apply({i + 0.5, j + 0.5}));
      double cover;
      if (mask.kind == MaskShape::Circle) {
        cover = std::clamp((mask.radius - std::hypot(local.x, local.y)) * unitPx + 0.5, 0.0, 1.0);
      } else {
        cover = maskPicture && mask.width > 0 && mask.height > 0
                    ? coverageAt(*maskPicture, local.x / mask.width + 0.5, local.y / mask.height + 0.5)
                    : 0;
      }
      // The layer started transparent black, so its colours came out multiplied by alpha: undo that.
      auto un = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a0 / 2) / a0); };
      uint32_t r = un((p >> 16) & 0xff), g = un((p >> 8) & 0xff), b = un(p & 0xff);
      uint32_t a = static_cast<uint32_t>(std::lround(a0 * cover));
      p = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_Texture* result = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!result) return;
  SDL_UpdateTexture(result, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
  SDL_Rect dst{x0, y0, w, h};
  SDL_RenderCopy(r_, result, nullptr, &dst);
  SDL_DestroyTexture(result);
}

}  // namespace platform
