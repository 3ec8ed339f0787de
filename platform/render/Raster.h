#pragma once
// An image made in memory, such as a rendered text: pixels the canvas turns into a texture once.
#include <cstdint>
#include <memory>

namespace platform {

class RasterImage {
 public:
  struct Pixels;  // held by the renderer side
  explicit RasterImage(std::unique_ptr<Pixels> pixels);
  ~RasterImage();
  int pixelWidth() const;
  int pixelHeight() const;
  // Unique for the run, so a canvas can key its textures without fearing a reused address.
  uint64_t id() const { return id_; }
  const Pixels& pixels() const { return *pixels_; }

 private:
  std::unique_ptr<Pixels> pixels_;
  uint64_t id_;
};

}  // namespace platform
