// Screens around the day: pause overlay, end of day, main menu, options and tutorial frames, the
// shop, recipe book, real-money store, dialogs, daily reward, wheel, flags, checkbox and icons.
// Every labelled picture is a plain plate: the game writes its label.
#include <array>

#include "catalog.h"
#include "gen.h"

namespace gen {
namespace {

using Icon = std::function<void(cairo_t*, double cx, double cy, double r)>;

// The disc is sized from the shorter side less a margin of 2, so a 44 by 44 button gets r = 20
// about (22, 21). The icon callback receives that centre and radius and must express its shape in
// fractions of r, because the same shapes serve buttons from 28 to 56 wide.
void roundIcon(cairo_t* cr, double w, double h, Col c, const Icon& icon, bool pressed = false) {
  double r = std::min(w, h) / 2 - 2;
  double cx = w / 2, cy = h / 2 - 1;
  // Darkening happens before anything is painted, so the rim below and the face above both take
  // the pressed shade.
  if (pressed) c = darken(c, 0.15);
  shadow(
      cr, [&] { ellipse(cr, cx, cy, r, r); }, pressed ? 0.8 : 2);
  cairo_new_path(cr);
  // The darker disc 1.5 lower shows as the button's thickness. When pressed, the face moves down
  // by 1 and leaves just 0.5 of this rim in sight, which reads as the button sinking.
  ellipse(cr, cx, cy + 1.5, r, r);
  setCol(cr, darken(c, 0.4));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, cx, cy + (pressed ? 1 : 0), r, r);
  shade(cr, c, 0.3, 0.15);
  outline(cr, lineFor(w));
  // The icon moves down with the face. The gloss comes after it and so lies over the icon too, but
  // it stays at the unpressed height, like a reflection that does not travel with the button.
  icon(cr, cx, cy + (pressed ? 1 : 0), r);
  gloss(cr, cx, cy, r, r, 0.45);
}

// ---- icon shapes, white, drawn about a centre with radius r ----
// The close mark's cross.
void closeCross(cairo_t* cr, double x, double y, double r) {
  // Both strokes of the cross sit in one path as separate pieces, so a single outline call draws
  // them. On the dialog panel's mark, where r is 12, each arm reaches 4.8 from the centre and the
  // line is 2.64 wide.
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 0.4, y - r * 0.4);
  cairo_line_to(cr, x + r * 0.4, y + r * 0.4);
  cairo_move_to(cr, x + r * 0.4, y - r * 0.4);
  cairo_line_to(cr, x - r * 0.4, y + r * 0.4);
  outline(cr, r * 0.22, pal::white);
}
// Fills the current path white and then outlines it. The fill has to preserve the path, as a plain
// cairo_fill would clear it and leave nothing to outline. The caller builds the path first and
// passes the outline's width, normally a small fraction of its r.
void whiteFill(cairo_t* cr, double lw) {
  setCol(cr, pal::white);
  cairo_fill_preserve(cr);
  outline(cr, lw);
}
// The cone is the same in both states; what stands to its right tells them apart, two sound waves
// for on and a small cross for off. Both stay within 0.55 r of the centre line, so the picture
// keeps its balance when the player toggles it.
void iconSpeaker(cairo_t* cr, double cx, double cy, double r, bool on) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.2);
  cairo_line_to(cr, cx - r * 0.3, cy - r * 0.2);
  cairo_line_to(cr, cx, cy - r * 0.5);
  cairo_line_to(cr, cx, cy + r * 0.5);
  cairo_line_to(cr, cx - r * 0.3, cy + r * 0.2);
  cairo_line_to(cr, cx - r * 0.55, cy + r * 0.2);
  cairo_close_path(cr);
  whiteFill(cr, r * 0.06);
  cairo_new_path(cr);
  if (on) {
    cairo_arc(cr, cx, cy, r * 0.3, -0.8, 0.8);
    // A fresh sub-path is needed between the arcs: cairo_arc draws a straight line from the
    // current point to its own start, which would tie the end of the inner wave to the start of
    // the outer one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.52, -0.8, 0.8);
    setCol(cr, pal::white);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, cx + r * 0.15, cy - r * 0.22);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.22);
    cairo_move_to(cr, cx + r * 0.55, cy - r * 0.22);
    cairo_line_to(cr, cx + r * 0.15, cy + r * 0.22);
    setCol(cr, pal::white);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
  }
}
void iconNote(cairo_t* cr, double cx, double cy, double r, bool on) {
  cairo_new_path(cr);
  ellipse(cr, cx - r * 0.3, cy + r * 0.35, r * 0.18, r * 0.14);
  ellipse(cr, cx + r * 0.3, cy + r * 0.25, r * 0.18, r * 0.14);
  setCol(cr, pal::white);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The stems and the beam are one open line. It starts and ends near the right edge of each head:
  // the left head reaches from -0.48 r to -0.12 r and its stem stands at -0.14 r, so the stroke
  // overlaps the head without a gap.
  cairo_move_to(cr, cx - r * 0.14, cy + r * 0.35);
  cairo_line_to(cr, cx - r * 0.14, cy - r * 0.4);
  cairo_line_to(cr, cx + r * 0.46, cy - r * 0.5);
  cairo_line_to(cr, cx + r * 0.46, cy + r * 0.25);
  setCol(cr, pal::white);
  cairo_set_line_width(cr, r * 0.12);
  cairo_stroke(cr);
  // Off is the same note with a dark red slash across it. The slash has to come last to lie over
  // the note, and the caller adds a grey disc in place of the green one.
  if (!on) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
    setCol(cr, pal::tomatoDark);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
  }
}
void iconBook(cairo_t* cr, double cx, double cy, double r) {
  // One page is described and the sign of side mirrors it, so a change to the curve keeps both
  // pages alike. They share the spine, which runs from 0.35 r above the centre to 0.5 r below it.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.35);
    cairo_curve_to(cr, cx + side * r * 0.2, cy - r * 0.5, cx + side * r * 0.5, cy - r * 0.5,
                   cx + side * r * 0.6, cy - r * 0.4);
    cairo_line_to(cr, cx + side * r * 0.6, cy + r * 0.45);
    cairo_curve_to(cr, cx + side * r * 0.5, cy + r * 0.35, cx + side * r * 0.2, cy + r * 0.35, cx,
                   cy + r * 0.5);
    cairo_close_path(cr);
    whiteFill(cr, r * 0.06);
  }
  cairo_new_path(cr);
  // The red spot is added after both pages, on the right one, so that neither page's white fill
  // can cover it.
  ellipse(cr, cx + r * 0.3, cy, r * 0.15, r * 0.12);
  setCol(cr, pal::tomato);
  cairo_fill(cr);
}
void iconHome(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // Roof and walls are one closed outline. The eaves stand out to 0.55 r while the walls are at
  // 0.38 r, so the path steps inwards at the centre height on both sides.
  cairo_move_to(cr, cx, cy - r * 0.55);
  cairo_line_to(cr, cx + r * 0.55, cy);
  cairo_line_to(cr, cx + r * 0.38, cy);
  cairo_line_to(cr, cx + r * 0.38, cy + r * 0.48);
  cairo_line_to(cr, cx - r * 0.38, cy + r * 0.48);
  cairo_line_to(cr, cx - r * 0.38, cy);
  cairo_line_to(cr, cx - r * 0.55, cy);
  cairo_close_path(cr);
  whiteFill(cr, r * 0.06);
  cairo_new_path(cr);
  // The door ends exactly on the house's base line: it starts 0.12 r below the centre and is 0.36
  // r tall, which gives the 0.48 r where the walls end.
  roundRect(cr, cx - r * 0.12, cy + r * 0.12, r * 0.24, r * 0.36, r * 0.05);
  setCol(cr, pal::wood);
  cairo_fill(cr);
}
void iconReplay(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down. The arc runs from 0.3 pi to 1.8 pi,
  // three quarters of a turn, and leaves a quarter open at the right for the arrow head.
  cairo_arc(cr, cx, cy, r * 0.4, kPi * 0.3, kPi * 1.8);
  setCol(cr, pal::white);
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
  // This must stay equal to the arc's end angle. The arrow head's three corners are offsets from
  // the point at this angle, about (0.32 r, -0.24 r) from the centre, so a changed arc without a
  // changed angle would leave the head floating.
  double a = kPi * 1.8;
  cairo_new_path(cr);
  cairo_move_to(cr, cx + r * 0.4 * std::cos(a) + r * 0.25, cy + r * 0.4 * std::sin(a));
  cairo_line_to(cr, cx + r * 0.4 * std::cos(a) - r * 0.15, cy + r * 0.4 * std::sin(a) - r * 0.3);
  cairo_line_to(cr, cx + r * 0.4 * std::cos(a) - r * 0.1, cy + r * 0.4 * std::sin(a) + r * 0.2);
  cairo_close_path(cr);
  setCol(cr, pal::white);
  cairo_fill(cr);
}
void iconGear(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // Sixteen steps of 22.5 degrees alternate between radius 0.6 r and 0.45 r, which makes eight
  // teeth and eight gaps. Each step adds two points at its own radius, one at either end of its
  // slice, and the line to the next step's first point forms the side of a tooth.
  for (int i = 0; i < 16; ++i) {
    double a = i * kPi / 8, rr = (i % 2) ? r * 0.45 : r * 0.6;
    double a2 = a + kPi / 8;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    cairo_line_to(cr, cx + rr * std::cos(a2), cy + rr * std::sin(a2));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The hub is drawn the opposite way round from the teeth. With cairo's default winding rule the
  // two directions cancel, so the middle stays unfilled and the button's colour shows through. An
  // ordinary cairo_arc here would fill the hub white.
  cairo_arc_negative(cr, cx, cy, r * 0.18, 2 * kPi, 0);
  whiteFill(cr, r * 0.05);
}
void iconTrophy(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // The cup, stem and foot overlap slightly so that no gap opens between them: the cup ends at
  // 0.15 r and the stem starts at 0.1 r, the stem ends at 0.35 r and the foot starts at 0.32 r.
  cairo_move_to(cr, cx - r * 0.4, cy - r * 0.5);
  cairo_line_to(cr, cx + r * 0.4, cy - r * 0.5);
  cairo_curve_to(cr, cx + r * 0.4, cy, cx + r * 0.2, cy + r * 0.15, cx, cy + r * 0.15);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.15, cx - r * 0.4, cy, cx - r * 0.4, cy - r * 0.5);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  roundRect(cr, cx - r * 0.08, cy + r * 0.1, r * 0.16, r * 0.25, 1);
  cairo_new_sub_path(cr);
  roundRect(cr, cx - r * 0.3, cy + r * 0.32, r * 0.6, r * 0.15, 1);
  whiteFill(cr, r * 0.05);
}
void iconThumb(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // The cuff ends at -0.28 r and the hand starts at -0.22 r. The 0.06 r left between them lets the
  // button's colour separate the two shapes within one path.
  roundRect(cr, cx - r * 0.5, cy - r * 0.05, r * 0.22, r * 0.55, r * 0.05);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - r * 0.22, cy - r * 0.05);
  cairo_line_to(cr, cx - r * 0.02, cy - r * 0.55);
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.6, cx + r * 0.16, cy - r * 0.4, cx + r * 0.08, cy - r * 0.15);
  cairo_line_to(cr, cx + r * 0.45, cy - r * 0.15);
  cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.1, cx + r * 0.55, cy + r * 0.45, cx + r * 0.35, cy + r * 0.5);
  cairo_line_to(cr, cx - r * 0.22, cy + r * 0.5);
  cairo_close_path(cr);
  whiteFill(cr, r * 0.05);
}
void iconBird(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // The whole bird is a single outline whose last curve returns to this starting point, so closing
  // the path adds no visible edge. If this point is moved, the end of that last curve has to move
  // with it.
  cairo_move_to(cr, cx - r * 0.55, cy - r * 0.2);
  cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx, cy + r * 0.05);
  cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.3, cx - r * 0.2, cy - r * 0.6, cx, cy - r * 0.25);
  cairo_curve_to(cr, cx + r * 0.1, cy - r * 0.5, cx + r * 0.35, cy - r * 0.5, cx + r * 0.45, cy - r * 0.35);
  cairo_line_to(cr, cx + r * 0.6, cy - r * 0.4);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.25);
  cairo_curve_to(cr, cx + r * 0.5, cy + r * 0.3, cx, cy + r * 0.55, cx - r * 0.5, cy + r * 0.35);
  cairo_curve_to(cr, cx - r * 0.25, cy + r * 0.3, cx - r * 0.15, cy + r * 0.25, cx - r * 0.1, cy + r * 0.2);
  cairo_curve_to(cr, cx - r * 0.35, cy + r * 0.15, cx - r * 0.5, cy, cx - r * 0.55, cy - r * 0.2);
  cairo_close_path(cr);
  whiteFill(cr, r * 0.04);
}
void iconShop(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  // The shop's wall is painted first because the awning's scallops hang over its top edge: the
  // wall starts 0.05 r above the centre and the scallops reach down to about 0.01 r above it.
  roundRect(cr, cx - r * 0.45, cy - r * 0.05, r * 0.9, r * 0.55, r * 0.05);
  whiteFill(cr, r * 0.05);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    // Four stripes of 0.275 r run from -0.55 r to +0.55 r, a little wider than the 0.9 r wall.
    // Each scallop's radius is half a stripe, so its arc starts exactly where the stripe's right
    // side ends and finishes at its left side.
    double x = cx - r * 0.55 + i * r * 0.275;
    cairo_move_to(cr, x, cy - r * 0.5);
    cairo_line_to(cr, x + r * 0.275, cy - r * 0.5);
    cairo_line_to(cr, x + r * 0.275, cy - r * 0.15);
    cairo_arc(cr, x + r * 0.1375, cy - r * 0.15, r * 0.1375, 0, kPi);
    cairo_close_path(cr);
    setCol(cr, i % 2 ? pal::white : pal::tomato);
    cairo_fill_preserve(cr);
    outline(cr, r * 0.05);
  }
}
// The end-of-day offer's frame, drawn at the size it is shown (440 x 260): a red rim of 8 with its
// depth below and right, so that the texts at 160 either side of the middle stand on the cream.
// The offer's frame: a red rim round the cream, and across its top a gold title bar that the
// offer's black title and its close mark stand on (the bar's middle lies 30 below the frame's top).
void offerFrame(cairo_t* cr, double w, double h) {
  // The inset of the cream is rim plus lw, which is 8. At the registered 440 by 280 the cream is
  // therefore 422 by 262, as depth takes another 2 off the right and the bottom to leave room for
  // the shadow.
  const double lw = 2.4, rim = 5.6, depth = 2, bar = 44;
  shadow(
      cr, [&] { roundRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, 14); }, lw * 2);
  cairo_new_path(cr);
  roundRect(cr, lw / 2, lw / 2, w - lw - depth, h - lw - depth, 14);
  shade(cr, pal::tomato, 0.2, 0.2);
  outline(cr, lw);
  cairo_new_path(cr);
  roundRect(cr, rim + lw, rim + lw, w - 2 * (rim + lw) - depth, h - 2 * (rim + lw) - depth, 9);
  shade(cr, pal::cream, 0.12, 0.08);
  outline(cr, lw * 0.8, darken(pal::tomato, 0.3));
  // The bar starts at the cream's own corner and uses the same corner radius of 9, so it covers
  // the cream's top without spilling onto the red rim. With top at 8 and a height of 44 its middle
  // falls at 8 + 22 = 30, and the offer's title depends on that.
  const double top = rim + lw, left = rim + lw, width = w - 2 * (rim + lw) - depth;
  cairo_new_path(cr);
  roundRect(cr, left, top, width, bar, 9);
  shade(cr, lighten(pal::gold, 0.25), 0.25, 0.1);
  // The bar gets no outline of its own; this one line at its foot separates it from the cream. Its
  // colour and width match the cream's outline, so the two read as one frame.
  cairo_new_path(cr);
  cairo_move_to(cr, left, top + bar);
  cairo_line_to(cr, left + width, top + bar);
  setCol(cr, darken(pal::tomato, 0.3));
  cairo_set_line_width(cr, lw * 0.8);
  cairo_stroke(cr);
}

