// The shop's items: table accessories, side dishes, eating tables, restaurant backgrounds,
// opening hours and the real-money packs. Each item is drawn once; the shop picture and the
// day's picture of the same item come from the same drawing.
#include <array>

#include "gen.h"

namespace gen {
namespace {

// Six finishes, from the plain starting item to the dearest.
const std::array<Col, 6> kMetal = {rgb(186, 188, 192), rgb(186, 188, 192), rgb(214, 170, 90),
                                   rgb(186, 188, 192), rgb(224, 226, 232), rgb(240, 196, 60)};
// The same n picks the metal and the handle, so n must be 0 to 5; the arrays are not range
// checked. Metals 0, 1 and 3 are the same grey, and those three pieces differ just by handle:
// grey, brown or red.
const std::array<Col, 6> kHandle = {rgb(186, 188, 192), rgb(150, 96, 50), rgb(214, 170, 90),
                                    rgb(206, 52, 40),   rgb(60, 60, 70),  rgb(240, 196, 60)};

// x is the centre line, y the top and h the full length; the width follows as 0.22h, so a caller
// sets the size with h alone. The handle goes down first and the head covers its upper end: the
// head's curve bottoms out at 0.365h, just past the handle's top at 0.36h, so raising either
// number opens a gap between them.
void fork(cairo_t* cr, double x, double y, double h, int n, double lw) {
  double w = h * 0.22;
  blob(
      cr, [&] { roundRect(cr, x - w * 0.17, y + h * 0.36, w * 0.34, h * 0.64, w * 0.17); }, kHandle[n], lw);
  blob(
      cr,
      [&] {
        cairo_move_to(cr, x - w / 2, y);
        cairo_line_to(cr, x - w / 2, y + h * 0.26);
        cairo_curve_to(cr, x - w / 2, y + h * 0.4, x + w / 2, y + h * 0.4, x + w / 2, y + h * 0.26);
        cairo_line_to(cr, x + w / 2, y);
        // The path stands at the top right corner here, so the notches are cut from right to left,
        // at 3/4, 2/4 and 1/4 of the width. Counting upwards would make the outline cross itself.
        // Three notches leave four tines, and closing the path finishes the leftmost one.
        for (int i = 3; i >= 1; --i) {
          double tx = x - w / 2 + w * i / 4;
          cairo_line_to(cr, tx + w * 0.06, y);
          cairo_line_to(cr, tx + w * 0.06, y + h * 0.17);
          cairo_line_to(cr, tx - w * 0.06, y + h * 0.17);
          cairo_line_to(cr, tx - w * 0.06, y);
        }
        cairo_close_path(cr);
      },
      kMetal[n], lw, 0);
}
// Placed like the fork, by centre, top and length. The blade ends at 0.52h and the handle starts
// at 0.5h, so the blade, drawn second, hides the joint. The left edge is straight and the right
// one bulges.
void knife(cairo_t* cr, double x, double y, double h, int n, double lw) {
  double w = h * 0.2;
  blob(
      cr, [&] { roundRect(cr, x - w * 0.22, y + h * 0.5, w * 0.44, h * 0.5, w * 0.2); }, kHandle[n], lw);
  blob(
      cr,
      [&] {
        cairo_move_to(cr, x - w * 0.22, y + h * 0.52);
        cairo_line_to(cr, x - w * 0.22, y + h * 0.05);
        cairo_curve_to(cr, x, y - h * 0.02, x + w * 0.35, y + h * 0.1, x + w * 0.28, y + h * 0.52);
        cairo_close_path(cr);
      },
      kMetal[n], lw, 0);
}
// The bowl is an ellipse from y to y + 0.34h and the handle starts at 0.3h, which leaves an
// overlap of 0.04h for the bowl to cover. The gloss uses the bowl's own centre and radii, so the
// three calls must change together.
void spoon(cairo_t* cr, double x, double y, double h, int n, double lw) {
  double w = h * 0.24;
  blob(
      cr, [&] { roundRect(cr, x - w * 0.15, y + h * 0.3, w * 0.3, h * 0.7, w * 0.15); }, kHandle[n], lw);
  blob(
      cr, [&] { ellipse(cr, x, y + h * 0.17, w / 2, h * 0.17); }, kMetal[n], lw, 0);
  gloss(cr, x, y + h * 0.17, w / 2, h * 0.17, 0.6);
}

// Builds the plate from the outside in: shadow, white body, coloured ring, the extra ornament of
// some finishes, the line around the well, and the gloss over it all. n is a drawing index from 0
// to 5, not the rank in the shop; addShopItems maps one to the other.
void plate(cairo_t* cr, double w, double h, int n) {
  const std::array<Col, 6> rim = {pal::white, rgb(60, 120, 200), pal::tomato,
                                  pal::basil, pal::gold,         rgb(40, 80, 170)};
  double lw = lineFor(w);
  double cx = w / 2, cy = h / 2;
  groundShadow(cr, cx + 3, cy + 5, w / 2 - 2, h / 2 - 3, 0.25);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, w / 2 - lw, h / 2 - lw);
  shade(cr, pal::white, 0.0, 0.1);
  outline(cr, lw);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, w / 2 - lw * 3, h / 2 - lw * 3);
  setCol(cr, rim[n]);
  // Finish 0 is white on white, so it gets a hairline; the others get a band that grows with the
  // plate, 5.7 wide at a height of 95.
  cairo_set_line_width(cr, n == 0 ? 1 : h * 0.06);
  cairo_stroke(cr);
  // Sixteen dots, one every 22.5 degrees. Each axis has its own radius because the plate is seen
  // at a slant: at 180 by 95 the dots lie on an ellipse of 74.8 by 34.2, which follows the rim
  // where a circle would not.
  if (n == 2 || n == 5)
    for (int i = 0; i < 16; ++i) {
      double a = i * kPi / 8;
      cairo_new_path(cr);
      ellipse(cr, cx + (w / 2 - h * 0.16) * std::cos(a), cy + (h / 2 - h * 0.14) * std::sin(a), h * 0.035,
              h * 0.035);
      setCol(cr, rim[n]);
      cairo_fill(cr);
    }
  if (n == 3)
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      // Each leaf is drawn at the origin in a moved and turned frame, so that its long side points
      // outwards. The save and restore pair belongs inside the loop: without it the twelve moves
      // and turns would add up.
      cairo_save(cr);
      cairo_translate(cr, cx + (w / 2 - h * 0.17) * std::cos(a), cy + (h / 2 - h * 0.15) * std::sin(a));
      cairo_rotate(cr, a);
      cairo_new_path(cr);
      ellipse(cr, 0, 0, h * 0.06, h * 0.025);
      setCol(cr, pal::basilDark);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  cairo_new_path(cr);
  ellipse(cr, cx, cy, w * 0.3, h * 0.3);
  setCol(cr, rgb(230, 228, 224));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The golden finish gets a second, darker ring, nearer the edge than the coloured one: 1.5 line
  // widths in from it instead of 3.
  if (n == 4) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, w / 2 - lw * 1.5, h / 2 - lw * 1.5);
    setCol(cr, pal::goldDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  gloss(cr, cx, cy, w / 2 - 4, h / 2 - 4, 0.6);
}

