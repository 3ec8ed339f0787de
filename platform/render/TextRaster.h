#pragma once
// Laying out and rendering texts with SDL_ttf (shaped by HarfBuzz): one font per text, wrapping at a
// width, alignment, embossing, and a fallback font for characters the font lacks (Chinese, Japanese).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/Raster.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "hoboFont";  // a name the game uses, a file of the resource folder, or a path
  double size = 16;               // in content units
  Color color{255, 255, 255, 255};
  double wrapWidth = 0;  // content units; 0 = one line per "\n"
  TextAlign align = TextAlign::Left;
  bool embossed = false;
};

struct TextLayout {
  std::vector<std::string> lines;
  double width = 0;  // content units: the wrap width when one was given, else the widest line
  double height = 0;
  std::shared_ptr<const RasterImage> image;  // at pixelScale pixels per content unit; null when empty
};

// Lays the text out and renders it at `pixelScale` pixels per content unit.
TextLayout layoutText(const std::string& text, const TextStyle& style, double pixelScale);

// Splits text into lines no wider than `maxWidth`, measured by `measure`. Words break only at
// spaces, and a word longer than a line stands whole on a line of its own (layoutText shrinks the
// text until it fits); characters of Chinese and Japanese may break between them, but never before
// a small kana, a long-vowel mark or closing punctuation. "\n" always breaks.
std::vector<std::string> wrapLines(const std::string& text, double maxWidth,
                                   const std::function<double(const std::string&)>& measure);

// The file a font name stands for: "hoboFont" and "impactFont" map to the game's two faces;
// any other name is tried as a file of the resource folder, then as a path.
std::string fontFile(const std::string& name);
// The font for characters the chosen font lacks.
std::string fallbackFontFile();
// Drops opened fonts (resource folder changed).
void clearFontCache();

}  // namespace platform