// Registers a blank button plate. Colour and pressed state are captured by value, so the painter
// does not depend on the arguments after this returns. To name a family, pass the pressed flag
// first: a string literal in its place would convert to bool, compile, and register a pressed
// plate.
void plateJob(Registry& reg, const std::string& path, double w, double h, Col c, bool pressed = false,
              const std::string& family = "buttons") {
  reg.add(path, w, h, family, [c, pressed](cairo_t* cr, double ww, double hh) {
    // The line width follows the longer side, so a long flat button such as the 135 by 37 menu
    // plate is outlined by its width and not by its height.
    buttonPlate(cr, 0, 0, ww, hh, c, lineFor(std::max(ww, hh)), pressed);
  });
}

// Registers a round button and keeps a copy of its icon. Four-argument shapes such as iconGear can
// be passed as they are, while iconSpeaker and iconNote need a small lambda to settle their on
// argument. The family comes before the pressed flag here, the reverse of plateJob.
void iconJob(Registry& reg, const std::string& path, double w, double h, Col c, Icon icon,
             const std::string& family = "buttons", bool pressed = false) {
  reg.add(path, w, h, family,
          [c, icon, pressed](cairo_t* cr, double ww, double hh) { roundIcon(cr, ww, hh, c, icon, pressed); });
}

// The end-of-day door, with its porthole and handle painted in. The left flag decides which side
// the handle is on. The first rectangle joins the current path, so the context must arrive with an
// empty one.
void door(cairo_t* cr, double w, double h, bool left, Col c) {
  double lw = 3;
  cairo_rectangle(cr, 0, 0, w, h);
  shade(cr, c, 0.15, 0.2);
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    // At a height of 384 the panels are 142 tall and 182 apart: they cover 30 to 172 and 212 to
    // 354, which leaves 40 between them and 30 at either end.
    roundRect(cr, 40, 30 + i * (h / 2 - 10), w - 80, h / 2 - 50, 10);
    shade(cr, lighten(c, 0.12), 0.2, 0.2);
    outline(cr, lw, darken(c, 0.4));
  }
  // a round porthole window and a brass handle near the middle
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.3, 40, 40);
  setCol(cr, pal::gold);
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.3, 33, 33);
  setCol(cr, rgb(150, 200, 230));
  cairo_fill(cr);
  gloss(cr, w / 2, h * 0.3, 33, 33, 0.6);
  // The handle goes on the edge where the doors meet, so it is 28 from the right side of the left
  // door and 28 from the left side of the right door.
  double hx = left ? w - 28 : 28;
  blob(
      cr, [&] { roundRect(cr, hx - 6, h / 2 - 40, 12, 80, 6); }, pal::gold, lw);
  cairo_new_path(cr);
  // The frame's line is centred on the picture's edge, so half of its width falls outside and
  // about 3 of the 6 can be seen.
  cairo_rectangle(cr, 0, 0, w, h);
  outline(cr, lw * 2, darken(c, 0.5));
}

// The title's doors are stretched over half the screen at any aspect, so the door itself has only
// straight lines: square panels with a bevel. Its porthole and handle are pictures of their own that
// the menu places at their own proportions.
void titleDoor(cairo_t* cr, double w, double h, bool left, Col c) {
  double lw = 3;
  cairo_rectangle(cr, 0, 0, w, h);
  shade(cr, c, 0.15, 0.2);
  for (int i = 0; i < 2; ++i) {
    // Position and pitch are those of the other door's panels, but the corners are square. b is
    // the width of the bevel: a 261 by 142 panel at a width of 341 gets a raised middle of 243 by
    // 124.
    const double x = 40, y = 30 + i * (h / 2 - 10), pw = w - 80, ph = h / 2 - 50, b = 9;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, pw, ph);
    shade(cr, darken(c, 0.12), 0.1, 0.1);
    outline(cr, lw, darken(c, 0.4));
    // the raised middle of the panel, lit from the top left
    cairo_new_path(cr);
    cairo_rectangle(cr, x + b, y + b, pw - 2 * b, ph - 2 * b);
    shade(cr, lighten(c, 0.12), 0.2, 0.2);
    outline(cr, lw * 0.6, darken(c, 0.35));
    cairo_new_path(cr);
    // Four short diagonals join the corners of the recess to the corners of the raised middle,
    // like mitred joints. They use the same x, y, pw, ph and b as the two rectangles and therefore
    // follow any change to them.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + b, y + b);
    cairo_move_to(cr, x + pw, y);
    cairo_line_to(cr, x + pw - b, y + b);
    cairo_move_to(cr, x, y + ph);
    cairo_line_to(cr, x + b, y + ph - b);
    cairo_move_to(cr, x + pw, y + ph);
    cairo_line_to(cr, x + pw - b, y + ph - b);
    outline(cr, lw * 0.6, darken(c, 0.35));
  }
  // a brass kick plate along the bottom, and the seam where the two doors meet
  cairo_new_path(cr);
  // The plate covers the last 22 of the height. At 384 it starts at 362, and the lower panel ends
  // at 354, so 8 of plain door remains between them.
  cairo_rectangle(cr, 0, h - 22, w, 22);
  shade(cr, pal::goldDark, 0.25, 0.2);
  outline(cr, lw * 0.7, darken(pal::goldDark, 0.4));
  cairo_new_path(cr);
  // The seam is on the inner edge, at the right of the left door and at the left of the right
  // door. Passing the wrong flag would put it at the side of the screen.
  const double seam = left ? w - 3 : 3;
  cairo_move_to(cr, seam, 0);
  cairo_line_to(cr, seam, h);
  outline(cr, lw * 1.4, darken(c, 0.55));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  outline(cr, lw * 2, darken(c, 0.5));
}

