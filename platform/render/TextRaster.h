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

// SDL2_ttf and what it brings (FreeType, HarfBuzz, GLib) are loaded when the process first needs
// them, not with the program. This starts that load on a thread of its own, so that it is mapped
// while the rest of start-up runs; the first text waits for it (and without this call loads it
// itself). Main thread; a second call does nothing.
// Without the library every text lays out empty and draws nothing, which the log says once.
void startLoadingTextLibrary();
// Loads the text library from `soname` instead (a test's missing one; empty: the system's); false
// once its load has started.
bool useTextLibrary(const std::string& soname);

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
                                             // or not rendered yet
  bool rendered = false;                     // renderText has run (or there is nothing to render)
  // Kept from laying out, for rendering: pixels per unit, the font's pixel size (smaller than asked
  // when a long word made the text shrink), each line's width, the box, line metrics.
  double pixelScale = 0;
  int fontPx = 0;
  std::vector<int> lineWidths;
  int boxWidth = 0;
  int boxHeight = 0;
  int lineSkip = 0;
  int lineHeight = 0;
  // Per line: its top in the box, its height, and how far its baseline is lowered so that a taller
  // font it uses (the fallback's Japanese, say) keeps its tops; a line in the main font alone is
  // lineHeight tall and not lowered.
  std::vector<int> lineTops;
  std::vector<int> lineHeights;
  std::vector<int> lineRaises;
};

// Lays the text out at `pixelScale` pixels per content unit (lines, size), and renders it too
// unless `render` is false: a text is then rendered by renderText when it is first drawn.
TextLayout layoutText(const std::string& text, const TextStyle& style, double pixelScale, bool render = true);
// Renders a layout made by layoutText from the same style; does nothing once it has rendered.
void renderText(TextLayout& layout, const TextStyle& style);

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
