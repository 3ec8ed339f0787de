#pragma once
// Pictures of the resource folder, by the game's own path ("media/game/pizzas/cheese.png").
// The "@2"/"@4" file is chosen by the content scale; each file is loaded once and shared.
// A file that is not there is logged once and kept in a list that tests read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct PictureSize {
  bool found = false;
  double width = 0;  // in content units: the plain file's size in pixels
  double height = 0;
};

// The picture's own size, from the variant chosen for the current screen.
PictureSize pictureSize(const std::string& path);
// How much a mask picture shows at (u, v), each 0..1 across the picture: its brightness times its
// alpha. 0 outside the picture or when the file is missing.
double pictureCoverage(const std::string& path, double u, double v);
// Every path asked for that was not found, in the order first asked, each once.
const std::vector<std::string>& missingResources();
void clearMissingResources();
// Decodes the pictures of the game's own folder that `paths` name and that are not loaded yet, on
// several threads at once, so that a scene about to ask for them one by one does not wait for each
// decode in turn. Each is then loaded as usual when first asked for; what nobody asks for by the
// end of this turn of the loop is let go.
void preloadPictures(const std::vector<std::string>& paths);
// Drops every loaded picture (the resource folder or the screen changed).
void clearPictureCache();

// What pictures hold. A picture neither drawn in the frame on show nor asked for since is let go
// after kKeepUnshownPictureMs; a canvas's copy of one (scaled, turned, tinted, run-length encoded)
// after kKeepUnshownCopyMs. When a scene's view goes (purged, removed, an overlay hidden) both
// are let go at the end of that turn of the loop, whatever their age. Of a picture drawn at
// several sizes, only the sizes of the last three frames keep their copies.
constexpr uint64_t kKeepUnshownPictureMs = 2000;
constexpr uint64_t kKeepUnshownCopyMs = 1000;
// A second chance for pictures shown again and again with gaps (toppings, customers, coins): one
// that the wait let go and that is asked for again within kRecallPictureMs of going is from then
// on kept kKeepOftenShownPictureMs after it was last drawn, so it is not decoded anew each time it
// comes back. Asked for again later than that, it has the short wait again. A scene's view going
// lets its pictures go at once all the same, and does not count as a recall.
constexpr uint64_t kRecallPictureMs = 60000;
constexpr uint64_t kKeepOftenShownPictureMs = 30000;
struct PictureMemory {
  long long sourceBytes = 0;  // decoded files, while a cache or a canvas holds them
  long long copyBytes = 0;    // the canvases' copies
};
PictureMemory pictureMemory();
// A scene's view went: what only it showed is let go once the frame after it is on show.
void releaseUnshownPictures();

// Pictures from outside the resource folder (friends' pictures downloaded into the caches folder,
// for one) are not the game's own: a picture whose file says it is larger than this on either
// side, or that is no PNG or JPEG (a GIF too: its decoder is not safe on hostile data), is refused
// before it is decoded, and counts as missing.
constexpr int kMaxOutsidePictureSide = 1024;
// How many such pictures stay loaded at once; the least recently drawn goes first.
constexpr size_t kMaxOutsidePictures = 64;
// How many such pictures are loaded now.
size_t outsidePictureCount();
// The size a PNG, JPEG or GIF announces in its first `size` bytes (for a GIF, the largest of its
// screen and of every frame found there); false for anything else. Nothing is decoded.
bool announcedPictureSize(const unsigned char* data, size_t size, uint32_t& width, uint32_t& height);
// Whether the file of an outside picture passes that check within the limits above. Reads the
// file's first bytes only. A refusal is logged, or its reason put in `why` when one is given.
bool acceptableOutsidePicture(const std::string& file, std::string* why = nullptr);
// Gets an outside picture (an absolute path) ready to draw without decoding it on the main thread:
// after the header check it is decoded on a thread of its own and kept loaded like any picture.
// `done` runs on the main thread (at once when the picture is loaded already or refused) with
// whether it can be drawn now.
void loadOutsidePictureInBackground(const std::string& path, std::function<void(bool ready)> done);
// Background loads whose `done` has not run yet.
size_t backgroundPictureLoads();

// Plain pixels, 0xAARRGGBB, row by row; for tools and tests that read or write PNG files.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};
bool readPng(const std::string& file, PixelImage& out);
// A picture from outside read as the loader reads it: after the header check, and decoded only as
// the kind its header names.
bool readOutsidePicture(const std::string& file, PixelImage& out);
// A picture of the game's own folder read as the loader reads it (PNGs of the game's kinds by a
// decoder of its own, anything else by the image library).
bool readOwnPicture(const std::string& file, PixelImage& out);
bool writePng(const std::string& file, const PixelImage& image);

}  // namespace platform