// A round brass porthole with its glass, drawn square so it stays round.
void doorPorthole(cairo_t* cr, double w, double h) {
  // The radius comes from the shorter side, so the window stays a circle even if its registered
  // size stops being square. At 96 by 96 it is 45.
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  blob(
      cr, [&] { ellipse(cr, cx, cy, r, r); }, pal::gold, 2.4, 2.5);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r * 0.8, r * 0.8);
  setCol(cr, darken(pal::goldDark, 0.2));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The glass ends at 0.74 r and the dark disc under it at 0.8 r, so a thin shaded ring is left
  // between the brass and the glass.
  ellipse(cr, cx, cy, r * 0.74, r * 0.74);
  shade(cr, rgb(150, 200, 230), 0.3, 0.25);
  cairo_new_path(cr);
  gloss(cr, cx, cy, r * 0.74, r * 0.74, 0.7);
  for (int i = 0; i < 8; ++i) {  // rivets round the ring
    // Eight rivets stand 45 degrees apart, turned by half a step so that none is exactly at the
    // top or the side. At 0.9 r with a size of 0.05 r they stay on the brass, between the dark
    // ring at 0.8 r and the outer edge.
    const double a = i * kPi / 4 + kPi / 8;
    cairo_new_path(cr);
    ellipse(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), r * 0.05, r * 0.05);
    setCol(cr, pal::goldDark);
    cairo_fill(cr);
  }
}

void doorHandle(cairo_t* cr, double w, double h) {
  const double lw = 2.4;
  // The corner radius is half of the bar's width, which rounds its ends completely. At 18 by 88
  // the bar is 13 wide from x = 2, so its middle is 8.5, and the two studs below use w / 2 - 0.5
  // to sit on it.
  blob(
      cr, [&] { roundRect(cr, 2, 2, w - 5, h - 5, (w - 5) / 2); }, pal::gold, lw, 2);
  for (double y : {h * 0.2, h * 0.8 - 2}) {
    cairo_new_path(cr);
    ellipse(cr, w / 2 - 0.5, y, w * 0.12, w * 0.12);
    setCol(cr, pal::goldDark);
    cairo_fill(cr);
  }
}

// Paints both end-of-day chefs; happy selects the arm, eyes, mouth and sweat drop. Widths are
// fixed distances from the centre while most heights are fractions of h, so the figure is tied to
// its 130 by 190 size: the raised hand ends at 65 + 52 + 12 = 129, just inside the right edge.
void chef(cairo_t* cr, double w, double h, bool happy) {
  double lw = 2.4;
  double cx = w / 2;
  // body in whites with a red scarf
  blob(
      cr,
      [&] {
        cairo_move_to(cr, cx - 50, h);
        cairo_curve_to(cr, cx - 56, h * 0.6, cx - 40, h * 0.5, cx, h * 0.5);
        cairo_curve_to(cr, cx + 40, h * 0.5, cx + 56, h * 0.6, cx + 50, h);
        cairo_close_path(cr);
      },
      pal::white, lw);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    ellipse(cr, cx + 12, h * (0.66 + i * 0.1), 3, 3);
    setCol(cr, pal::tomato);
    cairo_fill(cr);
  }
  blob(
      cr,
      [&] {
        cairo_move_to(cr, cx - 22, h * 0.5);
        cairo_line_to(cr, cx + 22, h * 0.5);
        cairo_line_to(cr, cx, h * 0.62);
        cairo_close_path(cr);
      },
      pal::tomato, lw, 0);
  // arm: a thumbs up when happy, scratching the head when not
  if (happy)
    blob(
        cr, [&] { ellipse(cr, cx + 52, h * 0.56, 12, 14); }, rgb(241, 192, 150), lw, 0);
  else
    blob(
        cr, [&] { ellipse(cr, cx - 42, h * 0.3, 11, 11); }, rgb(241, 192, 150), lw, 0);
  // head
  double hy = h * 0.36;
  // The face is painted after the body, scarf and hand, and the moustache, eyes, mouth and hat
  // follow it. Moving the head later would cover its features. They are placed from hy, so
  // changing hy moves the whole head.
  blob(
      cr, [&] { ellipse(cr, cx, hy, 30, 32); }, rgb(241, 192, 150), lw);
  // moustache
  blob(
      cr,
      [&] {
        cairo_move_to(cr, cx - 24, hy + 12);
        cairo_curve_to(cr, cx - 14, hy, cx - 4, hy + 2, cx, hy + 6);
        cairo_curve_to(cr, cx + 4, hy + 2, cx + 14, hy, cx + 24, hy + 12);
        cairo_curve_to(cr, cx + 12, hy + 10, cx + 4, hy + 12, cx, hy + 10);
        cairo_curve_to(cr, cx - 4, hy + 12, cx - 12, hy + 10, cx - 24, hy + 12);
        cairo_close_path(cr);
      },
      rgb(60, 40, 30), lw * 0.7, 0);
  for (int side : {-1, 1}) {
    // Happy eyes are upper half circles drawn as lines, so they look closed in a smile. The others
    // are solid ovals. The choice is made twice, once for the shape and once for stroke or fill,
    // and both must agree.
    cairo_new_path(cr);
    if (happy)
      cairo_arc(cr, cx + side * 11, hy - 4, 4, kPi, 2 * kPi);
    else
      ellipse(cr, cx + side * 11, hy - 4, 3, 4);
    setCol(cr, pal::black);
    if (happy) {
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
  // The smile is the lower part of a circle and the frown the upper part. The frown's centre is 8
  // lower to make up for this, so both mouths lie between about hy + 15 and hy + 22, under the
  // moustache.
  cairo_new_path(cr);
  if (happy)
    cairo_arc(cr, cx, hy + 14, 8, 0.2, kPi - 0.2);
  else
    cairo_arc(cr, cx, hy + 22, 7, kPi + 0.3, 2 * kPi - 0.3);
  setCol(cr, rgb(120, 30, 30));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // chef's hat
  blob(
      cr,
      [&] {
        roundRect(cr, cx - 24, hy - 44, 48, 16, 3);
        ellipse(cr, cx - 16, hy - 52, 14, 14);
        ellipse(cr, cx + 16, hy - 52, 14, 14);
        ellipse(cr, cx, hy - 60, 16, 16);
      },
      pal::white, lw);
  if (!happy) {  // a sweat drop
    blob(
        cr, [&] { ellipse(cr, cx + 34, hy - 14, 5, 7); }, rgb(110, 190, 240), 1.5, 0);
  }
}

void bubble(cairo_t* cr, double w, double h, Col c) {
  // The outline is kept as a callable because it is needed twice, first for the shadow and again
  // for the bubble itself. The tail starts 3 above the body's lower edge, so the two overlap: at a
  // height of 90 the body ends at 71 and the tail runs from 68 to 87.
  auto p = [&] {
    roundRect(cr, 3, 3, w - 6, h - 22, 22);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 40, h - 22);
    cairo_line_to(cr, 24, h - 3);
    cairo_line_to(cr, 64, h - 22);
    cairo_close_path(cr);
  };
  shadow(cr, p, 3);
  cairo_new_path(cr);
  p();
  shade(cr, c, 0.1, 0.1);
  outline(cr, 2.4);
}

// which follows the order of the flags array in addScreens: 0 for en, 1 for jp, and anything else
// is drawn as the last flag. A language added there needs a branch here, or it would show the red
// flag with stars.
void flag(cairo_t* cr, double w, double h, int which) {
  double lw = lineFor(w);
  // The saved state brackets the clip. The artwork can then run to the picture's edges and be cut
  // to the rounded shape, and the restore at the end lets the outline be drawn at its full width
  // instead of being cut in half by the clip.
  cairo_save(cr);
  cairo_new_path(cr);
  roundRect(cr, 4, 6, w - 8, h - 12, 6);
  cairo_clip(cr);
  double fx = 4, fy = 6, fw = w - 8, fh = h - 12;
  if (which == 0) {  // the crosses and saltires of the English-speaking kingdom's flag, simplified
    cairo_rectangle(cr, 0, 0, w, h);
    setCol(cr, rgb(20, 50, 130));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // White goes first and the narrower red on top of it, so a white border is left on both sides
    // of the red. At 116 by 89 fh is 77, which gives diagonals 15.4 and about 5.4 wide.
    for (auto [width, c] : {std::pair{fh * 0.2, pal::white}, {fh * 0.07, rgb(200, 20, 40)}}) {
      cairo_new_path(cr);
      cairo_move_to(cr, fx, fy);
      cairo_line_to(cr, fx + fw, fy + fh);
      cairo_move_to(cr, fx + fw, fy);
      cairo_line_to(cr, fx, fy + fh);
      setCol(cr, c);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    }
    // The upright cross covers the diagonals. Its white arms are 0.34 fh wide and the red ones 0.2
    // fh, so 0.07 fh of white shows along each side.
    cairo_rectangle(cr, fx, fy + fh / 2 - fh * 0.17, fw, fh * 0.34);
    cairo_rectangle(cr, fx + fw / 2 - fh * 0.17, fy, fh * 0.34, fh);
    setCol(cr, pal::white);
    cairo_fill(cr);
    cairo_rectangle(cr, fx, fy + fh / 2 - fh * 0.1, fw, fh * 0.2);
    cairo_rectangle(cr, fx + fw / 2 - fh * 0.1, fy, fh * 0.2, fh);
    setCol(cr, rgb(200, 20, 40));
    cairo_fill(cr);
  } else if (which == 1) {  // white with a red disc
    cairo_rectangle(cr, 0, 0, w, h);
    setCol(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, w / 2, h / 2, fh * 0.3, fh * 0.3);
    setCol(cr, rgb(200, 20, 40));
    cairo_fill(cr);
  } else {  // red with one large and four small gold stars in an arc
    cairo_rectangle(cr, 0, 0, w, h);
    setCol(cr, rgb(220, 30, 30));
    cairo_fill(cr);
    // The stars are placed on a grid whose unit is a thirtieth of the flag's width, 3.6 at the
    // registered size. The large star is centred on (5, 5) with a radius of 3 units.
    double u = fw / 30;
    cairo_new_path(cr);
    star(cr, fx + 5 * u, fy + 5 * u, 3 * u, 1.15 * u, 5);
    const double small[4][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    for (auto& q : small) {
      // The angle from the small star to the large one's centre is passed as its turn, so that it
      // leans towards it. For the star at (10, 2) this is atan2(3, -5), about 149 degrees.
      double a = std::atan2(5 - q[1], 5 - q[0]);
      star(cr, fx + q[0] * u, fy + q[1] * u, u, 0.38 * u, 5, a);
    }
    // The five stars were collected in one path, so one fill colours them together.
    setCol(cr, rgb(255, 220, 0));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  roundRect(cr, 4, 6, w - 8, h - 12, 6);
  outline(cr, lw);
  gloss(cr, w / 2, h / 2, w / 2 - 8, h / 2 - 10, 0.25);
}

// The three flags act separately: disabled picks the dull colours for box, outline and tick,
// pressed darkens the box alone, and on adds the tick. A disabled box that is ticked therefore
// still shows its tick, in grey-green.
void checkbox(cairo_t* cr, double w, double h, bool on, bool pressed, bool disabled) {
  Col c = disabled ? rgb(190, 186, 180) : pal::cream;
  if (pressed) c = darken(c, 0.15);
  cairo_new_path(cr);
  roundRect(cr, 2, 2, w - 4, h - 4, 6);
  shade(cr, c, 0.2, 0.1);
  outline(cr, 2, disabled ? rgb(130, 126, 120) : pal::outline);
  if (on) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.24, h * 0.52);
    cairo_line_to(cr, w * 0.44, h * 0.72);
    cairo_line_to(cr, w * 0.8, h * 0.26);
    setCol(cr, disabled ? rgb(140, 150, 140) : pal::basil);
    cairo_set_line_width(cr, w * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void gameIcon(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  roundRect(cr, 1, 1, w - 2, h - 2, w * 0.2);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.45, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.18, 0.12);
  // The context holds its own reference to the pattern once it is the source, so destroying it
  // after the fill gives up just this function's reference and nothing leaks.
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  double cx = w / 2, cy = h / 2 + 2, r = w * 0.34;
  blob(
      cr, [&] { ellipse(cr, cx, cy, r, r); }, pal::dough, lineFor(w));
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r * 0.82, r * 0.82);
  setCol(cr, pal::cheese);
  cairo_fill(cr);
  // A step of 1.05 radians is close to a sixth of a turn, so six slices go round once with even
  // gaps. They lie at half the radius and reach 0.66 r, well inside the cheese at 0.82 r.
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    ellipse(cr, cx + r * 0.5 * std::cos(i * 1.05 + 0.3), cy + r * 0.5 * std::sin(i * 1.05 + 0.3), r * 0.16,
            r * 0.16);
    setCol(cr, pal::tomato);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r * 0.1, r * 0.1);
  setCol(cr, pal::basil);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The earlier fill used up the path, so the rounded square is built again for its outline. It is
  // drawn last to stay on top of the artwork.
  roundRect(cr, 1, 1, w - 2, h - 2, w * 0.2);
  outline(cr, lineFor(w));
}

