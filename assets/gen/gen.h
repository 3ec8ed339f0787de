// Shared pieces of the media generator: the picture registry, the palette and the drawing helpers.
// Every picture is a job: a path, a size in content units and a function that draws it in those units.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Col {
  double r, g, b;
};
Col rgb(int r, int g, int b);
Col mix(Col a, Col b, double t);
Col lighten(Col c, double t);
Col darken(Col c, double t);

// The palette: an Italian kitchen, warm and saturated.
namespace pal {
extern const Col tomato, tomatoDark, basil, basilDark, cream, creamDark, dough, crust, crustDark, wood,
    woodDark, woodLight, tile, terracotta, cheese, outline, white, gold, goldDark, sky, choco, steel,
    steelDark, skyDark, plum, black;
}

// Deterministic random numbers: every picture seeds its own generator from its path.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t next();
  double uni();                      // [0, 1)
  double range(double a, double b);  // [a, b)
  int pick(int n);                   // 0 .. n-1
};
uint64_t hashOf(const std::string& s);

using DrawFn = std::function<void(cairo_t*, double w, double h)>;

struct Job {
  std::string path;    // as the game asks for it, e.g. "media/game/pizzas/hawaiian.png"
  double w, h;         // 1x size in content units
  std::string family;  // contact-sheet family
  DrawFn draw;
};

// Files that are not pictures: sounds and pages, written as bytes.
struct FileJob {
  std::string path;
  std::string family;
  std::function<std::string()> bytes;
};

struct Registry {
  std::vector<Job> pictures;
  std::vector<FileJob> files;
  void add(std::string path, double w, double h, std::string family, DrawFn fn) {
    pictures.push_back({std::move(path), w, h, std::move(family), std::move(fn)});
  }
  void addFile(std::string path, std::string family, std::function<std::string()> fn) {
    files.push_back({std::move(path), std::move(family), std::move(fn)});
  }
};

// Families, each registering its pictures.
void addFood(Registry& r);       // toppings, dough, cheese, pizzas, pan
void addPeople(Registry& r);     // bodies, heads, marks
void addDesk(Registry& r);       // desk, oven, dustbin, top bar, day buttons, delivery
void addShopItems(Registry& r);  // accessories, sides, tables, backgrounds, packs, tab icons
void addScreens(Registry& r);  // menus, end of day, shop/store/dialog pictures, pause, flags, checkbox, icons
void addPages(Registry& r);    // tutorial pictures and picture-book pages, prompts, promotion, html
void addSounds(Registry& r);   // every sound

// ---- drawing helpers (all in content units) ----
constexpr double kPi = 3.14159265358979323846;
void setCol(cairo_t* cr, Col c, double a = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Outline weight for a picture of the given longest side: one weight per size class.
double lineFor(double longest);
// Fills the current path with a top-left lit gradient of c, keeps the path.
void shade(cairo_t* cr, Col c, double light = 0.22, double dark = 0.18);
// Strokes the current path in the outline colour and clears it.
void outline(cairo_t* cr, double lw, Col c = pal::outline);
// A rounded rectangle: position, size and corner radius.
struct RoundBox {
  double x, y, w, h, r;
};
// Fills the band between two rounded rectangles with shade(c, light, dark) and clears the path.
void frameBand(cairo_t* cr, RoundBox outer, RoundBox inner, Col c, double light, double dark);
// Outlines one rounded rectangle.
void outlineBox(cairo_t* cr, RoundBox b, double lw, Col c = pal::outline);
// A soft drop shadow for a path made by fn: stacked, offset down-right.
void shadow(cairo_t* cr, const std::function<void()>& path, double off, double alpha = 0.22);
// A soft elliptic shadow on the ground.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// A glossy highlight stroke at the top-left of an ellipse.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// Full shape: shadow, shaded fill, outline, for a path-building function.
void blob(cairo_t* cr, const std::function<void()>& path, Col c, double lw, double shadowOff = -1);
// Text in a bundled face (only for pages that are pictures of text).
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Col c, bool centre = true,
          bool bold = true);
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot = -kPi / 2);
// A rounded, lit button plate with no text.
void buttonPlate(cairo_t* cr, double x, double y, double w, double h, Col c, double lw, bool pressed = false);
// A wooden or paper board with a frame.
void board(cairo_t* cr, double x, double y, double w, double h, Col face, Col frame, double lw);
void coinShape(cairo_t* cr, double cx, double cy, double r, double lw);
void gemLight(cairo_t* cr, double x, double y, double r);

}  // namespace gen