// Two families share one picture size: n 0 and 1 are tumblers, 2 to 5 stand on a stem. The streak
// of light at the end is shared, so its place has to suit both outlines.
void glass(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(h);
  double cx = w / 2;
  // Draws a see-through vessel in three steps: tint the whole shape, paint the drink inside it,
  // then stroke the edge. p has to do nothing but lay the path, because it is called twice.
  auto glassFill = [&](const std::function<void()>& p, Col drink, double level) {
    cairo_new_path(cr);
    p();
    cairo_set_source_rgba(cr, 0.85, 0.93, 0.98, 0.7);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // level is the height of the drink's surface as a share of h, measured from the top, so a
    // smaller value means a fuller glass: 0.35 at a height of 47 puts it at 16.45. The rectangle
    // runs past the bottom and the clip trims it to the glass.
    cairo_rectangle(cr, 0, h * level, w, h);
    setCol(cr, drink, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    // The clip and the fill have used up the path, and cairo_restore does not bring a path back,
    // so it is laid again. The outline comes after the restore because the clip would cut off the
    // outer half of the stroke.
    cairo_new_path(cr);
    p();
    outline(cr, lw);
  };
  groundShadow(cr, cx + 1, h - 3, w * 0.4, 2.5, 0.25);
  if (n <= 1) {  // tumblers: water, juice
    auto p = [&] {
      cairo_move_to(cr, cx - w * 0.36, h * 0.12);
      cairo_line_to(cr, cx + w * 0.36, h * 0.12);
      cairo_line_to(cr, cx + w * 0.28, h * 0.94);
      cairo_line_to(cr, cx - w * 0.28, h * 0.94);
      cairo_close_path(cr);
    };
    glassFill(p, n == 0 ? rgb(170, 214, 240) : rgb(250, 170, 40), 0.35);
  } else {  // stemmed glasses
    const std::array<Col, 4> drink = {rgb(150, 20, 40), rgb(180, 40, 90), rgb(240, 220, 140),
                                      rgb(200, 30, 40)};
    // Stemmed glasses start at n = 2, hence the shift: n = 2 reads entry 0 and n = 5 entry 3.
    Col d = drink[n - 2];
    auto bowl = [&] {
      cairo_move_to(cr, cx - w * 0.38, h * 0.08);
      cairo_line_to(cr, cx + w * 0.38, h * 0.08);
      cairo_curve_to(cr, cx + w * 0.42, h * 0.45, cx + w * 0.2, h * 0.55, cx, h * 0.56);
      cairo_curve_to(cr, cx - w * 0.2, h * 0.55, cx - w * 0.42, h * 0.45, cx - w * 0.38, h * 0.08);
      cairo_close_path(cr);
    };
    Col stem = n == 5 ? pal::gold : rgb(220, 236, 244);
    // The stem runs from 0.55h to 0.88h. The bowl, drawn later, reaches 0.56h and covers its top,
    // and the foot covers its lower end from 0.875h on. The stem's 3.2 width is fixed and does not
    // follow w.
    blob(
        cr, [&] { roundRect(cr, cx - 1.6, h * 0.55, 3.2, h * 0.33, 1.5); }, stem, lw, 0);
    blob(
        cr, [&] { ellipse(cr, cx, h * 0.92, w * 0.3, h * 0.045); }, stem, lw, 0);
    // The golden goblet is filled as a solid shape, so it shows no drink level; the others go
    // through glassFill.
    if (n == 5)
      blob(cr, bowl, pal::gold, lw, 0);
    else
      glassFill(bowl, d, 0.25);
    // Cut lines that draw together towards the stem: the step between them is 0.3w at the top but
    // 0.2w at the bottom, or 10.2 against 6.8 in a glass 34 wide.
    if (n == 4)
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.3 + i * w * 0.3, h * 0.12);
        cairo_line_to(cr, cx - w * 0.2 + i * w * 0.2, h * 0.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.22, h * 0.2);
  cairo_line_to(cr, cx - w * 0.18, h * 0.42);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// n is a drawing index; the shop swaps 2 and 3 through kMat. The patterns use fixed steps in
// picture units, so a larger mat shows more stripes or rings, not bigger ones.
void mat(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(w);
  const std::array<Col, 6> base = {pal::cream,         pal::white, pal::white,
                                   rgb(214, 180, 110), pal::white, rgb(160, 30, 40)};
  shadow(
      cr, [&] { roundRect(cr, 2, 2, w - 4, h - 4, 10); }, 3);
  cairo_new_path(cr);
  roundRect(cr, 2, 2, w - 4, h - 4, 10);
  shade(cr, base[n], 0.1, 0.1);
  cairo_save(cr);
  // Holds the pattern inside the rounded corners, so the loops below can start at 0 and run past
  // the far edge without working out where the mat ends.
  cairo_clip_preserve(cr);
  if (n == 1 || n == 2) {
    Col c = n == 1 ? pal::tomato : rgb(170, 150, 120);  // red gingham, or a linen weave
    // Stripes 10 wide on a step of 20, first down and then across. The colour is half transparent,
    // so the squares where two stripes cross come out denser than the stripes; an opaque colour
    // would lose the weave.
    for (double x = 0; x < w; x += 20) {
      cairo_rectangle(cr, x, 0, 10, h);
      setCol(cr, c, 0.45);
      cairo_fill(cr);
    }
    for (double y = 0; y < h; y += 20) {
      cairo_rectangle(cr, 0, y, w, 10);
      setCol(cr, c, 0.45);
      cairo_fill(cr);
    }
  } else if (n == 3) {
    for (double y = 6; y < h; y += 9) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
      setCol(cr, rgb(170, 130, 70));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  } else if (n == 4) {
    // Rings of radius 5 on a step of 18, which leaves 8 between neighbours. A mat of 260 by 92
    // takes 14 columns and 5 rows.
    for (double x = 14; x < w; x += 18)
      for (double y = 14; y < h; y += 18) {
        cairo_new_path(cr);
        ellipse(cr, x, y, 5, 5);
        setCol(cr, rgb(220, 214, 200));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
      }
  } else if (n == 0) {
    cairo_rectangle(cr, 0, h * 0.15, w, 4);
    // Taking off the band's own thickness of 4 makes it the mirror of the upper one: at a height
    // of 92 both stay 13.8 away from their edge.
    cairo_rectangle(cr, 0, h * 0.85 - 4, w, 4);
    setCol(cr, pal::crust, 0.6);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  outline(cr, lw);
  // The dark red mat has no branch in the chain above. Its ornament is this gold line, set 8 in
  // from the edge and drawn once the clip is gone.
  if (n == 5) {
    cairo_new_path(cr);
    roundRect(cr, 8, 8, w - 16, h - 16, 6);
    setCol(cr, pal::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

// Salt and pepper share body and cap and differ in the number of holes and the colour of the
// contents. The body is straight for an even n and pear-shaped for an odd one, so with kShaker the
// shop's six ranks go straight, straight, pear, straight, pear, pear.
void shaker(cairo_t* cr, double w, double h, int n, bool salt) {
  double lw = lineFor(h);
  const std::array<Col, 6> body = {rgb(220, 236, 244), pal::woodLight,     pal::white,
                                   pal::steel,         rgb(230, 226, 240), pal::gold};
  const std::array<Col, 6> cap = {pal::steel,     pal::woodDark,     pal::tomato,
                                  pal::steelDark, rgb(120, 60, 150), pal::goldDark};
  Col fillC = salt ? pal::white : rgb(70, 60, 56);
  double cx = w / 2;
  groundShadow(cr, cx + 2, h - 5, w * 0.38, 5, 0.25);
  // Adds the silhouette to the current path and paints nothing, so that the shadow and the body
  // come from the same outline. Whoever calls it starts a new path first.
  auto shape = [&] {
    if (n % 2 == 0) {
      roundRect(cr, cx - w * 0.3, h * 0.3, w * 0.6, h * 0.64, w * 0.12);
    } else {
      cairo_move_to(cr, cx - w * 0.22, h * 0.3);
      cairo_curve_to(cr, cx - w * 0.45, h * 0.55, cx - w * 0.4, h * 0.94, cx - w * 0.2, h * 0.94);
      cairo_line_to(cr, cx + w * 0.2, h * 0.94);
      cairo_curve_to(cr, cx + w * 0.4, h * 0.94, cx + w * 0.45, h * 0.55, cx + w * 0.22, h * 0.3);
      cairo_close_path(cr);
    }
  };
  shadow(cr, shape, 2);
  cairo_new_path(cr);
  shape();
  shade(cr, body[n], 0.25, 0.15);
  if (n == 0) {  // glass: the grains show
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, 0, h * 0.5, w, h);
    setCol(cr, fillC, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  outline(cr, lw);
  // The cap's lower edge at 0.32h overlaps the body's top at 0.3h and hides the seam, so it must
  // come after the body. Its dome peaks at 0.125h, just above the holes at 0.16h.
  blob(
      cr,
      [&] {
        cairo_move_to(cr, cx - w * 0.24, h * 0.32);
        cairo_curve_to(cr, cx - w * 0.26, h * 0.06, cx + w * 0.26, h * 0.06, cx + w * 0.24, h * 0.32);
        cairo_close_path(cr);
      },
      cap[n], lw, 0);
  // holes: one for salt, three for pepper, plus a letter-free mark on the body
  int holes = salt ? 1 : 3;
  for (int i = 0; i < holes; ++i) {
    cairo_new_path(cr);
    // Spreads the holes evenly about the centre: one hole gets offset 0, three get -1, 0 and 1
    // steps of 0.1w. Dividing by 2.0 keeps the half steps, so an even number of holes would be
    // centred too.
    ellipse(cr, cx + (i - (holes - 1) / 2.0) * w * 0.1, h * 0.16, w * 0.03, w * 0.03);
    setCol(cr, pal::black);
    cairo_fill(cr);
  }
  // A round badge in the colour of the contents, which tells salt from pepper on the bodies that
  // cannot be seen through.
  cairo_new_path(cr);
  ellipse(cr, cx, h * 0.64, w * 0.12, w * 0.12);
  setCol(cr, fillC);
  cairo_fill_preserve(cr);
  outline(cr, lw * 0.6);
  gloss(cr, cx, h * 0.62, w * 0.3, h * 0.3, 0.5);
}

// Even colours are folded squares and odd ones standing fans. whole forces the square, so it
// changes the picture just for an odd n.
void napkin(cairo_t* cr, double w, double h, int n, bool whole) {
  double lw = lineFor(w);
  const std::array<Col, 6> c = {pal::white,        pal::tomato,       pal::basil,
                                rgb(250, 210, 80), rgb(80, 130, 210), rgb(150, 40, 60)};
  groundShadow(cr, w / 2 + 2, h * 0.8, w * 0.42, h * 0.12, 0.25);
  if (whole || n % 2 == 0) {  // a folded square, corner up
    blob(
        cr,
        [&] {
          cairo_move_to(cr, w * 0.5, h * 0.06);
          cairo_line_to(cr, w * 0.94, h * 0.5);
          cairo_line_to(cr, w * 0.5, h * 0.9);
          cairo_line_to(cr, w * 0.06, h * 0.5);
          cairo_close_path(cr);
        },
        c[n], lw);
    // The crease joins the left and right corners of the square. It is a darker shade of the
    // napkin's own colour, so it suits each of the six.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.06, h * 0.5);
    cairo_line_to(cr, w * 0.94, h * 0.5);
    setCol(cr, darken(c[n], 0.25));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
  } else {  // a fan fold standing up
    // Five wedges share one foot at the bottom centre. Their tops sit at 0.24, 0.18, 0.12, 0.18
    // and 0.24 of h, highest in the middle. Each is 0.2w wide on a step of 0.17w, so neighbours
    // overlap and no gap shows; every second one is darker to part the folds.
    for (int i = 0; i < 5; ++i) {
      double x = w * (0.16 + i * 0.17);
      blob(
          cr,
          [&] {
            cairo_move_to(cr, w / 2, h * 0.9);
            cairo_line_to(cr, x - w * 0.1, h * (0.12 + std::abs(i - 2) * 0.06));
            cairo_line_to(cr, x + w * 0.1, h * (0.12 + std::abs(i - 2) * 0.06));
            cairo_close_path(cr);
          },
          i % 2 ? darken(c[n], 0.1) : c[n], lw, i == 0 ? -1 : 0);
    }
  }
  if (n >= 3) {  // an embroidered edge
    // One gold dot on the centre line at 0.3h, a spot that lies on the square as well as on the
    // fan's middle wedge, so both folds can share it.
    cairo_new_path(cr);
    ellipse(cr, w * 0.5, h * 0.3, w * 0.05, w * 0.05);
    setCol(cr, pal::gold);
    cairo_fill(cr);
  }
}

// n 0 and 1 are stemmed glasses, 2 is a carafe and 3 to 5 are bottles. The open vessels follow the
// same steps as glassFill: tint, clipped drink, then the path laid again for the outline.
void wine(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(h);
  // As the catalogue names them: house red, rosé, white, Chianti, sparkling, vintage reserve.
  const std::array<Col, 6> drink = {rgb(140, 20, 40), rgb(240, 120, 140), rgb(240, 220, 130),
                                    rgb(120, 16, 34), rgb(230, 210, 110), rgb(250, 230, 150)};
  double cx = w / 2;
  groundShadow(cr, cx + 1, h - 3, w * 0.42, 3, 0.25);
  if (n < 3) {  // a glass or carafe
    auto shape = [&] {
      if (n == 2) {
        cairo_move_to(cr, cx - w * 0.14, h * 0.06);
        cairo_line_to(cr, cx + w * 0.14, h * 0.06);
        cairo_line_to(cr, cx + w * 0.14, h * 0.3);
        cairo_curve_to(cr, cx + w * 0.52, h * 0.45, cx + w * 0.5, h * 0.96, cx, h * 0.96);
        cairo_curve_to(cr, cx - w * 0.5, h * 0.96, cx - w * 0.52, h * 0.45, cx - w * 0.14, h * 0.3);
      } else {
        cairo_move_to(cr, cx - w * 0.42, h * 0.06);
        cairo_line_to(cr, cx + w * 0.42, h * 0.06);
        cairo_curve_to(cr, cx + w * 0.46, h * 0.42, cx + w * 0.2, h * 0.54, cx, h * 0.55);
        cairo_curve_to(cr, cx - w * 0.2, h * 0.54, cx - w * 0.46, h * 0.42, cx - w * 0.42, h * 0.06);
      }
      cairo_close_path(cr);
    };
    // The carafe's belly reaches down to 0.96h and stands by itself; the two glasses end at 0.55h
    // and need a stem and a foot, drawn first so that the bowl covers the joint.
    if (n != 2) {
      blob(
          cr, [&] { roundRect(cr, cx - 1.5, h * 0.54, 3, h * 0.36, 1.5); }, rgb(220, 236, 244), lw, 0);
      blob(
          cr, [&] { ellipse(cr, cx, h * 0.92, w * 0.34, h * 0.04); }, rgb(220, 236, 244), lw, 0);
    }
    cairo_new_path(cr);
    shape();
    cairo_set_source_rgba(cr, 0.85, 0.93, 0.98, 0.75);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The surface of the drink, measured from the top: in the carafe at 0.42h, below the neck that
    // ends at 0.3h, and in the glasses at 0.24h.
    cairo_rectangle(cr, 0, h * (n == 2 ? 0.42 : 0.24), w, h);
    setCol(cr, drink[n], 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    shape();
    outline(cr, lw);
  } else {  // bottles
    // The bottle's body is opaque, so the wine is told by the colour of the glass, the label's dot
    // and the capsule. Reserve, n = 5, has gold for the last two.
    Col glassC = n == 3 ? rgb(40, 90, 50) : n == 4 ? rgb(150, 190, 120) : rgb(30, 70, 40);
    blob(
        cr,
        [&] {
          cairo_move_to(cr, cx - w * 0.1, h * 0.04);
          cairo_line_to(cr, cx + w * 0.1, h * 0.04);
          cairo_line_to(cr, cx + w * 0.12, h * 0.3);
          cairo_curve_to(cr, cx + w * 0.34, h * 0.36, cx + w * 0.34, h * 0.4, cx + w * 0.34, h * 0.46);
          cairo_line_to(cr, cx + w * 0.34, h * 0.94);
          cairo_line_to(cr, cx - w * 0.34, h * 0.94);
          cairo_line_to(cr, cx - w * 0.34, h * 0.46);
          cairo_curve_to(cr, cx - w * 0.34, h * 0.4, cx - w * 0.34, h * 0.36, cx - w * 0.12, h * 0.3);
          cairo_close_path(cr);
        },
        glassC, lw);
    blob(
        cr, [&] { roundRect(cr, cx - w * 0.28, h * 0.55, w * 0.56, h * 0.24, 2); }, pal::cream, lw * 0.7, 0);
    cairo_new_path(cr);
    ellipse(cr, cx, h * 0.67, w * 0.1, w * 0.1);
    setCol(cr, n == 5 ? pal::gold : pal::tomato);
    cairo_fill(cr);
    // The capsule is 0.24w wide over a neck of about 0.2w and begins above it, so it wraps the
    // mouth of the bottle. It has to come after the body.
    blob(
        cr, [&] { roundRect(cr, cx - w * 0.12, h * 0.02, w * 0.24, h * 0.1, 1.5); },
        n == 5 ? pal::gold : pal::tomatoDark, lw * 0.7, 0);
    // This streak of light passes over the label's left part, so it is drawn last; before the
    // label it would be broken in two.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.22, h * 0.5);
    cairo_line_to(cr, cx - w * 0.22, h * 0.88);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// The plate under a spaghetti dish. Its centre is at 0.58h, below the middle of the picture, which
// leaves room for food that rises above the rim; spaghetti centres its nest higher, at 0.5h.
void dishPlate(cairo_t* cr, double w, double h, double lw) {
  groundShadow(cr, w / 2 + 2, h * 0.6, w * 0.48, h * 0.36, 0.25);
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.58, w * 0.48, h * 0.36);
  shade(cr, pal::white, 0, 0.12);
  outline(cr, lw);
  cairo_new_path(cr);
  ellipse(cr, w / 2, h * 0.58, w * 0.34, h * 0.24);
  setCol(cr, rgb(226, 224, 220));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void spaghetti(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(w);
  // The generator is local and its seed depends on nothing but the dish and n, so the noodles stay
  // as they are when other items are added, removed or drawn in another order.
  Rng rng(hashOf("spaghetti" + std::to_string(n)));
  dishPlate(cr, w, h, lw);
  // As the catalogue names them: Napoli, carbonara, bolognese, pesto, seafood, lobster.
  const std::array<Col, 6> sauce = {pal::tomato,      rgb(250, 236, 190), pal::tomatoDark,
                                    rgb(90, 160, 60), rgb(230, 110, 60),  rgb(200, 80, 40)};
  double cx = w / 2, cy = h * 0.5;
  // a nest of noodles filling the plate's well
  for (int i = 0; i < 40; ++i) {
    // a is drawn before r, since declarators are evaluated in turn, and the arc's length follows:
    // three numbers for each noodle. One more draw here would move every noodle after it.
    double a = rng.range(0, 2 * kPi), r = rng.range(0.35, 1.0);
    cairo_save(cr);
    cairo_translate(cr, cx + w * 0.03 * std::cos(a), cy + h * 0.03 * std::sin(a));
    cairo_scale(cr, 1, 0.62);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, w * 0.3 * r, a, a + rng.range(1.2, 2.8));
    // The frame is restored before the stroke on purpose. The arc keeps its flattened shape,
    // because its points were placed under the scale, while the pen goes back to being round and
    // the noodle has an even thickness.
    cairo_restore(cr);
    // Every third noodle is the darker one, starting with the first: 14 of the 40, enough to keep
    // the nest from looking like one yellow patch.
    setCol(cr, i % 3 ? rgb(248, 214, 120) : rgb(226, 180, 80));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  ellipse(cr, cx, cy - h * 0.04, w * 0.17, h * 0.15);
  setCol(cr, sauce[n], 0.95);
  cairo_fill(cr);
  if (n == 2)  // the meat of the sauce
    for (int i = 0; i < 3; ++i)
      blob(
          cr,
          [&] {
            // The three balls sit at -0.12w, 0 and 0.12w from the centre; i % 2 lifts the middle
            // one by 0.12h.
            ellipse(cr, cx - w * 0.12 + i * w * 0.12, cy + h * 0.04 - (i % 2) * h * 0.12, h * 0.1, h * 0.1);
          },
          rgb(130, 70, 40), lw * 0.8, 0);
  if (n == 4)  // seafood: a shrimp and a mussel
    blob(
        cr, [&] { ellipse(cr, cx + w * 0.12, cy, w * 0.06, h * 0.08); }, rgb(40, 40, 60), lw * 0.8, 0);
  if (n == 5)  // a lobster claw on the noodles
    blob(
        cr, [&] { ellipse(cr, cx + w * 0.13, cy - h * 0.02, w * 0.07, h * 0.1); }, rgb(220, 60, 40), lw * 0.8,
        0);
  // The green leaf goes on each of the six dishes, after the sauce and any topping, so that
  // nothing hides it.
  cairo_new_path(cr);
  ellipse(cr, cx - w * 0.05, cy - h * 0.1, w * 0.04, h * 0.03);
  setCol(cr, pal::basil);
  cairo_fill(cr);
}

void soup(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(w);
  // As the catalogue names them: tomato, corn, mushroom, minestrone, pumpkin, seafood chowder.
  const std::array<Col, 6> c = {pal::tomato,       rgb(246, 210, 90), rgb(170, 120, 80),
                                rgb(220, 110, 60), rgb(246, 150, 40), rgb(240, 225, 190)};
  // Seeded by dish and number, so each soup keeps its own scatter of garnish whatever else is
  // drawn.
  Rng rng(hashOf("soup" + std::to_string(n)));
  double cx = w / 2;
  groundShadow(cr, cx + 2, h * 0.86, w * 0.42, h * 0.1, 0.3);
  // The bowl's side view is closed by a straight line at 0.38h. The soup's surface is an ellipse
  // centred on that line and as wide as the bowl, so it must follow to turn the flat edge into a
  // round mouth.
  blob(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.04, h * 0.38);
        cairo_curve_to(cr, w * 0.06, h * 0.9, w * 0.94, h * 0.9, w * 0.96, h * 0.38);
        cairo_close_path(cr);
      },
      n == 5 ? rgb(60, 110, 180) : pal::cream, lw);
  cairo_new_path(cr);
  ellipse(cr, cx, h * 0.38, w * 0.46, h * 0.16);
  shade(cr, c[n], 0.2, 0.1);
  outline(cr, lw);
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // No clip is needed for the garnish. Even a piece at both limits, 0.3w and 0.07h, with its own
    // radii added, stays inside the surface of 0.46w by 0.16h: the squares of 0.34/0.46 and
    // 0.095/0.16 add up to about 0.9, less than 1. Wider ranges could put a piece on the rim.
    ellipse(cr, cx + rng.range(-w * 0.3, w * 0.3), h * 0.38 + rng.range(-h * 0.07, h * 0.07), w * 0.04,
            h * 0.025);
    setCol(cr, i % 2 ? pal::basil : lighten(c[n], 0.4));
    cairo_fill(cr);
  }
  // steam
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    // Three wisps, 0.18w apart, that start near the soup's far edge and bend 5 units left and then
    // right. The bend is fixed and does not grow with the bowl.
    cairo_move_to(cr, cx + i * w * 0.18, h * 0.24);
    cairo_curve_to(cr, cx + i * w * 0.18 - 5, h * 0.16, cx + i * w * 0.18 + 5, h * 0.1, cx + i * w * 0.18,
                   h * 0.02);
    cairo_set_source_rgba(cr, 0.6, 0.6, 0.62, 0.6);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

// Eating tables as the day draws them: a counter across the lower half of the screen.
void table(cairo_t* cr, double w, double h, int n) {
  // A clear band along the top: the customers sit behind the counter and their faces show above it.
  const double band = h * 0.055;
  // Moves the origin and does not put it back, so a caller that goes on drawing must wrap this
  // function in cairo_save and cairo_restore, as the small shop picture does. h shrinks by the
  // same band, which keeps the counter's lower edge on the picture's: 215 becomes 203.175.
  cairo_translate(cr, 0, band);
  h -= band;
  double lw = lineFor(w);
  const std::array<Col, 6> top = {pal::woodLight,   pal::white,       rgb(230, 226, 220),
                                  rgb(150, 90, 50), rgb(40, 110, 70), rgb(120, 30, 40)};
  const std::array<Col, 6> front = {pal::wood,        pal::tomato, rgb(120, 130, 140),
                                    rgb(110, 64, 32), pal::cream,  pal::goldDark};
  double topH = h * 0.28;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, topH, w, h - topH);
  shade(cr, front[n], 0.15, 0.25);
  cairo_save(cr);
  // The front's own rectangle becomes the clip, so the patterns below may run past the sides and
  // the bottom. The clip also takes the path away, so each pattern starts with an empty one.
  cairo_clip(cr);
  if (n == 0 || n == 3)
    for (double x = 0; x < w; x += w / 9) {
      cairo_move_to(cr, x, topH);
      cairo_line_to(cr, x, h);
      setCol(cr, darken(front[n], 0.3));
      cairo_set_line_width(cr, lw);
      cairo_stroke(cr);
    }
  if (n == 1)  // a chequered cloth hanging down
    for (double x = 0; x < w; x += 24)
      for (double y = topH; y < h; y += 24)
        if ((static_cast<int>(x / 24) + static_cast<int>((y - topH) / 24)) % 2 == 0) {
          cairo_rectangle(cr, x, y, 24, 24);
          setCol(cr, pal::white);
          cairo_fill(cr);
        }
  if (n == 2)  // marble veins
    for (int i = 0; i < 8; ++i) {
      cairo_move_to(cr, i * w / 8, topH);
      // One curve repeated every w / 8. w is a double, so i * w / 8 keeps its fraction.
      cairo_curve_to(cr, i * w / 8 + 30, topH + 40, i * w / 8 - 20, h - 40, i * w / 8 + 40, h);
      setCol(cr, rgb(80, 90, 100), 0.5);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  if (n == 4)  // tiles
    for (double x = 0; x < w; x += 30)
      for (double y = topH; y < h; y += 30) {
        cairo_rectangle(cr, x + 2, y + 2, 26, 26);
        // y starts at topH, not at a multiple of 30, but the truncated row number still grows by
        // one with each step, 56.9 giving 1 and 86.9 giving 2, so the colours alternate.
        setCol(cr, ((static_cast<int>(x / 30) + static_cast<int>(y / 30)) % 2) ? pal::basil : pal::cream);
        cairo_fill(cr);
      }
  if (n == 5)  // carved panels
    for (double x = 14; x < w - 40; x += w / 6) {
      roundRect(cr, x, topH + 20, w / 6 - 28, h - topH - 40, 8);
      setCol(cr, pal::gold);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  if (n == 3) {  // a brass foot rail along the dark wood
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h - 26);
    cairo_line_to(cr, w, h - 26);
    setCol(cr, pal::goldDark);
    cairo_set_line_width(cr, 9);
    // One path stroked twice: 9 wide in dark gold, then 5 wide in light gold, which leaves a dark
    // edge of 2 on both sides. The first stroke has to preserve the path for the second.
    cairo_stroke_preserve(cr);
    setCol(cr, pal::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  // Ends the clip to the front; the top lies above it and would not show at all otherwise.
  cairo_restore(cr);
  // top surface with a lit edge
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, topH);
  shade(cr, top[n], 0.2, 0.1);
  cairo_new_path(cr);
  // The lip reaches from 8 above the seam to 2 below it, so it hides the line where front and top
  // meet. The outline further down runs along its lower edge.
  cairo_rectangle(cr, 0, topH - 8, w, 10);
  setCol(cr, darken(top[n], 0.25));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 1.5);
  cairo_line_to(cr, w, 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, topH + 2);
  cairo_line_to(cr, w, topH + 2);
  outline(cr, lw);
}

// Restaurant walls, 682 x 384: customers walk in front of the upper half.
void background(cairo_t* cr, double w, double h, int n) {
  // Much of the scene has fixed coordinates, such as the window, lamps and board, so this function
  // has to be called with 682 by 384; for another size the caller scales the context, as the shop
  // picture does.
  double lw = 3;
  Rng rng(hashOf("bg" + std::to_string(n)));
  const std::array<Col, 6> wall = {rgb(238, 214, 170), rgb(200, 224, 196), rgb(206, 150, 100),
                                   rgb(226, 210, 186), rgb(246, 226, 200), rgb(150, 36, 44)};
  cairo_rectangle(cr, 0, 0, w, h);
  shade(cr, wall[n], 0.15, 0.15);
  cairo_new_path(cr);
  if (n == 0) {  // bricks
    for (double y = 0; y < h * 0.7; y += 22)
      for (double x = (static_cast<int>(y / 22) % 2) * -24; x < w; x += 48) {
        roundRect(cr, x + 2, y + 2, 44, 18, 3);
        setCol(cr, mix(pal::terracotta, wall[n], rng.range(0.3, 0.6)));
        cairo_fill(cr);
      }
  } else if (n == 1) {  // green and cream tiles
    // Tiles of 31 in cells of 34 leave joints of 3. The last row may hang below 0.7h, since the
    // floor is painted over it later.
    for (double y = 0; y < h * 0.7; y += 34)
      for (double x = 0; x < w; x += 34) {
        cairo_rectangle(cr, x + 1.5, y + 1.5, 31, 31);
        setCol(cr, ((static_cast<int>(x / 34) + static_cast<int>(y / 34)) % 2) ? pal::basil : pal::cream,
               0.7);
        cairo_fill(cr);
      }
  } else if (n == 2) {  // wood panels
    // The boards run the full height; the floor, drawn later, covers their lower part. Each is 38
    // wide on a step of 40, so 2 units of wall show as a seam.
    for (double x = 0; x < w; x += 40) {
      cairo_rectangle(cr, x, 0, 38, h);
      setCol(cr, mix(pal::woodLight, pal::wood, rng.uni()));
      cairo_fill(cr);
    }
  } else if (n == 3) {  // stone arches
    for (int i = 0; i < 4; ++i) {
      // Arches 120 wide start at 40, 205, 370 and 535, and the last ends at 655, inside the 682.
      // With y pointing down, the arc from kPi to 2 * kPi passes over the top, from the left post
      // to the right one, with its crown at y = 50.
      double x = 40 + i * 165;
      cairo_new_path(cr);
      cairo_move_to(cr, x, h * 0.7);
      cairo_line_to(cr, x, 110);
      cairo_arc(cr, x + 60, 110, 60, kPi, 2 * kPi);
      cairo_line_to(cr, x + 120, h * 0.7);
      cairo_close_path(cr);
      setCol(cr, rgb(120, 90, 70), 0.6);
      cairo_fill_preserve(cr);
      outline(cr, lw);
    }
  } else if (n == 4) {  // striped wallpaper
    for (double x = 0; x < w; x += 30) {
      cairo_rectangle(cr, x, 0, 12, h);
      setCol(cr, rgb(236, 170, 140), 0.5);
      cairo_fill(cr);
    }
  } else {  // velvet with gold trim
    for (double x = 0; x < w; x += 56) {
      cairo_rectangle(cr, x, 0, 3, h * 0.7);
      setCol(cr, pal::gold, 0.7);
      cairo_fill(cr);
    }
  }
  // a window with a view of the sea and hills on the left, a menu board or painting on the right
  cairo_new_path(cr);
  roundRect(cr, 60, 40, 150, 110, 8);
  // The gradient's ends are in picture coordinates and equal the window's top and bottom, 40 and
  // 150; if the window moves, they must move too.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 40, 0, 150);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.93, 0.98);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so it can be released here.
  cairo_pattern_destroy(sky);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Both hills are centred below the window's lower edge at 150, so the clip leaves just their
  // crowns, which reach up to 110 and 115.
  ellipse(cr, 100, 160, 80, 50);
  ellipse(cr, 190, 170, 70, 55);
  setCol(cr, pal::basil);
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, 180, 70, 14, 14);
  setCol(cr, rgb(255, 230, 120));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The clip has used up the window's path, so it is laid again, now with the two bars through its
  // centre at x = 135 and y = 95. The white stroke preserves the path so that the outline can
  // follow the same lines on top of it.
  roundRect(cr, 60, 40, 150, 110, 8);
  cairo_move_to(cr, 135, 40);
  cairo_line_to(cr, 135, 150);
  cairo_move_to(cr, 60, 95);
  cairo_line_to(cr, 210, 95);
  setCol(cr, pal::white);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  outline(cr, lw);
  // awning over the window
  for (int i = 0; i < 7; ++i) {
    cairo_new_path(cr);
    // Seven flaps of 24 reach from 52 to 220 and overhang the window, which spans 60 to 210. The
    // arc from 0 to kPi hangs downwards, from the flap's right side to its left. Even flaps are
    // coloured, so both ends of the awning are.
    cairo_move_to(cr, 52 + i * 24, 28);
    cairo_line_to(cr, 76 + i * 24, 28);
    cairo_line_to(cr, 76 + i * 24, 42);
    cairo_arc(cr, 64 + i * 24, 42, 12, 0, kPi);
    cairo_close_path(cr);
    setCol(cr, i % 2 ? pal::white : (n == 5 ? pal::gold : pal::tomato));
    cairo_fill_preserve(cr);
    outline(cr, 2);
  }
  // picture frame with a pizza, or a chalk board
  board(cr, 470, 36, 150, 110, n % 2 ? rgb(50, 60, 56) : pal::cream, pal::wood, 2.5);
  // Even backgrounds hang a pizza on a cream board, odd ones chalk lines on a dark board. This
  // test has to match the one that picks the board's colour just above.
  if (n % 2 == 0) {
    cairo_new_path(cr);
    ellipse(cr, 545, 92, 38, 28);
    shade(cr, pal::dough);
    outline(cr, 2);
    cairo_new_path(cr);
    ellipse(cr, 545, 92, 30, 21);
    setCol(cr, pal::cheese);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
      cairo_new_path(cr);
      // A step of 1.05 radians is about a sixth of a turn, so six slices go once round. The radii
      // of 20 and 13 follow the flattened pizza and stay on the cheese.
      ellipse(cr, 545 + 20 * std::cos(i * 1.05), 92 + 13 * std::sin(i * 1.05), 5, 4);
      setCol(cr, pal::tomato);
      cairo_fill(cr);
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 492, 62 + i * 18);
      cairo_line_to(cr, 560 + (i % 2) * 30, 62 + i * 18);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  // hanging lamps
  for (double x : {300.0, 400.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 40);
    setCol(cr, pal::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    blob(
        cr,
        [&] {
          cairo_move_to(cr, x - 22, 62);
          cairo_curve_to(cr, x - 20, 36, x + 20, 36, x + 22, 62);
          cairo_close_path(cr);
        },
        n == 5 ? pal::gold : pal::basil, 2.5);
    cairo_new_path(cr);
    ellipse(cr, x, 64, 8, 5);
    setCol(cr, rgb(255, 240, 160));
    cairo_fill(cr);
  }
  // dado rail and floor
  cairo_new_path(cr);
  // The floor comes after the walls because several patterns run down behind it; drawn earlier, it
  // would be covered by boards and stripes. The rail then goes over the joint, from 8 above it to
  // 2 below.
  cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
  shade(cr, n == 5 ? rgb(90, 30, 30) : pal::woodDark, 0.1, 0.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h * 0.7 - 8, w, 10);
  shade(cr, pal::wood, 0.3, 0.1);
  outline(cr, 2);
}

// The clock sits left of the middle to leave room for the plus badge, which is drawn later and
// overlaps the clock's rim.
void operationtime(cairo_t* cr, double w, double h) {
  double lw = lineFor(w);
  double cx = w * 0.45, cy = h * 0.52, r = h * 0.4;
  blob(
      cr, [&] { ellipse(cr, cx, cy, r, r); }, rgb(250, 200, 60), lw);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r * 0.8, r * 0.8);
  setCol(cr, pal::cream);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Both hands start at the centre as separate lines of one path, so one outline call gives them
  // the same weight: one points straight up, the other right and slightly down.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
  outline(cr, lw * 1.2, pal::choco);
  // a green plus: more time
  double px = w * 0.8, py = h * 0.26;
  blob(
      cr, [&] { ellipse(cr, px, py, h * 0.17, h * 0.17); }, pal::basil, lw, 0);
  cairo_new_path(cr);
  // The arms reach 0.09h from the centre, about half the badge's radius of 0.17h, so green stays
  // visible around the white plus.
  cairo_move_to(cr, px - h * 0.09, py);
  cairo_line_to(cr, px + h * 0.09, py);
  cairo_move_to(cr, px, py - h * 0.09);
  cairo_line_to(cr, px, py + h * 0.09);
  outline(cr, lw * 1.6, pal::white);
}

// Stacks a triangle of coins that stands on base: three rows give 1 + 2 + 3 = 6 coins and a height
// of 4r. It draws from the top row down, so the lower coins lie in front. Zero rows draw nothing.
void coinHeap(cairo_t* cr, double cx, double base, int rows, double r, double lw) {
  for (int row = rows - 1; row >= 0; --row) {
    int count = rows - row;
    for (int i = 0; i < count; ++i) {
      // Centres each row on cx. Coins are 1.5r apart, less than their width of 2r, so neighbours
      // overlap; a row of two sits at -0.75r and 0.75r.
      double x = cx + (i - (count - 1) / 2.0) * r * 1.5;
      double y = base - row * r * 1.0 - r;
      coinShape(cr, x, y, r, lw);
    }
  }
}

// Takes the pack's number from 1 to 6, not an index from 0. Sizes 1 and 2 are heaps of n + 1 rows,
// so 3 and 6 coins; 3 and 4 are a sack, 5 and 6 a chest, and the larger of each pair gets an
// extra.
void coinPack(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(h);
  groundShadow(cr, w / 2, h * 0.88, w * 0.42, h * 0.06, 0.3);
  if (n <= 2) {
    coinHeap(cr, w / 2, h * 0.86, n + 1, 18, lw);
  } else if (n <= 4) {  // a sack of coins
    blob(
        cr,
        [&] {
          cairo_move_to(cr, w * 0.38, h * 0.3);
          cairo_curve_to(cr, w * 0.05, h * 0.5, w * 0.1, h * 0.9, w * 0.5, h * 0.9);
          cairo_curve_to(cr, w * 0.9, h * 0.9, w * 0.95, h * 0.5, w * 0.62, h * 0.3);
          cairo_close_path(cr);
        },
        rgb(200, 160, 100), lw);
    blob(
        cr, [&] { roundRect(cr, w * 0.34, h * 0.22, w * 0.32, h * 0.1, 5); }, pal::tomato, lw, 0);
    coinShape(cr, w * 0.5, h * 0.62, 22, lw);
    // Three small coins beside the sack set size 4 apart from 3. At a width of 140 the heap
    // reaches from 91 to 133 and stays inside the picture.
    if (n == 4) coinHeap(cr, w * 0.8, h * 0.9, 2, 12, lw);
  } else {  // a treasure chest, lid thrown back, coins heaped over its rim
    blob(
        cr,
        [&] {
          cairo_move_to(cr, w * 0.12, h * 0.5);
          cairo_line_to(cr, w * 0.18, h * 0.2);
          cairo_curve_to(cr, w * 0.35, h * 0.12, w * 0.65, h * 0.12, w * 0.82, h * 0.2);
          cairo_line_to(cr, w * 0.88, h * 0.5);
          cairo_close_path(cr);
        },
        pal::woodLight, lw);
    // The order gives the chest its depth: lid, dark inside, front, coins, lock. The coins rest at
    // 0.6h, below the front's upper edge at 0.5h, so they must come after the front to spill over
    // it. The lock starts at 0.62h, just under them.
    cairo_new_path(cr);
    roundRect(cr, w * 0.22, h * 0.24, w * 0.56, h * 0.22, 4);
    setCol(cr, pal::woodDark);
    cairo_fill(cr);
    blob(
        cr, [&] { roundRect(cr, w * 0.1, h * 0.5, w * 0.8, h * 0.38, 6); }, pal::wood, lw);
    coinHeap(cr, w / 2, h * 0.6, 3, 13, lw);
    blob(
        cr, [&] { roundRect(cr, w * 0.44, h * 0.62, w * 0.12, h * 0.14, 3); }, pal::gold, lw, 0);
    if (n == 6)
      for (int i = 0; i < 4; ++i) gemLight(cr, w * (0.2 + i * 0.2), h * (0.12 + (i % 2) * 0.08), 8);
  }
}

// Like coinPack, counts sizes from 1. The size shows in the number of bulbs up to 3, from 4 on in
// the burst behind them, and in n - 1 gems along the top.
void hintPack(cairo_t* cr, double w, double h, int n) {
  double lw = lineFor(h);
  groundShadow(cr, w / 2, h * 0.9, w * 0.4, h * 0.05, 0.3);
  if (n >= 4) {  // bigger packs shine: a burst behind the bulbs, wider with each size
    cairo_new_path(cr);
    // At a width of 140 the first size argument goes from 75.6 for pack 4 to 92.4 for pack 6, and
    // the last from 14 to 18, while 0.22w stays the same for all three.
    star(cr, w / 2, h * 0.45, w * (0.3 + 0.06 * n), w * 0.22, 6 + 2 * n);
    setCol(cr, n == 6 ? pal::gold : rgb(255, 236, 160), 0.9);
    cairo_fill_preserve(cr);
    outline(cr, lw * 0.6, pal::goldDark);
  }
  int bulbs = std::min(n, 3);
  // Runs from right to left, so each bulb lies over the one on its right and the leftmost is in
  // front.
  for (int i = bulbs - 1; i >= 0; --i) {
    double cx = w / 2 + (i - (bulbs - 1) / 2.0) * w * 0.26, cy = h * (0.42 + (i % 2) * 0.06);
    // Bulbs shrink as their number grows so that the row fits. With three at a width of 140 the
    // radius is 28 and the centres are 36.4 apart, so the row reaches from 5.6 to 134.4.
    double r = w * (0.26 - bulbs * 0.02);
    blob(
        cr, [&] { roundRect(cr, cx - r * 0.4, cy + r * 0.8, r * 0.8, r * 0.55, 3); }, pal::steel, lw, 0);
    blob(
        cr, [&] { ellipse(cr, cx, cy, r, r); }, rgb(255, 226, 90), lw);
    cairo_new_path(cr);
    // A hook inside the bulb: the arc starts at the left, goes over the top and ends at the lower
    // right, and the line then leads back to the centre below it.
    cairo_arc(cr, cx, cy - r * 0.15, r * 0.36, kPi * 1.1, kPi * 2.3);
    cairo_line_to(cr, cx, cy + r * 0.35);
    outline(cr, lw * 1.4, rgb(200, 130, 20));
    gloss(cr, cx, cy, r, r, 0.7);
  }
  for (int i = 0; i < n - 1; ++i) gemLight(cr, w * (0.15 + 0.14 * i), h * (0.12 + (i % 2) * 0.06), 6);
}

void expressPack(cairo_t* cr, double w, double h) {
  double lw = lineFor(h);
  groundShadow(cr, w / 2, h * 0.88, w * 0.42, h * 0.06, 0.3);
  for (int i = 0; i < 3; ++i)
    blob(
        cr, [&] { roundRect(cr, w * 0.16, h * (0.6 - i * 0.16), w * 0.68, h * 0.14, 3); }, rgb(236, 206, 150),
        lw, i == 0 ? -1 : 0);
  blob(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.62, h * 0.08);
        cairo_line_to(cr, w * 0.4, h * 0.3);
        cairo_line_to(cr, w * 0.55, h * 0.3);
        cairo_line_to(cr, w * 0.42, h * 0.48);
        cairo_line_to(cr, w * 0.7, h * 0.24);
        cairo_line_to(cr, w * 0.56, h * 0.24);
        cairo_close_path(cr);
      },
      pal::gold, lw, 0);
  // Three dashes to the left of the stack. They stop at 0.12w, short of the slabs at 0.16w, so
  // they read as trailing behind it.
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.02, h * (0.5 + i * 0.1));
    cairo_line_to(cr, w * 0.12, h * (0.5 + i * 0.1));
    outline(cr, lw * 1.5, pal::tomato);
  }
}

}  // namespace

// Registers each shop picture with its path, size, group and drawing. File names and packs count
// from 1, while the drawings index their colour arrays from 0; that is why the loop keeps both n
// and i, and mixing them up would read past an array's end at the sixth item.
void addShopItems(Registry& reg) {
  for (int n = 1; n <= 6; ++n) {
    std::string k = std::to_string(n);
    int i = n - 1;
    // The lambdas capture i by value, so each keeps its own number even if it runs after the loop
    // has ended. The positions 8, 17 and 26 are set for this width of 34.
    reg.add("media/store/cutlery" + k + ".png", 34, 47, "accessories", [i](cairo_t* cr, double, double h) {
      fork(cr, 8, 2, h - 4, i, 1.2);
      spoon(cr, 17, 1, h - 3, i, 1.2);
      knife(cr, 26, 2, h - 4, i, 1.2);
    });
    // Single pieces pass the same line width, 1.2, as the set, so they look alike side by side. At
    // this height the widest, the spoon, takes 10.8 of the 12 units.
    reg.add("media/store/fork" + k + ".png", 12, 47, "accessories",
            [i](cairo_t* cr, double w, double h) { fork(cr, w / 2, 1, h - 2, i, 1.2); });
    reg.add("media/store/spoon" + k + ".png", 12, 47, "accessories",
            [i](cairo_t* cr, double w, double h) { spoon(cr, w / 2, 1, h - 2, i, 1.2); });
    reg.add("media/store/knife" + k + ".png", 12, 47, "accessories",
            [i](cairo_t* cr, double w, double h) { knife(cr, w / 2, 1, h - 2, i, 1.2); });
    // Which drawing shows the catalogue's item of each rank, where the two orders differ: the
    // porcelain plate is the blue-on-white one and the golden plate the last; the bamboo mat is the
    // slatted one; the shakers go plain, glass, wooden, ceramic, silver, golden.
    static constexpr std::array<int, 6> kPlate = {0, 1, 2, 3, 5, 4}, kMat = {0, 1, 3, 2, 4, 5},
                                        kShaker = {2, 0, 1, 4, 3, 5};
    // The table is static, so the lambda can use it without a capture and it outlives the loop.
    // Here plate5 shows drawing 5 and plate6 drawing 4.
    reg.add("media/store/plate" + k + ".png", 180, 95, "accessories",
            [i](cairo_t* cr, double w, double h) { plate(cr, w, h, kPlate[i]); });
    reg.add("media/store/glass" + k + ".png", 34, 47, "accessories",
            [i](cairo_t* cr, double w, double h) { glass(cr, w, h, i); });
    reg.add("media/store/mat" + k + ".png", 260, 92, "accessories",
            [i](cairo_t* cr, double w, double h) { mat(cr, w, h, kMat[i]); });
    reg.add("media/store/salt" + k + ".png", 77, 92, "accessories",
            [i](cairo_t* cr, double w, double h) { shaker(cr, w, h, kShaker[i], true); });
    reg.add("media/store/pepper" + k + ".png", 77, 92, "accessories",
            [i](cairo_t* cr, double w, double h) { shaker(cr, w, h, kShaker[i], false); });
    reg.add("media/store/napkin" + k + ".png", 103, 88, "accessories",
            [i](cairo_t* cr, double w, double h) { napkin(cr, w, h, i, false); });
    reg.add("media/store/wine" + k + ".png", 39, 63, "sides",
            [i](cairo_t* cr, double w, double h) { wine(cr, w, h, i); });
    reg.add("media/store/spaghetti" + k + ".png", 66, 40.8, "sides",
            [i](cairo_t* cr, double w, double h) { spaghetti(cr, w, h, i); });
    reg.add("media/store/soup" + k + ".png", 60, 52.8, "sides",
            [i](cairo_t* cr, double w, double h) { soup(cr, w, h, i); });
    reg.add("media/game/cheftables/table" + k + ".png", 682, 215, "tables",
            [i](cairo_t* cr, double w, double h) { table(cr, w, h, i); });
    reg.add("media/store/table" + k + ".png", 90, 74.7, "tables", [i](cairo_t* cr, double w, double h) {
      // the same counter, seen small, with a plate and a glass on it
      cairo_save(cr);
      cairo_translate(cr, 0, h * 0.3);
      // Fits the full 682 by 215 counter into the lower 70 percent of the icon. The two factors
      // differ, about 0.13 across and 0.24 down, so the counter looks taller than in the game.
      // Plate and glass get frames of their own, so they are not stretched.
      cairo_scale(cr, w / 682, h * 0.7 / 215);
      table(cr, 682, 215, i);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, w * 0.2, h * 0.18);
      cairo_scale(cr, 0.22, 0.22);
      plate(cr, 180, 95, 0);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, w * 0.68, h * 0.08);
      cairo_scale(cr, 0.5, 0.5);
      glass(cr, 34, 47, 2);
      cairo_restore(cr);
    });
    reg.add("media/game/backgrounds/bg" + k + ".png", 682, 384, "backgrounds",
            [i](cairo_t* cr, double w, double h) { background(cr, w, h, i); });
    reg.add("media/store/bg" + k + ".png", 95, 78.85, "backgrounds", [i](cairo_t* cr, double w, double h) {
      cairo_new_path(cr);
      roundRect(cr, 1, 1, w - 2, h - 2, 5);
      cairo_save(cr);
      cairo_clip(cr);
      // Scales 1.35 times more than a full fit and then shifts in scene units, so the icon is a
      // close-up: it shows x from 60 to about 565 and y from 10 to about 294, which takes in the
      // window and most of the board.
      cairo_scale(cr, w / 682 * 1.35, h / 384 * 1.35);
      cairo_translate(cr, -60, -10);
      background(cr, 682, 384, i);
      cairo_restore(cr);
      cairo_new_path(cr);
      // The clip used up the first path, so the border is laid again. It is stroked after the
      // restore, free of the clip and of the scale, which would have thinned the line.
      roundRect(cr, 1, 1, w - 2, h - 2, 5);
      outline(cr, 1.8);
    });
    // The packs receive n itself, since coinPack and hintPack test for sizes 1 to 6.
    reg.add("media/iap/item_coin" + k + ".png", 140, 168, "packs",
            [n](cairo_t* cr, double w, double h) { coinPack(cr, w, h, n); });
    reg.add("media/iap/item_hint" + k + ".png", 140, 168, "packs",
            [n](cairo_t* cr, double w, double h) { hintPack(cr, w, h, n); });
  }
  // Items without a series of six are registered outside the loop; inside it, the same path would
  // be added six times. Index 2 gives the colour of napkin3.
  reg.add("media/store/napkin3_store.png", 103, 88, "accessories",
          [](cairo_t* cr, double w, double h) { napkin(cr, w, h, 2, true); });
  reg.add("media/store/operationtime1.png", 87, 73.95, "accessories",
          [](cairo_t* cr, double w, double h) { operationtime(cr, w, h); });
  reg.add("media/iap/item_express.png", 140, 168, "packs",
          [](cairo_t* cr, double w, double h) { expressPack(cr, w, h); });
}

}  // namespace gen
