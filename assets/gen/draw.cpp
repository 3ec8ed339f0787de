/*
 * Provides the colours, repeatable random numbers and cairo helpers from which the pictures are
 * built. Shapes such as roundRect, ellipse and star add to the current path; shade fills that path
 * and keeps it, and outline strokes it and clears it, so the usual order is new path, shape,
 * shade, outline. blob runs that whole sequence, with a shadow first, from a function that adds
 * the shape. Many helpers leave their colour, line width or cap set on the context, so callers
 * should set what they need before their own strokes.
 */
#include <algorithm>

#include "gen.h"

namespace gen {

Col rgb(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0};
}
Col mix(Col a, Col b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Col lighten(Col c, double t) {
  return mix(c, {1, 1, 1}, t);
}
// Goes towards a warm near-black and not pure black, so shaded sides keep a brown tint. t = 0
// returns the colour unchanged.
Col darken(Col c, double t) {
  return mix(c, {0.12, 0.05, 0.02}, t);
}

namespace pal {
// These are filled in by calls to rgb() when the program starts, so static objects in other source
// files should not read them while they are being set up themselves.
const Col tomato = rgb(214, 64, 42), tomatoDark = rgb(158, 40, 27), basil = rgb(80, 156, 58),
          basilDark = rgb(46, 106, 36), cream = rgb(255, 243, 214), creamDark = rgb(238, 216, 170),
          dough = rgb(236, 190, 104), crust = rgb(204, 138, 58), crustDark = rgb(143, 90, 34),
          wood = rgb(160, 100, 47), woodDark = rgb(110, 64, 32), woodLight = rgb(201, 141, 82),
          tile = rgb(181, 101, 74), terracotta = rgb(200, 105, 63), cheese = rgb(248, 214, 106),
          outline = rgb(74, 40, 22), white = rgb(255, 252, 246), gold = rgb(246, 190, 40),
          goldDark = rgb(190, 128, 20), sky = rgb(120, 186, 222), choco = rgb(96, 57, 19),
          steel = rgb(168, 170, 172), steelDark = rgb(92, 94, 98), skyDark = rgb(52, 108, 160),
          plum = rgb(120, 52, 110), black = rgb(40, 30, 28);
}

// The same seed gives the same sequence, which keeps the pictures the same from run to run. The
// sums and products are meant to wrap around.
uint64_t Rng::next() {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
double Rng::uni() {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so the
  // result can be 0 but stays below 1.
  return (next() >> 11) * (1.0 / 9007199254740992.0);
}
double Rng::range(double a, double b) {
  return a + (b - a) * uni();
}
int Rng::pick(int n) {
  return static_cast<int>(uni() * n);
}
// Used to turn a picture's name into a seed. Going through unsigned char keeps bytes above 127
// from being sign-extended, so the value does not depend on whether the platform's char is signed.
uint64_t hashOf(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

void setCol(cairo_t* cr, Col c, double a) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// The radius is cut to half the shorter side, so a large r gives a pill. The new sub-path stops
// cairo from drawing a line from the previous point to the first arc.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Scaling by zero would put the context into an error state that stops all later drawing, so a
  // flat ellipse adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Restoring brings back the old scale but keeps the path, so a later stroke has an even width
  // and is not stretched with the ellipse.
  cairo_restore(cr);
}

double lineFor(double longest) {
  if (longest <= 40) return 1.2;
  if (longest <= 90) return 1.8;
  if (longest <= 200) return 2.4;
  return 3.0;
}

// The gradient crosses the path's bounding box from top left to bottom right, so the path must
// exist before the call. The plain colour sits at 55 percent of the way.
void shade(cairo_t* cr, Col c, double light, double dark) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  Col a = lighten(c, light), b = darken(c, dark);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, double lw, Col c) {
  setCol(cr, c);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void frameBand(cairo_t* cr, RoundBox outer, RoundBox inner, Col c, double light, double dark) {
  cairo_new_path(cr);
  roundRect(cr, outer.x, outer.y, outer.w, outer.h, outer.r);
  roundRect(cr, inner.x, inner.y, inner.w, inner.h, inner.r);
  // Both boxes run in the same direction, so the default winding rule would fill the inner one
  // too; even-odd leaves it open. The default is set back afterwards for later fills.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  shade(cr, c, light, dark);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
}

void outlineBox(cairo_t* cr, RoundBox b, double lw, Col c) {
  cairo_new_path(cr);
  roundRect(cr, b.x, b.y, b.w, b.h, b.r);
  outline(cr, lw, c);
}

// path is called three times and must add the same shape each time, so random shapes have to
// restart from a fixed seed. With off = 3 the copies lie 3, 2 and 1 down, and their faint layers
// add up to a soft edge.
void shadow(cairo_t* cr, const std::function<void()>& path, double off, double alpha) {
  const int steps = 3;
  for (int i = steps; i >= 1; --i) {
    cairo_save(cr);
    double o = off * i / steps;
    cairo_translate(cr, o * 0.7, o);
    cairo_new_path(cr);
    path();
    cairo_set_source_rgba(cr, 0.2, 0.09, 0.03, alpha / steps);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Adds a circle to whatever path is current and fills it all, so call it with no path open.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.09, 0.03, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 0.2, 0.09, 0.03, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.09, 0.03, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 0.72, kPi * 1.08, kPi * 1.42);
  // The scale is undone before the stroke, so the highlight keeps an even thickness on a flat
  // ellipse. The arc lies in the upper left, matching the light side of shade.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_set_line_width(cr, std::max(0.8, std::min(rx, ry) * 0.16));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void blob(cairo_t* cr, const std::function<void()>& path, Col c, double lw, double shadowOff) {
  // A negative offset asks for a shadow in proportion to the line, so lw = 1.8 gives 2.52. An
  // offset of 0 skips the shadow, as suits parts lying on another part.
  if (shadowOff < 0) shadowOff = lw * 1.4;
  if (shadowOff > 0) shadow(cr, path, shadowOff);
  cairo_new_path(cr);
  path();
  shade(cr, c);
  outline(cr, lw);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Col c, bool centre, bool bold) {
  cairo_save(cr);
  cairo_select_font_face(cr, "Roboto Condensed", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The bearing is how far the ink starts from the pen position, so subtracting it centres the
  // visible letters. y is the middle of the text even when centre is false.
  double tx = centre ? x - (e.width / 2 + e.x_bearing) : x;
  double ty = y - (e.height / 2 + e.y_bearing);
  cairo_move_to(cr, tx, ty);
  setCol(cr, c);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    double a = rot + i * kPi / n;
    double r = (i % 2 == 0) ? r1 : r2;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void buttonPlate(cairo_t* cr, double x, double y, double w, double h, Col c, double lw, bool pressed) {
  double r = std::min(h / 2, 12.0);
  double depth = std::max(1.5, h * 0.12);
  // A height of 40 has a depth of 4.8. Pressing moves the plate down by 2.88 and leaves a lip of
  // 1.92.
  if (pressed) {
    y += depth * 0.6;
    depth *= 0.4;
    c = darken(c, 0.12);
  }
  cairo_new_path(cr);
  roundRect(cr, x + lw / 2, y + lw / 2 + depth, w - lw, h - lw - depth, r);
  setCol(cr, darken(c, 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  roundRect(cr, x + lw / 2, y + lw / 2, w - lw, h - lw - depth, r);
  shade(cr, c, 0.25, 0.1);
  outline(cr, lw);
  // top shine
  cairo_new_path(cr);
  roundRect(cr, x + lw * 2 + r * 0.4, y + lw * 1.6, w - lw * 4 - r * 0.8, (h - depth) * 0.28, r * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
  cairo_fill(cr);
  // bottom outline over the depth
  cairo_new_path(cr);
  roundRect(cr, x + lw / 2, y + lw / 2, w - lw, h - lw, r);
  outline(cr, lw);
}

void board(cairo_t* cr, double x, double y, double w, double h, Col face, Col frame, double lw) {
  // The frame is 7 percent of the shorter side but at least 4, so small boards still show one.
  double f = std::max(4.0, std::min(w, h) * 0.07);
  shadow(
      cr, [&] { roundRect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, f * 1.4); }, lw * 2);
  cairo_new_path(cr);
  roundRect(cr, x + lw, y + lw, w - 2 * lw - f * 0.3, h - 2 * lw - f * 0.3, f * 1.4);
  shade(cr, frame, 0.2, 0.2);
  outline(cr, lw);
  cairo_new_path(cr);
  roundRect(cr, x + f + lw, y + f + lw, w - 2 * f - 2 * lw - f * 0.3, h - 2 * f - 2 * lw - f * 0.3, f * 0.8);
  shade(cr, face, 0.12, 0.08);
  outline(cr, lw * 0.8, darken(frame, 0.3));
}

void coinShape(cairo_t* cr, double cx, double cy, double r, double lw) {
  blob(
      cr, [&] { ellipse(cr, cx, cy, r, r); }, pal::gold, lw);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r * 0.72, r * 0.72);
  outline(cr, lw * 0.7, pal::goldDark);
  // euro sign, drawn as strokes
  cairo_new_path(cr);
  cairo_arc(cr, cx + r * 0.08, cy, r * 0.42, kPi * 0.25, kPi * 1.75);
  // Starting a fresh sub-path for each bar keeps it from being joined to the arc, and one stroke
  // then paints all three parts.
  cairo_move_to(cr, cx - r * 0.5, cy - r * 0.1);
  cairo_line_to(cr, cx + r * 0.1, cy - r * 0.1);
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.12);
  cairo_line_to(cr, cx + r * 0.05, cy + r * 0.12);
  setCol(cr, pal::goldDark);
  cairo_set_line_width(cr, std::max(0.8, r * 0.13));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  gloss(cr, cx, cy, r, r, 0.6);
}

void gemLight(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  star(cr, x, y, r, r * 0.3, 4, 0);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.9);
  cairo_fill(cr);
}

}  // namespace gen