// The title emblem: a pizza on a wooden peel under a banner ribbon that carries the game's name.
void logo(cairo_t* cr, double w, double h) {
  double lw = 3;
  double cx = w / 2, cy = h * 0.55;
  // The peel's handle comes first so that the round blade covers its upper end. It starts at cy +
  // 40 and its height is h - cy - 44, so it always ends 4 above the picture's bottom.
  blob(
      cr, [&] { roundRect(cr, cx - 12, cy + 40, 24, h - cy - 44, 8); }, pal::woodLight, lw);
  blob(
      cr, [&] { ellipse(cr, cx, cy, w * 0.36, h * 0.3); }, pal::woodLight, lw);
  blob(
      cr, [&] { ellipse(cr, cx, cy, w * 0.3, h * 0.24); }, pal::dough, lw, 0);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, w * 0.26, h * 0.2);
  setCol(cr, pal::tomato);
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, w * 0.23, h * 0.17);
  setCol(cr, pal::cheese);
  cairo_fill(cr);
  // Seven steps of 0.9 radians make 6.3, almost exactly a full turn. The toppings follow an
  // ellipse, flattened like the pizza, but the red ones use w for both radii and so stay round
  // themselves.
  for (int i = 0; i < 7; ++i) {
    cairo_new_path(cr);
    ellipse(cr, cx + w * 0.14 * std::cos(i * 0.9), cy + h * 0.1 * std::sin(i * 0.9), w * 0.03, w * 0.03);
    setCol(cr, pal::tomatoDark);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, cx + w * 0.07 * std::cos(i * 0.9 + 0.5), cy + h * 0.05 * std::sin(i * 0.9 + 0.5), w * 0.02,
            w * 0.012);
    setCol(cr, pal::basil);
    cairo_fill(cr);
  }
  // ribbon across the top
  blob(
      cr,
      [&] {
        // The ribbon's lower edge is its upper edge moved down by 0.16 h, at the ends and at the
        // control points alike. This keeps the band equally deep along the whole bend.
        cairo_move_to(cr, w * 0.04, h * 0.18);
        cairo_curve_to(cr, w * 0.3, h * 0.08, w * 0.7, h * 0.08, w * 0.96, h * 0.18);
        cairo_line_to(cr, w * 0.96, h * 0.34);
        cairo_curve_to(cr, w * 0.7, h * 0.24, w * 0.3, h * 0.24, w * 0.04, h * 0.34);
        cairo_close_path(cr);
      },
      pal::tomato, lw);
  for (double sx : {0.12, 0.88}) star(cr, w * sx, h * 0.22, w * 0.025, w * 0.01, 5);
  setCol(cr, pal::gold);
  cairo_fill(cr);
  // the game's name on the ribbon, the same in every language
  cairo_save(cr);
  // Cairo does not report a missing font family here; it falls back to another face. The lettering
  // therefore depends on the fonts of the machine that makes the pictures.
  cairo_select_font_face(cr, "Bebas Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.15);
  const char* name = "BRINDOSA";
  cairo_text_extents_t e;
  cairo_text_extents(cr, name, &e);
  cairo_new_path(cr);
  // Centres the inked box of the word, not its advance width. Bearings are measured from the pen
  // position, and y_bearing is negative for letters above the baseline: a height of 30 with a
  // bearing of -30 puts the baseline 15 below the target. The target, 0.19 h, is about the middle
  // of the ribbon, which spans 0.105 h to 0.265 h there.
  cairo_move_to(cr, w / 2 - (e.width / 2 + e.x_bearing), h * 0.19 - (e.height / 2 + e.y_bearing));
  cairo_text_path(cr, name);
  setCol(cr, pal::outline);
  // The outline is stroked before the fill, so the cream letters cover the inner half of it. Of
  // the 4.2 width about 2.1 remains visible outside each letter, and the letters keep their full
  // weight.
  cairo_set_line_width(cr, lw * 1.4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setCol(cr, pal::cream);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The face is painted in two passes, first the coloured segments and then the prizes, so that no
// segment's fill can cover a neighbour's picture. Segment k covers k to k + 1 eighths of pi,
// clockwise from the right, and prize[k] belongs to it.
void wheelFace(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = w / 2 - 4;
  const std::array<Col, 4> seg = {pal::tomato, pal::cream, pal::basil, pal::gold};
  for (int k = 0; k < 16; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, k * kPi / 8, (k + 1) * kPi / 8);
    cairo_close_path(cr);
    // Sixteen is a multiple of the four colours, so the pattern also closes where the last segment
    // meets the first. With a count such as 17 two red segments would touch there.
    setCol(cr, seg[k % 4]);
    cairo_fill_preserve(cr);
    outline(cr, 2.5);
  }
  // What each segment gives, as pictures (the wheel's order): coins by value, a gift for an item,
  // a pepperoni for a topping, an empty plate for "try again".
  const std::array<int, 16> prize = {0,    100, 1000, 500, -1,  100, 250, 100,
                                     1000, 0,   -2,   500, 100, 250, 100, 250};
  for (int k = 0; k < 16; ++k) {
    // The half step puts the prize on the middle line of its segment. Segment 0 has its prize at
    // 11.25 degrees, at 0.68 of the radius.
    double a = (k + 0.5) * kPi / 8;
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.68 * std::cos(a), cy + r * 0.68 * std::sin(a));
    // The quarter turn makes the prize's upward direction point to the rim, so a picture is
    // upright when its segment is at the top of the wheel. The translation has to come first, or
    // the rotation would swing the position round as well.
    cairo_rotate(cr, a + kPi / 2);
    // Positive entries are coin values. Zero is the empty plate, -1 the gift and -2 the topping.
    // Reordering this table changes what the wheel promises, so it has to keep the order in which
    // the game gives its prizes.
    int v = prize[k];
    if (v > 0) {
      // Values map to one coin for 100, two for 250 and three for 500, and any other positive
      // value gets four. The coins are stacked from y = 24 towards the rim in steps of 14, so four
      // of them stand at 24, 10, -4 and -18.
      int coins = v == 100 ? 1 : v == 250 ? 2 : v == 500 ? 3 : 4;
      for (int i = 0; i < coins; ++i) coinShape(cr, 0, 24 - i * 14, 14, 2);
    } else if (v == -1) {
      blob(
          cr, [&] { roundRect(cr, -20, -10, 40, 32, 4); }, pal::tomato, 2.4);
      cairo_new_path(cr);
      cairo_rectangle(cr, -5, -10, 10, 32);
      setCol(cr, pal::gold);
      cairo_fill(cr);
      blob(
          cr, [&] { roundRect(cr, -23, -18, 46, 10, 3); }, pal::tomatoDark, 2.4, 0);
    } else if (v == -2) {
      // The generator is seeded from a fixed name and not from anything that varies between runs,
      // so the pepperoni does not depend on what was drawn before it.
      Rng rng(hashOf("wheel-topping"));
      drawPiece(cr, "pepperoni", rng, 44, 2.4);
    } else {
      cairo_new_path(cr);
      ellipse(cr, 0, 0, 24, 24);
      shade(cr, pal::white, 0, 0.1);
      outline(cr, 2.4);
      cairo_new_path(cr);
      ellipse(cr, 0, 0, 15, 15);
      setCol(cr, rgb(220, 216, 210));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    // Each prize moves and turns the context. Without this restore the changes would add up and
    // the second prize would already be in the wrong place.
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  // The rim is stroked 8 wide on a radius that is 4 short of the edge, so its outer side just
  // meets the edge of the picture. A wider rim needs a smaller r above.
  ellipse(cr, cx, cy, r, r);
  outline(cr, 8, pal::woodDark);
  blob(
      cr, [&] { ellipse(cr, cx, cy, r * 0.12, r * 0.12); }, pal::gold, 3);
}

}  // namespace

// Registers every screen picture with its path, its size, a family name and a painter. The
// painters take their width and height as arguments, which lets one painter serve several sizes.
// The helpers plateJob and iconJob cover the common buttons, and unusual pictures bring their own
// lambda.
void addScreens(Registry& reg) {
  // ---- pause overlay ----
  iconJob(
      reg, "media/game/ui/sfxon.png", 44, 44, pal::basil,
      [](cairo_t* cr, double x, double y, double r) { iconSpeaker(cr, x, y, r, true); }, "pause");
  // The off picture differs from the on picture in two ways, a grey disc instead of a green one
  // and a different glyph, so the state can be told without relying on colour.
  iconJob(
      reg, "media/game/ui/sfxoff.png", 44, 44, pal::steelDark,
      [](cairo_t* cr, double x, double y, double r) { iconSpeaker(cr, x, y, r, false); }, "pause");
  iconJob(
      reg, "media/game/ui/bgmon.png", 44, 44, pal::basil,
      [](cairo_t* cr, double x, double y, double r) { iconNote(cr, x, y, r, true); }, "pause");
  iconJob(
      reg, "media/game/ui/bgmoff.png", 44, 44, pal::steelDark,
      [](cairo_t* cr, double x, double y, double r) { iconNote(cr, x, y, r, false); }, "pause");
  iconJob(reg, "media/game/ui/recipebook.png", 44, 44, pal::terracotta, iconBook, "pause");
  // The recipe dialog's close button: an open book on its cover.
  reg.add("media/game/ui/openbook.png", 44, 33, "pause", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundRect(cr, 1.5, h * 0.18, w - 3, h * 0.78, 4);
    shade(cr, pal::terracotta, 0.2, 0.2);
    outline(cr, lineFor(w), darken(pal::terracotta, 0.45));
    // The book's size is limited by both sides of the picture. At 44 by 33 the height decides: 33
    // * 0.95 = 31.35 is less than 44 / 1.3 = 33.8. The pages then span about 37.6 of the 41-wide
    // cover.
    iconBook(cr, w / 2, h * 0.52, std::min(w / 1.3, h * 0.95));
  });
  reg.add("media/game/ui/pause_border.png", 310, 204, "pause",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::cream, pal::wood, 2.4); });
  plateJob(reg, "media/game/ui/pause_home.png", 110, 40, pal::gold, false, "pause");
  plateJob(reg, "media/game/ui/pause_resume.png", 110, 40, pal::basil, false, "pause");
  // The coins overlap and are painted from the lower ones to the upper one, so the last coin lies
  // on top of the heap.
  reg.add("media/store/ui/coins.png", 40, 40, "pause", [](cairo_t* cr, double w, double h) {
    coinShape(cr, w * 0.36, h * 0.6, 12, 1.4);
    coinShape(cr, w * 0.62, h * 0.52, 12, 1.4);
    coinShape(cr, w * 0.48, h * 0.34, 12, 1.4);
  });
  reg.add("media/store/ui/coins_free.png", 40, 40, "pause", [](cairo_t* cr, double w, double h) {
    blob(
        cr, [&] { roundRect(cr, 4, 16, w - 8, h - 19, 3); }, pal::tomato, 1.4);
    blob(
        cr, [&] { roundRect(cr, 2, 11, w - 4, 8, 2); }, pal::tomatoDark, 1.4, 0);
    cairo_new_path(cr);
    // The ribbon has to cross both the lid and the box, so it is painted after them. It starts at
    // the lid's top at 11 and is h - 14 tall, which brings it to 37, the bottom of the box.
    cairo_rectangle(cr, w / 2 - 3, 11, 6, h - 14);
    setCol(cr, pal::gold);
    cairo_fill(cr);
    coinShape(cr, w * 0.72, h * 0.28, 9, 1.2);
  });
  plateJob(reg, "media/store/ui/coinsbutton.png", 73, 25, pal::basil, false, "pause");
  plateJob(reg, "media/store/ui/coinsbuttonpressed.png", 73, 25, pal::basil, true, "pause");

  // ---- end of day ----
  reg.add("media/dayEnd/board.png", 300, 230, "dayend",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::cream, pal::wood, 2.4); });
  plateJob(reg, "media/dayEnd/toggle.png", 90, 20, pal::skyDark, false, "dayend");
  reg.add("media/dayEnd/door_left.png", 341, 384, "dayend",
          [](cairo_t* cr, double w, double h) { door(cr, w, h, true, pal::wood); });
  reg.add("media/dayEnd/door_right.png", 341, 384, "dayend",
          [](cairo_t* cr, double w, double h) { door(cr, w, h, false, pal::wood); });
  reg.add("media/dayEnd/chef.png", 130, 190, "dayend",
          [](cairo_t* cr, double w, double h) { chef(cr, w, h, true); });
  reg.add("media/dayEnd/sadchef.png", 130, 190, "dayend",
          [](cairo_t* cr, double w, double h) { chef(cr, w, h, false); });
  reg.add("media/dayEnd/bubble.png", 220, 90, "dayend",
          [](cairo_t* cr, double w, double h) { bubble(cr, w, h, pal::white); });
  reg.add("media/dayEnd/bubblefail.png", 220, 90, "dayend",
          [](cairo_t* cr, double w, double h) { bubble(cr, w, h, rgb(220, 226, 236)); });
  iconJob(reg, "media/dayEnd/fb.png", 50, 50, rgb(66, 103, 178), iconThumb, "dayend");
  iconJob(reg, "media/dayEnd/tweet.png", 50, 50, rgb(80, 170, 230), iconBird, "dayend");
  iconJob(reg, "media/dayEnd/store.png", 56, 56, pal::gold, iconShop, "dayend");
  iconJob(reg, "media/dayEnd/btn_home.png", 56, 56, pal::terracotta, iconHome, "dayend");
  iconJob(reg, "media/dayEnd/replay.png", 56, 56, pal::basil, iconReplay, "dayend");
  plateJob(reg, "media/dayEnd/btn_continue.png", 140, 44, pal::basil, false, "dayend");

  // ---- main menu ----
  reg.add("media/main_menu/bg_new.png", 682, 384, "menu", [](cairo_t* cr, double w, double h) {
    // a street front: sky, the restaurant's facade with an awning, and cobbles
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    // The stops run from blue at the top to a warm haze at the bottom. Most of the lower part is
    // hidden later by the house and the street.
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.5, 0.76, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.9, 0.8);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Each entry is a cloud's x, y and size, drawn as a wide ellipse with a smaller one to its
    // upper right. For size 30 at (90, 60) the second is centred on (120, 51).
    for (auto q : {std::array<double, 3>{90, 60, 30}, {560, 80, 40}, {380, 40, 24}}) {
      cairo_new_path(cr);
      ellipse(cr, q[0], q[1], q[2] * 1.6, q[2] * 0.7);
      ellipse(cr, q[0] + q[2], q[1] - q[2] * 0.3, q[2], q[2] * 0.7);
      setCol(cr, pal::white, 0.9);
      cairo_fill(cr);
    }
    // The facade starts at 110 and is h - 150 tall, so it ends at h - 40, exactly where the street
    // begins.
    board(cr, 70, 110, w - 140, h - 150, pal::cream, pal::terracotta, 3);
    // inside: a brick wall with the glowing mouth of the pizza oven
    cairo_save(cr);
    // Everything up to the restore is cut to this opening, 92 to 588 across and 132 to 322 down.
    // The bricks and the oven can therefore run past its edges without being fitted to it.
    cairo_new_path(cr);
    roundRect(cr, 92, 132, w - 186, h - 194, 10);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    setCol(cr, rgb(222, 150, 110));
    cairo_fill(cr);
    // Rows are 18 apart and bricks 40 apart, but a brick measures 37 by 15, so 3 of the lighter
    // background shows between them as mortar. Odd rows start 20 further left, half a brick, to
    // give the usual bond.
    for (double y = 132; y < h; y += 18)
      for (double x = 92 + (static_cast<int>((y - 132) / 18) % 2) * -20; x < w; x += 40) {
        cairo_new_path(cr);
        roundRect(cr, x + 1.5, y + 1.5, 37, 15, 3);
        setCol(cr, rgb(200, 112, 76));
        cairo_fill(cr);
      }
    // The oven's base line, h - 62, is the lower edge of the clipped opening, since 132 + h - 194
    // is the same height. Both half circles therefore stand on the floor, and the two numbers have
    // to change together.
    double ox = w / 2, oy = h - 62;
    cairo_new_path(cr);
    cairo_move_to(cr, ox - 110, oy);
    cairo_arc(cr, ox, oy, 110, kPi, 2 * kPi);
    cairo_close_path(cr);
    setCol(cr, rgb(150, 70, 46));
    cairo_fill_preserve(cr);
    outline(cr, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, ox - 70, oy);
    cairo_arc(cr, ox, oy, 70, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(ox, oy, 5, ox, oy, 70);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1, 0.9, 0.45);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.85, 0.3, 0.08);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    outline(cr, 3);
    // Ends the clip. The awning, street and pots lie outside the opening and would otherwise
    // vanish.
    cairo_restore(cr);
    for (int i = 0; i < 14; ++i) {
      cairo_new_path(cr);
      // Fourteen stripes share the facade's width of w - 140, about 38.7 each at 682. They begin
      // at 96, above the facade's top at 110, and hang down to about 139, so the awning hides the
      // upper edge of the house.
      double x = 70 + i * (w - 140) / 14;
      cairo_move_to(cr, x, 96);
      cairo_line_to(cr, x + (w - 140) / 14, 96);
      cairo_line_to(cr, x + (w - 140) / 14, 120);
      cairo_arc(cr, x + (w - 140) / 28, 120, (w - 140) / 28, 0, kPi);
      cairo_close_path(cr);
      setCol(cr, i % 2 ? pal::white : pal::tomato);
      cairo_fill_preserve(cr);
      outline(cr, 2.5);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 40, w, 40);
    shade(cr, rgb(150, 130, 110), 0.1, 0.2);
    // The two rows of stones are shifted by 14, half of the 28 step. The last stones run past the
    // right edge, which leaves no bare strip there.
    for (double x = 0; x < w; x += 28) {
      cairo_new_path(cr);
      roundRect(cr, x + 2, h - 36, 24, 14, 4);
      roundRect(cr, x + 16, h - 18, 24, 14, 4);
      setCol(cr, rgb(170, 150, 130));
      cairo_fill(cr);
    }
    // Both entries must be double for the list to have one type, hence 40.0 and not 40. The pots
    // stand on the street: they end at h - 36, just below its upper edge at h - 40.
    for (double x : {40.0, w - 40}) {  // basil pots
      blob(
          cr, [&] { roundRect(cr, x - 18, h - 70, 36, 34, 4); }, pal::terracotta, 2.5);
      for (int i = 0; i < 5; ++i)
        blob(
            cr, [&] { ellipse(cr, x - 16 + i * 8, h - 78 - (i % 2) * 8, 9, 7); }, pal::basil, 2, 0);
    }
  });
  reg.add("media/main_menu/door_left.png", 341, 384, "menu",
          [](cairo_t* cr, double w, double h) { titleDoor(cr, w, h, true, pal::tomatoDark); });
  reg.add("media/main_menu/door_right.png", 341, 384, "menu",
          [](cairo_t* cr, double w, double h) { titleDoor(cr, w, h, false, pal::tomatoDark); });
  reg.add("media/main_menu/door_porthole.png", 96, 96, "menu", doorPorthole);
  reg.add("media/main_menu/door_handle.png", 18, 88, "menu", doorHandle);
  reg.add("logo_en/logo.png", 268.4, 226.6, "menu", [](cairo_t* cr, double w, double h) { logo(cr, w, h); });
  reg.add("logo_ja/logo.png", 268.4, 226.6, "menu", [](cairo_t* cr, double w, double h) { logo(cr, w, h); });
  reg.add("media/main_menu/logo.png", 49.4, 38.2, "menu", [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The logo uses some fixed distances, such as its line width of 3 and the handle's offset of
    // 40. Scaling the context and drawing at full size shrinks these too; calling logo with 49.4
    // by 38.2 would keep them at full size and spoil the picture.
    cairo_scale(cr, w / 268.4, h / 226.6);
    logo(cr, 268.4, 226.6);
    cairo_restore(cr);
  });
  plateJob(reg, "media/main_menu/menubutton.png", 135, 37, pal::tomato, false, "menu");
  plateJob(reg, "media/main_menu/fblogin.png", 121, 30, rgb(66, 103, 178), false, "menu");
  reg.add("media/main_menu/logintext.png", 157, 16, "menu", [](cairo_t* cr, double w, double h) {
    // friends' faces walking towards a pizza: no lettering
    for (int i = 0; i < 4; ++i) {
      double x = 12 + i * 20;
      // Dividing by 3.0 keeps the fraction, so the four faces take the mix at 0, 1/3, 2/3 and 1.
      // Dividing by a whole 3 would give the first three the same colour.
      blob(
          cr, [&] { ellipse(cr, x, h / 2, 6, 6); }, mix(rgb(255, 222, 192), rgb(160, 110, 74), i / 3.0), 1,
          0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 90, h / 2);
    cairo_line_to(cr, 122, h / 2);
    outline(cr, 2.5, pal::white);
    cairo_new_path(cr);
    cairo_move_to(cr, 124, h / 2);
    cairo_line_to(cr, 116, h / 2 - 5);
    cairo_line_to(cr, 116, h / 2 + 5);
    cairo_close_path(cr);
    setCol(cr, pal::white);
    cairo_fill(cr);
    blob(
        cr, [&] { ellipse(cr, 143, h / 2, 7, 7); }, pal::cheese, 1, 0.8);
  });
  iconJob(reg, "media/main_menu/gamecenter.png", 50, 50, rgb(120, 90, 170), iconTrophy, "menu");
  iconJob(reg, "media/main_menu/setting.png", 50, 50, pal::steelDark, iconGear, "menu");
  // The same gear and colour as the button above. The last argument makes roundIcon darken it and
  // move it down by 1.
  iconJob(reg, "media/main_menu/settingpressed.png", 50, 50, pal::steelDark, iconGear, "menu", true);

  // ---- options, tutorial frames, language picker ----
  auto paperBg = [](Col c) {
    // Returns a painter for a striped background. The colour must be captured by value, because
    // paperBg's parameter is gone by the time the returned painter is used.
    return [c](cairo_t* cr, double w, double h) {
      cairo_rectangle(cr, 0, 0, w, h);
      shade(cr, c, 0.15, 0.15);
      cairo_new_path(cr);
      // The stripes rise at 45 degrees from (x, h) to (x + h, 0). Starting at -h makes the first
      // one pass through the upper left corner; starting at 0 would leave the triangle to its left
      // unstriped.
      for (double x = -h; x < w; x += 24) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
      }
      cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
    };
  };
  reg.add("media/tutorials/page/bg.png", 682, 384, "frames", paperBg(pal::creamDark));
  reg.add("media/tutorials/page/background.png", 682, 384, "frames", paperBg(rgb(230, 200, 160)));
  reg.add("media/store/ui/shop_bg.png", 682, 384, "shop", paperBg(rgb(236, 206, 160)));
  // The recipe book's light title stands at the top right: a dark wooden shelf runs along the top.
  reg.add("media/store/ui/recipe_bg.png", 682, 384, "shop", [paperBg](cairo_t* cr, double w, double h) {
    // paperBg only builds a painter, so the second pair of brackets runs it at once. The shelf's
    // soft shadow, the shelf, its grain and its lower edge are then laid over the paper in that
    // order.
    paperBg(rgb(226, 196, 150))(cr, w, h);
    const double band = 58;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, band, w, 8);
    // The shadow fades from 0.35 to nothing over the 8 below the shelf. The same band height sets
    // the shelf's depth, the shadow's start and the edge line, so the three move together.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, band, 0, band + 8);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.09, 0.03, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.09, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, band);
    shade(cr, darken(pal::woodDark, 0.1), 0.08, 0.2);
    cairo_new_path(cr);
    // A fixed seed text keeps the grain from depending on other pictures. The values are used in
    // drawing order, so adding a call to rng inside the loops changes every line after it.
    Rng rng(hashOf("recipe shelf"));
    for (int i = 0; i < 7; ++i) {  // grain
      double gy = 6 + i * 7.5 + rng.range(-1.5, 1.5);
      cairo_move_to(cr, 0, gy);
      // The loop runs 60 past the width so that each line crosses the right edge. At 682 the last
      // point is 720; stopping at w would end the grain at 660 and leave 22 bare.
      for (double gx = 60; gx <= w + 60; gx += 60) cairo_line_to(cr, gx, gy + rng.range(-1.2, 1.2));
    }
    cairo_set_source_rgba(cr, 0.08, 0.03, 0.01, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, band - 1);
    cairo_line_to(cr, w, band - 1);
    outline(cr, 2.4);
  });
  reg.add("media/iap/iap_bg.png", 682, 384, "store", paperBg(rgb(190, 220, 236)));
  reg.add("media/daily/bg.png", 682, 384, "daily", paperBg(rgb(200, 80, 60)));
  reg.add("media/wheel/bg.png", 682, 384, "wheel", paperBg(rgb(90, 150, 200)));
  auto awning = [](cairo_t* cr, double w, double h) {
    // The stripe count is rounded down and the width then divided evenly, so whole stripes always
    // fill the picture: 682 gives 22 stripes of 31, and 700 would give 22 of about 31.8. The width
    // must be at least 31, or there are no stripes to divide by.
    int n = static_cast<int>(w / 31);
    double sw = w / n;
    for (int i = 0; i < n; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, i * sw, 0);
      cairo_line_to(cr, (i + 1) * sw, 0);
      // The straight part stops half a stripe plus 2 above the bottom. The scallop's radius is
      // half a stripe, so it ends 2 short of the edge and leaves room for its outline.
      cairo_line_to(cr, (i + 1) * sw, h - sw / 2 - 2);
      cairo_arc(cr, i * sw + sw / 2, h - sw / 2 - 2, sw / 2, 0, kPi);
      cairo_close_path(cr);
      setCol(cr, i % 2 ? pal::white : pal::tomato);
      cairo_fill_preserve(cr);
      outline(cr, 2.4);
    }
  };
  // The frame's header carries the screen's dark title in its middle: a cream sign board hangs on
  // the awning there, wide enough for the longest title at the narrowest screen.
  auto signedAwning = [awning](cairo_t* cr, double w, double h) {
    awning(cr, w, h);
    // The margins and the board add up to the full width, 0.215 + 0.57 + 0.215, so the board stays
    // centred. At 682 by 60 it runs from about 147 to 535 and from 3 to 51.
    const double x = w * 0.215, sw = w * 0.57, y = 3, sh = h - 12;
    shadow(
        cr, [&] { roundRect(cr, x, y, sw, sh, 5); }, 3, 0.3);
    cairo_new_path(cr);
    roundRect(cr, x, y, sw, sh, 5);
    shade(cr, pal::wood, 0.2, 0.2);
    outline(cr, 2.4);
    cairo_new_path(cr);
    roundRect(cr, x + 6, y + 4, sw - 12, sh - 8, 3);
    shade(cr, pal::cream, 0.1, 0.04);
    outline(cr, 1.4, darken(pal::wood, 0.3));
    // The nails stand 3.5 in from each end, within the 6 of wood that the cream face leaves
    // uncovered.
    for (double nx : {x + 3.5, x + sw - 3.5}) {  // the nails it hangs on
      cairo_new_path(cr);
      ellipse(cr, nx, y + sh / 2, 1.6, 1.6);
      setCol(cr, pal::goldDark);
      cairo_fill(cr);
    }
  };
  reg.add("media/tutorials/page/header.png", 682, 60, "frames", signedAwning);
  // The language picker's title is light: a dark board set into the sign behind it.
  reg.add("media/tutorials/page/title_board.png", 170, 38, "frames", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundRect(cr, 1, 1, w - 2, h - 2, 4);
    shade(cr, pal::wood, 0.2, 0.2);
    outline(cr, 1.6);
    cairo_new_path(cr);
    roundRect(cr, 4, 4, w - 8, h - 8, 2.5);
    shade(cr, darken(pal::woodDark, 0.35), 0.08, 0.1);
    outline(cr, 1, darken(pal::wood, 0.4));
  });
  reg.add("media/store/ui/roof.png", 682, 60, "shop", awning);
  // The two files differ by one letter, a for the resting button and b for the pressed one. The
  // flag is captured by value since it changes with the loop.
  for (bool pressed : {false, true})  // the picker's back button carries no label: an arrow shows the way
    reg.add(std::string("media/tutorials/page/button_back") + (pressed ? "b" : "a") + ".png", 33, 37,
            "frames", [pressed](cairo_t* cr, double w, double h) {
              buttonPlate(cr, 0, 0, w, h, pal::terracotta, 1.4, pressed);
              // The arrow sinks by 2 with the plate, from 16.5 to 18.5 at a height of 37. Its head
              // and shaft are both placed from cy and so move as one.
              double cy = h / 2 - 2 + (pressed ? 2 : 0);
              cairo_new_path(cr);
              cairo_move_to(cr, w * 0.28, cy);
              cairo_line_to(cr, w * 0.58, cy - h * 0.2);
              cairo_line_to(cr, w * 0.58, cy + h * 0.2);
              cairo_close_path(cr);
              setCol(cr, pal::white);
              cairo_fill_preserve(cr);
              outline(cr, 1.0);
              cairo_new_path(cr);
              // The shaft starts at 0.55 w, inside the head that ends at 0.58 w. Being filled
              // after the head's outline, it covers that line where they join and the arrow looks
              // like one piece.
              cairo_rectangle(cr, w * 0.55, cy - h * 0.07, w * 0.2, h * 0.14);
              setCol(cr, pal::white);
              cairo_fill(cr);
            });
  plateJob(reg, "media/store/ui/btn_return.png", 89, 41, pal::terracotta, false, "frames");
  plateJob(reg, "media/store/ui/btn_return_pressed.png", 89, 41, pal::terracotta, true, "frames");
  // The position in this list is what flag receives as which, so the order here and the branches
  // there must match.
  const char* flags[3] = {"en", "jp", "zh-Hans"};
  for (int i = 0; i < 3; ++i)
    reg.add(std::string("media/settings/") + flags[i] + ".png", 116, 89, "frames",
            [i](cairo_t* cr, double w, double h) { flag(cr, w, h, i); });

  // ---- shop ----
  reg.add("media/store/ui/frame.png", 324, 230, "shop", [](cairo_t* cr, double w, double h) {
    // The two boxes are 10 apart on each side, which is the width of the wooden band. The inner
    // corner radius is smaller, 8 against 14, so that the band keeps a similar width round the
    // corners.
    const RoundBox outer{2, 2, w - 4, h - 4, 14}, inner{12, 12, w - 24, h - 24, 8};
    frameBand(cr, outer, inner, pal::wood, 0.25, 0.2);
    outlineBox(cr, outer, 2.4);
    outlineBox(cr, inner, 2.4);
  });
  reg.add("media/store/ui/title_border.png", 200, 40, "shop",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::tomato, pal::gold, 2); });
  plateJob(reg, "media/store/ui/tab.png", 94, 50, pal::terracotta, false, "shop");
  reg.add("media/store/ui/panel.png", 120, 100, "shop",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::cream, pal::wood, 1.8); });
  reg.add("media/store/ui/express_icon.png", 30, 30, "shop", [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 140, h / 168);
    cairo_translate(cr, 0, 0);
    cairo_restore(cr);
    blob(
        cr, [&] { roundRect(cr, 4, 9, 22, 15, 2); }, rgb(236, 206, 150), 1.2);
    // The bolt comes after the parcel to lie across it. Its corners are fixed points on a 30 by 30
    // picture and would not follow another size.
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 17, 2);
          cairo_line_to(cr, 11, 14);
          cairo_line_to(cr, 16, 14);
          cairo_line_to(cr, 12, 27);
          cairo_line_to(cr, 21, 11);
          cairo_line_to(cr, 16, 11);
          cairo_close_path(cr);
        },
        pal::gold, 1.2, 0);
  });
  reg.add("media/store/ui/hint_icon.png", 30, 30, "shop", [](cairo_t* cr, double w, double) {
    // The socket is painted first and the bulb over it. The bulb reaches down to 23 and the socket
    // starts at 20, so the joint is hidden.
    blob(
        cr, [&] { roundRect(cr, w / 2 - 4, 20, 8, 7, 2); }, pal::steel, 1.2, 0);
    blob(
        cr, [&] { ellipse(cr, w / 2, 13, 10, 10); }, rgb(255, 226, 90), 1.2);
    gloss(cr, w / 2, 13, 10, 10, 0.7);
  });
  reg.add("media/store/ui/card.png", 97, 83, "shop", [](cairo_t* cr, double w, double h) {
    const RoundBox outer{1.5, 1.5, w - 3, h - 3, 10}, inner{6, 6, w - 12, h - 12, 6};
    frameBand(cr, outer, inner, pal::gold, 0.3, 0.2);
    outlineBox(cr, outer, 1.8);
    outlineBox(cr, inner, 1.2, pal::goldDark);
  });
  reg.add("media/store/ui/tick.png", 19, 16, "shop", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 3, h * 0.55);
    cairo_line_to(cr, w * 0.4, h - 3);
    cairo_line_to(cr, w - 2.5, 3);
    // The tick is stroked twice along the same path, 5 wide in the dark colour and then 3 wide in
    // green, which leaves a dark border of 1 on each side. The first stroke has to preserve the
    // path for the second.
    setCol(cr, pal::outline);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setCol(cr, rgb(90, 190, 60));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  reg.add("media/store/ui/padlock.png", 30, 34, "shop", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // The shackle is an upper half circle whose ends stop at 13, the same height at which the body
    // begins. The body is painted afterwards and covers the cut ends.
    cairo_arc(cr, w / 2, 13, 8, kPi, 2 * kPi);
    outline(cr, 5, pal::steelDark);
    blob(
        cr, [&] { roundRect(cr, 3, 13, w - 6, h - 15, 4); }, pal::gold, 1.4);
    cairo_new_path(cr);
    ellipse(cr, w / 2, 22, 3, 3);
    setCol(cr, pal::outline);
    cairo_fill(cr);
  });
  // The buy ribbon of a card for sale: a red price tag hung at a slant over the card's lower right
  // corner, with a gold coin on it, so that it reads "for sale" without words.
  reg.add("media/store/ui/ribbon.png", 48, 42, "shop", [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // A negative angle turns the tag anticlockwise on screen, here by about 26 degrees. The 40 by
    // 24 tag then needs at most 46.5 by 39 and still fits in 48 by 42; a larger tag or a different
    // slant has to be checked in the same way.
    cairo_rotate(cr, -0.45);
    const double tw = 40, th = 24;
    blob(
        cr,
        [&] {
          // The tag is drawn about the origin. Its right corners are rounded by quarter circles of
          // radius 3, and its left side runs to a point at (-20, 0) behind the string hole.
          cairo_move_to(cr, -tw / 2 + 9, -th / 2);
          cairo_line_to(cr, tw / 2 - 3, -th / 2);
          cairo_arc(cr, tw / 2 - 3, -th / 2 + 3, 3, -kPi / 2, 0);
          cairo_line_to(cr, tw / 2, th / 2 - 3);
          cairo_arc(cr, tw / 2 - 3, th / 2 - 3, 3, 0, kPi / 2);
          cairo_line_to(cr, -tw / 2 + 9, th / 2);
          cairo_line_to(cr, -tw / 2, 0);
          cairo_close_path(cr);
        },
        pal::tomato, 1.2, 0.8);
    // the string hole
    cairo_new_path(cr);
    ellipse(cr, -tw / 2 + 7, 0, 2.2, 2.2);
    setCol(cr, pal::cream);
    cairo_fill_preserve(cr);
    outline(cr, 0.8);
    coinShape(cr, 5, 0, 8.5, 0.9);
    cairo_restore(cr);
  });
  reg.add("media/store/ui/badge.png", 36, 36, "shop", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // The badge is a star with 14 shallow points: at 36 by 36 its radii are 17 and 14, so it looks
    // like a seal with a notched edge.
    star(cr, w / 2, h / 2, w / 2 - 1, w / 2 - 4, 14);
    shade(cr, pal::tomato, 0.3, 0.1);
    outline(cr, 1.2);
  });
  iconJob(reg, "media/store/ui/close.png", 30, 30, pal::tomato, closeCross, "shop");
  for (const char* side : {"left", "right"})
    for (bool pressed : {false, true}) {
      // The comparison goes through std::string so that the text is compared. Comparing the two
      // character pointers directly would test addresses.
      bool left = std::string(side) == "left";
      reg.add(std::string("media/store/ui/arrow_") + side + (pressed ? "_pressed" : "") + ".png", 20, 65,
              "shop", [left, pressed](cairo_t* cr, double w, double h) {
                Col c = pressed ? darken(pal::gold, 0.2) : pal::gold;
                blob(
                    cr,
                    [&] {
                      // The two triangles mirror each other, with the tip on the side that the
                      // arrow points to. Each is inset by 2 to leave room for the outline.
                      if (left) {
                        cairo_move_to(cr, w - 2, 2);
                        cairo_line_to(cr, 2, h / 2);
                        cairo_line_to(cr, w - 2, h - 2);
                      } else {
                        cairo_move_to(cr, 2, 2);
                        cairo_line_to(cr, w - 2, h / 2);
                        cairo_line_to(cr, 2, h - 2);
                      }
                      cairo_close_path(cr);
                    },
                    c, 1.6, pressed ? 0.5 : 1.5);
              });
    }
  // The dialog panel. Every dialog on it closes through a 40 by 40 square 140 right of and 85 above
  // the panel's middle: the panel shows the close mark there.
  reg.add("media/store/ui/popout.png", 327, 213, "dialogs", [](cairo_t* cr, double w, double h) {
    board(cr, 0, 0, w, h, pal::cream, pal::terracotta, 2.4);
    const double mark = 28;
    cairo_save(cr);
    // roundIcon draws into a box that starts at the origin, so the context is moved to the mark's
    // upper left corner. At 327 by 213 the mark's box is centred on (303.5, 21.5) and starts at
    // (289.5, 7.5). If the dialogs' close square moves, the 140 and 85 here must follow.
    cairo_translate(cr, w / 2 + 140 - mark / 2, h / 2 - 85 - mark / 2);
    roundIcon(cr, mark, mark, pal::tomato, closeCross);
    cairo_restore(cr);
  });
  plateJob(reg, "media/store/ui/buybutton.png", 114, 25, pal::basil, false, "dialogs");
  plateJob(reg, "media/store/ui/cancelbutton.png", 125, 45, pal::tomato, false, "dialogs");
  plateJob(reg, "media/store/ui/facebookbutton.png", 125, 39, rgb(66, 103, 178), false, "dialogs");
  plateJob(reg, "media/store/ui/twitterbutton.png", 125, 39, rgb(80, 170, 230), false, "dialogs");
  reg.add("media/store/ui/fbwindow.png", 332.8, 216.8, "dialogs",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::white, rgb(66, 103, 178), 2.4); });
  reg.add("media/store/ui/tweetwindow.png", 332.8, 216.8, "dialogs",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::white, rgb(80, 170, 230), 2.4); });
  plateJob(reg, "media/store/ui/fbbutton.png", 125, 45, rgb(66, 103, 178), false, "dialogs");
  plateJob(reg, "media/store/ui/tweetbutton.png", 125, 45, rgb(80, 170, 230), false, "dialogs");
  reg.add("media/store/ui/recipe_panel.png", 130, 320, "shop",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::creamDark, pal::wood, 2.4); });
  reg.add("media/store/ui/recipe_window.png", 330, 290, "shop", [](cairo_t* cr, double w, double h) {
    const RoundBox outer{2, 2, w - 4, h - 4, 14};
    // The band has the same measures as the one of frame.png, but outlineBox is called just for
    // the outer box here.
    frameBand(cr, outer, {12, 12, w - 24, h - 24, 8}, pal::wood, 0.25, 0.2);
    outlineBox(cr, outer, 2.4);
  });
  const std::array<std::pair<const char*, Col>, 3> cells = {
      {{"cell_inuse", rgb(90, 190, 60)}, {"cell_owned", pal::gold}, {"cell_locked", pal::steelDark}}};
  for (auto& [name, c] : cells) {
    // The plain copy is there for the lambda: before C++20 a name from a structured binding cannot
    // be captured.
    Col cc = c;
    reg.add(std::string("media/store/ui/") + name + ".png", 33, 33, "shop",
            [cc](cairo_t* cr, double w, double h) {
              cairo_new_path(cr);
              // The ring is inset by 1.5, half of its stroke of 3, so its outer side lies exactly
              // on the picture's edge. Nothing is filled, and whatever the cell is laid over shows
              // through the middle.
              roundRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
              setCol(cr, cc);
              cairo_set_line_width(cr, 3);
              cairo_stroke(cr);
            });
  }
  reg.add("media/store/coin1.png", 76, 50, "dialogs", [](cairo_t* cr, double w, double h) {
    groundShadow(cr, w / 2, h - 6, w * 0.42, 4, 0.25);
    // Five coins stand 12 apart, closer than their width of 22, and every second one is raised by
    // 6. This makes them read as a heap, which the single coin after the loop crowns.
    for (int i = 0; i < 5; ++i) coinShape(cr, 14 + i * 12, h - 15 - (i % 2) * 6, 11, 1.2);
    coinShape(cr, w / 2, 16, 12, 1.2);
  });
  reg.add("media/store/ui/coupon_board.png", 320, 220, "dialogs",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::cream, pal::wood, 2.4); });
  reg.add("media/store/ui/coupon_field.png", 170, 34, "dialogs", [](cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, 6);
    setCol(cr, pal::white);
    cairo_fill_preserve(cr);
    outline(cr, 1.8);
  });
  iconJob(
      reg, "media/store/ui/coupon_check.png", 34, 34, pal::basil,
      [](cairo_t* cr, double x, double y, double r) {
        // The tick is an open path given in fractions of r like the other icons, with the same
        // white stroke of 0.22 r as the close cross.
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.45, y);
        cairo_line_to(cr, x - r * 0.1, y + r * 0.35);
        cairo_line_to(cr, x + r * 0.45, y - r * 0.35);
        outline(cr, r * 0.22, pal::white);
      },
      "dialogs");
  plateJob(reg, "media/store/ui/likebutton.png", 100, 34, rgb(66, 103, 178), false, "dialogs");
  plateJob(reg, "media/store/ui/followbutton.png", 100, 34, rgb(80, 170, 230), false, "dialogs");

  // ---- real-money store and end-of-day offer ----
  reg.add("media/iap/card.png", 140, 200, "store",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::white, pal::skyDark, 2.4); });
  plateJob(reg, "media/iap/buybutton.png", 110, 32, pal::basil, false, "store");
  iconJob(reg, "media/iap/btn_quit.png", 40, 40, pal::tomato, closeCross, "store");
  reg.add("media/iap/family_coin.png", 60, 40, "store", [](cairo_t* cr, double w, double h) {
    buttonPlate(cr, 0, 0, w, h, pal::gold, 1.6);
    // The coin is placed 2 above the middle of the plate. The parcel and the bulb on the other two
    // family plates are also raised a little.
    coinShape(cr, w / 2, h / 2 - 2, 11, 1.2);
  });
  reg.add("media/iap/family_express.png", 60, 40, "store", [](cairo_t* cr, double w, double h) {
    buttonPlate(cr, 0, 0, w, h, pal::basil, 1.6);
    // The parcel and, on the next plate, the bulb use the same colours as express_icon and
    // hint_icon in the shop, so that the player recognises the goods in both places.
    blob(
        cr, [&] { roundRect(cr, w / 2 - 10, h / 2 - 9, 20, 13, 2); }, rgb(236, 206, 150), 1.2, 0);
  });
  reg.add("media/iap/family_hint.png", 60, 40, "store", [](cairo_t* cr, double w, double h) {
    buttonPlate(cr, 0, 0, w, h, pal::skyDark, 1.6);
    blob(
        cr, [&] { ellipse(cr, w / 2, h / 2 - 3, 9, 9); }, rgb(255, 226, 90), 1.2, 0);
  });
  // The painter is passed directly, since its signature already fits. Its title bar and rim are
  // fixed sizes, so a change of height here affects just the cream area below the bar.
  reg.add("media/iap/offer_frame.png", 440, 280, "store", offerFrame);
  plateJob(reg, "media/iap/offer_buy.png", 150, 60, pal::basil, false, "store");

  // ---- daily reward ----
  reg.add("media/daily/window.png", 441, 124, "daily",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::cream, pal::gold, 2.4); });
  auto present = [](bool open, bool big) {
    // Returns a painter for one kind of box, with both flags captured by value. Positions are
    // mostly fractions of the size, which lets the same painter make the 36 by 41 present and the
    // 134 by 94 big box.
    return [open, big](cairo_t* cr, double w, double h) {
      double lw = lineFor(w);
      // The big box swaps the two colours, gold with a red ribbon instead of red with a gold one.
      Col box = big ? pal::gold : pal::tomato, ribbon = big ? pal::tomato : pal::gold;
      groundShadow(cr, w / 2, h - 4, w * 0.45, 4, 0.25);
      blob(
          cr, [&] { roundRect(cr, w * 0.08, h * 0.38, w * 0.84, h * 0.58, 4); }, box, lw);
      cairo_new_path(cr);
      cairo_rectangle(cr, w / 2 - w * 0.07, h * 0.38, w * 0.14, h * 0.58);
      setCol(cr, ribbon);
      cairo_fill(cr);
      if (open) {
        cairo_save(cr);
        // The open lid is turned about a point near the box's upper left, by about 20 degrees
        // anticlockwise, so its right end swings up. The restore afterwards matters because the
        // gems are placed in the upright picture again.
        cairo_translate(cr, w * 0.1, h * 0.3);
        cairo_rotate(cr, -0.35);
        blob(
            cr, [&] { roundRect(cr, -w * 0.06, -h * 0.16, w * 0.9, h * 0.16, 3); }, lighten(box, 0.15), lw,
            0);
        cairo_restore(cr);
        for (int i = 0; i < 3; ++i) gemLight(cr, w * (0.3 + i * 0.2), h * (0.22 + (i % 2) * 0.08), w * 0.05);
      } else {
        // The closed lid reaches from 0.24 h to 0.41 h and overlaps the box, which begins at 0.38
        // h. It also covers the ribbon there, so the ribbon is painted once more across the lid,
        // and then the two loops of the bow.
        blob(
            cr, [&] { roundRect(cr, w * 0.04, h * 0.24, w * 0.92, h * 0.17, 3); }, lighten(box, 0.15), lw, 0);
        cairo_new_path(cr);
        cairo_rectangle(cr, w / 2 - w * 0.07, h * 0.24, w * 0.14, h * 0.17);
        setCol(cr, ribbon);
        cairo_fill(cr);
        for (int side : {-1, 1}) {
          cairo_new_path(cr);
          ellipse(cr, w / 2 + side * w * 0.12, h * 0.16, w * 0.12, h * 0.08);
          setCol(cr, ribbon);
          cairo_fill_preserve(cr);
          outline(cr, lw * 0.8);
        }
      }
    };
  };
  reg.add("media/daily/box_open.png", 75, 84, "daily", present(true, false));
  reg.add("media/daily/box_closed.png", 75, 84, "daily", present(false, false));
  reg.add("media/daily/bigbox_open.png", 134, 94, "daily", present(true, true));
  reg.add("media/daily/bigbox_closed.png", 134, 94, "daily", present(false, true));
  reg.add("media/daily/present.png", 36, 41, "daily", present(false, false));

  // ---- wheel ----
  reg.add("media/wheel/wheel.png", 527.2, 527.2, "wheel",
          [](cairo_t* cr, double w, double h) { wheelFace(cr, w, h); });
  reg.add("media/wheel/peg.png", 14, 14, "wheel", [](cairo_t* cr, double w, double h) {
    blob(
        cr, [&] { ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1); }, pal::gold, 1.2, 0);
    gloss(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 0.7);
  });
  reg.add("media/wheel/needle.png", 70, 40, "wheel", [](cairo_t* cr, double w, double h) {
    blob(
        cr,
        [&] {
          // The needle is a triangle with its tip at the right, halfway down, and its broad end at
          // the left, where the gold stud is set.
          cairo_move_to(cr, 1, 1);
          cairo_line_to(cr, w - 1, h / 2);
          cairo_line_to(cr, 1, h - 1);
          cairo_close_path(cr);
        },
        pal::tomato, 1.8);
    cairo_new_path(cr);
    ellipse(cr, 8, h / 2, 4, 4);
    setCol(cr, pal::gold);
    cairo_fill(cr);
  });
  reg.add("media/wheel/board.png", 160, 110, "wheel",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::cream, pal::gold, 2.4); });
  // The share dialog's gold title sits on a dark blue ribbon across the top of the light face.
  reg.add("media/wheel/share_frame.png", 327, 213, "wheel", [](cairo_t* cr, double w, double h) {
    board(cr, 0, 0, w, h, pal::cream, pal::skyDark, 2.4);
    // f is worked out here from the shorter side and is not taken from board. At 327 by 213 it is
    // 14.9, and the ribbon runs from about 17.3 to 305.2. If the look of the panel's border
    // changes, these sums have to be adjusted to keep the ribbon on the light face.
    const double f = std::max(4.0, std::min(w, h) * 0.07), lw = 2.4;
    const double x = f + lw, rw = w - 2 * f - 2 * lw - f * 0.3, y = 24, rh = 42;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, rw, rh);
    shade(cr, darken(pal::skyDark, 0.35), 0.12, 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rw, y);
    cairo_move_to(cr, x, y + rh);
    cairo_line_to(cr, x + rw, y + rh);
    outline(cr, 1.8, darken(pal::skyDark, 0.5));
    for (int i = 0; i < 2; ++i) {  // a stitched seam along each edge
      cairo_new_path(cr);
      // i picks the edge: the first seam runs 4 below the ribbon's top and the second 4 above its
      // bottom, at 28 and 62.
      cairo_move_to(cr, x + 4, y + 4 + i * (rh - 8));
      cairo_line_to(cr, x + rw - 4, y + 4 + i * (rh - 8));
      const double dash[] = {4, 3};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // The dash pattern stays on the context until it is changed, so it is switched off here and
      // later strokes come out solid.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  });

  // ---- checkbox ----
  struct Cb {
    const char* name;
    bool on, pressed, disabled;
  };
  // The eight rows are the eight combinations of the three flags. File names ending in pressed,
  // selected or focused set the same pressed flag, so the darker box stands for each of those
  // states.
  const Cb boxes[8] = {
      {"btn_check_on", true, false, false},          {"btn_check_on_pressed", true, true, false},
      {"btn_check_on_disable", true, false, true},   {"btn_check_on_disable_focused", true, true, true},
      {"btn_check_off", false, false, false},        {"btn_check_off_selected", false, true, false},
      {"btn_check_off_disable", false, false, true}, {"btn_check_off_disable_focused", false, true, true}};
  // The row is captured by value, so each painter carries its own name and flags and does not
  // refer back to this local table.
  for (const Cb& b : boxes)
    reg.add(std::string("media/checkbox/") + b.name + ".png", 32, 32, "checkbox",
            [b](cairo_t* cr, double w, double h) { checkbox(cr, w, h, b.on, b.pressed, b.disabled); });

  // ---- icons ----
  reg.add("media/icons/icon.png", 72, 72, "icons",
          [](cairo_t* cr, double w, double h) { gameIcon(cr, w, h); });
  // Registered with the same painter and the same size of 72 as icon.png, so a change to gameIcon
  // reaches both.
  reg.add("media/icons/iconHD.png", 72, 72, "icons",
          [](cairo_t* cr, double w, double h) { gameIcon(cr, w, h); });
  // This cross has the same arms as closeCross but a slightly thinner stroke, 0.2 r instead of
  // 0.22 r, and it is kept separate. At 50 by 50, where r is 23, that is 4.6 instead of about 5.1.
  iconJob(
      reg, "media/fullscreenAds/x.png", 50, 50, pal::black,
      [](cairo_t* cr, double x, double y, double r) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.4, y - r * 0.4);
        cairo_line_to(cr, x + r * 0.4, y + r * 0.4);
        cairo_move_to(cr, x + r * 0.4, y - r * 0.4);
        cairo_line_to(cr, x - r * 0.4, y + r * 0.4);
        outline(cr, r * 0.2, pal::white);
      },
      "icons");
}

}  // namespace gen
