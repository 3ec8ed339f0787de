// Toppings, dough, cheese and pizzas. Each topping is drawn once as a piece; its store picture,
// desk box and pizza layer are all made from that piece, and every pizza from its recipe.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "catalog.h"
#include "gen.h"

namespace gen {
namespace {

using Path = std::function<void()>;

// An irregular rounded blob of radius r with n lobes.
void lumpPath(cairo_t* cr, Rng& rng, double r, int n, double jitter) {
  // Points stand at even angles moved by up to 0.2 radians, at distances between r * (1 - jitter)
  // and r * (1 + jitter). With r = 10 and jitter 0.18 that is 8.2 to 11.8. Two random numbers are
  // used per lobe, so changing n changes all that is drawn later from the same generator.
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n + rng.range(-0.2, 0.2);
    double rr = r * (1 - jitter + rng.range(0, 2 * jitter));
    p.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    // Each curve ends halfway to the next point and uses its own point as both controls, so the
    // outline bends towards the points without touching them and has no corners. The path begins
    // halfway between the last point and the first, which is where the last curve ends, so it
    // closes without a seam.
    auto a = p[i], b = p[(i + 1) % n];
    double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
    if (i == 0) {
      auto z = p[n - 1];
      cairo_move_to(cr, (z.first + a.first) / 2, (z.second + a.second) / 2);
    }
    cairo_curve_to(cr, a.first, a.second, a.first, a.second, mx, my);
  }
  cairo_close_path(cr);
}

// Starts a new path, so it cannot be used while a larger outline is being built.
void dot(cairo_t* cr, double x, double y, double r, Col c, double a = 1) {
  cairo_new_path(cr);
  ellipse(cr, x, y, r, r);
  setCol(cr, c, a);
  cairo_fill(cr);
}

void ringPiece(cairo_t* cr, double r1, double r2, Col c, double lw) {
  Path p = [&] {
    ellipse(cr, 0, 0, r1, r1);
    cairo_new_sub_path(cr);
    // The inner circle runs the opposite way to the outer one. Under the winding rule the two
    // cancel in the middle, which leaves a real hole through which the layer below shows.
    cairo_arc_negative(cr, 0, 0, r2, 2 * kPi, 0);
  };
  blob(cr, p, c, lw);
}

// Band along an arc from a0 to a1 (radians), radius r, thickness t.
void arcBand(cairo_t* cr, double r, double t, double a0, double a1) {
  // The outer edge is followed forwards and the inner edge back, giving one closed band. r has to
  // be larger than t / 2, or the inner radius drops to zero or below.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, r + t / 2, a0, a1);
  cairo_arc_negative(cr, 0, 0, r - t / 2, a1, a0);
  cairo_close_path(cr);
}

// The origin is moved here and not put back, so the caller has to save and restore the context
// around the piece.
void capsicum(cairo_t* cr, Rng& rng, double s, double lw, Col c) {
  double r = s * 0.42, t = s * 0.2;
  double a0 = kPi * rng.range(0.95, 1.1), a1 = kPi * rng.range(1.85, 2.05);
  // The band runs roughly from pi to 2 pi, which is the upper half because y points down. Moving
  // it down by 0.18 s brings the arch back to the middle of its spot.
  cairo_translate(cr, 0, s * 0.18);
  blob(
      cr, [&] { arcBand(cr, r, t, a0, a1); }, c, lw);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r - t * 0.28, a0 + 0.15, a1 - 0.15);
  setCol(cr, lighten(c, 0.45));
  cairo_set_line_width(cr, t * 0.22);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r + t * 0.2, a0 + 0.35, a0 + 0.9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, t * 0.18);
  cairo_stroke(cr);
}

void onionRings(cairo_t* cr, Rng& rng, double s, double lw, Col outer, Col inner, int rings, double span) {
  // All the rings start at one random angle, so their cut ends line up and they read as one sliced
  // onion.
  double a0 = rng.range(0, 2 * kPi);
  for (int i = 0; i < rings; ++i) {
    // The radii step down by 0.14 s and the bands are 0.12 s thick, so with two rings the outer
    // band ends at 0.38 s and the inner begins at 0.36 s, leaving a thin gap. A fourth ring would
    // have a radius smaller than half its thickness.
    double r = s * (0.44 - i * 0.14);
    double t = s * 0.12;
    double a1 = a0 + span;
    blob(
        cr, [&] { arcBand(cr, r, t, a0, a1); }, outer, lw * 0.9, i == 0 ? -1 : 0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r - t * 0.18, a0 + 0.1, a1 - 0.1);
    setCol(cr, inner);
    cairo_set_line_width(cr, t * 0.3);
    cairo_stroke(cr);
  }
}

// Shared by the three chicken toppings, which differ in colours and in the two switches: grill
// chooses slanted stripes in place of round patches, and sesame adds seeds on top of either.
void chickenChunk(cairo_t* cr, Rng& rng, double s, double lw, Col c, Col mark, bool sesame, bool grill) {
  // The seed is drawn once, when the lambda is made, and each call starts a new generator from it.
  // The shadow passes, the fill and the clip below therefore get the same lump; using rng inside
  // the lambda would give a different outline on every pass.
  Path p = [&, seed = rng.next()] {
    Rng r2(seed);
    lumpPath(cr, r2, s * 0.42, 7, 0.18);
  };
  blob(cr, p, c, lw);
  cairo_save(cr);
  cairo_new_path(cr);
  p();
  // Marks and seeds are placed without regard to the uneven edge, and the clip cuts off whatever
  // would stick out. It is lifted before the gloss.
  cairo_clip(cr);
  if (grill) {
    for (int i = -1; i <= 1; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, -s * 0.5, i * s * 0.22 - s * 0.2);
      cairo_line_to(cr, s * 0.5, i * s * 0.22 + s * 0.2);
      setCol(cr, mark, 0.8);
      cairo_set_line_width(cr, s * 0.07);
      cairo_stroke(cr);
    }
  } else {
    for (int i = 0; i < 4; ++i)
      dot(cr, rng.range(-s * 0.25, s * 0.25), rng.range(-s * 0.25, s * 0.25), s * rng.range(0.07, 0.13), mark,
          0.7);
  }
  if (sesame)
    for (int i = 0; i < 5; ++i) {
      cairo_save(cr);
      cairo_translate(cr, rng.range(-s * 0.26, s * 0.26), rng.range(-s * 0.24, s * 0.24));
      cairo_rotate(cr, rng.range(0, kPi));
      cairo_new_path(cr);
      ellipse(cr, 0, 0, s * 0.06, s * 0.032);
      setCol(cr, rgb(252, 244, 214));
      cairo_fill(cr);
      cairo_restore(cr);
    }
  cairo_restore(cr);
  gloss(cr, 0, 0, s * 0.4, s * 0.4, 0.35);
}

// Draws around the origin at a size of about s and picks the branch by exact name; a name that
// matches none draws nothing. Many branches fill a blob, paint details over it and then stroke the
// same outline again, because the details cover the inner half of the first line. The caller
// supplies position and rotation and must restore the context afterwards.
void piece(cairo_t* cr, const std::string& t, Rng& rng, double s, double lw) {
  if (t == "ham-champagne") {  // bacon cubes: pink with a pale fat layer
    // The shape is kept as a function because it is needed three more ways after the blob's
    // shadow: as fill, as clip and as the final outline.
    Path p = [&] { roundRect(cr, -s * 0.36, -s * 0.36, s * 0.72, s * 0.72, s * 0.12); };
    blob(cr, p, rgb(236, 122, 132), lw);
    cairo_save(cr);
    cairo_new_path(cr);
    p();
    cairo_clip(cr);
    cairo_new_path(cr);
    // The pale layer starts at -0.4 s, beyond the cube's edge at -0.36 s, and relies on the clip
    // to follow the rounded corners. It ends at -0.16 s.
    cairo_rectangle(cr, -s * 0.4, -s * 0.4, s * 0.8, s * 0.24);
    setCol(cr, rgb(252, 226, 218));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.36, -s * 0.02);
    cairo_curve_to(cr, -s * 0.1, s * 0.08, s * 0.1, -s * 0.08, s * 0.36, s * 0.04);
    setCol(cr, rgb(250, 190, 190));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    p();
    outline(cr, lw);
  } else if (t == "capsicum-green") {
    capsicum(cr, rng, s, lw, rgb(62, 150, 44));
  } else if (t == "capsicum-red") {
    capsicum(cr, rng, s, lw, rgb(222, 38, 28));
  } else if (t == "chicken") {
    chickenChunk(cr, rng, s, lw, rgb(242, 214, 160), rgb(196, 144, 86), false, true);
  } else if (t == "fetacheese") {  // white cubes
    double a = s * 0.3;
    Path top = [&] {
      cairo_move_to(cr, 0, -a * 1.1);
      cairo_line_to(cr, a, -a * 0.55);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, -a, -a * 0.55);
      cairo_close_path(cr);
    };
    Path all = [&] {
      cairo_move_to(cr, 0, -a * 1.1);
      cairo_line_to(cr, a, -a * 0.55);
      cairo_line_to(cr, a, a * 0.6);
      cairo_line_to(cr, 0, a * 1.15);
      cairo_line_to(cr, -a, a * 0.6);
      cairo_line_to(cr, -a, -a * 0.55);
      cairo_close_path(cr);
    };
    // The shadow is called directly, not through blob, because the cube's three faces have flat
    // colours of their own in place of one gradient.
    shadow(cr, all, lw * 1.5);
    cairo_new_path(cr);
    all();
    // The whole silhouette gets the left face's colour. The right face and then the top are
    // painted over it, so the left one needs no path of its own.
    setCol(cr, rgb(226, 224, 212));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, a, -a * 0.55);
    cairo_line_to(cr, a, a * 0.6);
    cairo_line_to(cr, 0, a * 1.15);
    cairo_close_path(cr);
    setCol(cr, rgb(206, 202, 188));
    cairo_fill(cr);
    cairo_new_path(cr);
    top();
    setCol(cr, rgb(255, 254, 248));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i)
      dot(cr, rng.range(-a * 0.8, a * 0.8), rng.range(-a * 0.3, a * 0.8), a * 0.08, rgb(190, 186, 170));
    cairo_new_path(cr);
    all();
    // The three lines start at the corner where the faces meet and run along the shared edges.
    // They join the silhouette in one path, so a single stroke draws them all at the same weight.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, a * 1.15);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -a, -a * 0.55);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, a, -a * 0.55);
    outline(cr, lw * 0.9, rgb(120, 110, 96));
  } else if (t == "groundedbeef") {  // brown crumbles
    for (int i = 0; i < 7; ++i) {
      double a = i * 2 * kPi / 6 + rng.range(-0.3, 0.3);
      // The first crumb sits in the middle and the other six go round it about 60 degrees apart at
      // 0.24 s. Dividing the circle by 6 while looping 7 times is what makes that work.
      double d = i == 0 ? 0 : s * 0.24;
      double x = d * std::cos(a), y = d * std::sin(a);
      double r = s * rng.range(0.13, 0.18);
      Path p = [&, seed = rng.next()] {
        Rng r2(seed);
        // The shift is inside the path function, so every pass of blob places the crumb in the
        // same spot. Restoring drops the shift but keeps the points already added. The dot
        // afterwards needs x and y written out for that reason.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        lumpPath(cr, r2, r, 6, 0.25);
        cairo_restore(cr);
      };
      blob(cr, p, rgb(128, 66, 38), lw * 0.8);
      dot(cr, x - r * 0.3, y - r * 0.3, r * 0.25, rgb(184, 110, 70));
    }
  } else if (t == "ham-slice") {  // pink folded slice with a pale rim
    Path p = [&] {
      cairo_new_sub_path(cr);
      // With y pointing down, 0.9 pi to 2.1 pi goes over the top, giving a little more than a half
      // circle. The curve that follows closes it along the fold.
      cairo_arc(cr, 0, 0, s * 0.46, kPi * 0.9, kPi * 2.1);
      cairo_curve_to(cr, s * 0.3, s * 0.15, -s * 0.3, s * 0.05, -s * 0.45, s * 0.15);
      cairo_close_path(cr);
    };
    blob(cr, p, rgb(246, 176, 186), lw);
    cairo_save(cr);
    cairo_new_path(cr);
    p();
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, s * 0.46, s * 0.46);
    setCol(cr, rgb(253, 226, 226));
    // The rim line is centred on the edge, so the clip removes its outer half and 0.055 s of the
    // 0.11 s remains visible.
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, -s * 0.05, -s * 0.12, s * 0.22, s * 0.14);
    setCol(cr, rgb(236, 150, 162), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    p();
    outline(cr, lw);
    // the folded-over flap
    Path f = [&] {
      cairo_move_to(cr, -s * 0.45, s * 0.15);
      cairo_curve_to(cr, -s * 0.3, s * 0.05, s * 0.3, s * 0.15, s * 0.44, s * 0.05);
      cairo_curve_to(cr, s * 0.2, s * 0.42, -s * 0.25, s * 0.42, -s * 0.45, s * 0.15);
      cairo_close_path(cr);
    };
    // The flap comes after the slice's final outline, because it has to cover the slice's lower
    // edge to look folded over.
    cairo_new_path(cr);
    f();
    shade(cr, rgb(232, 140, 156));
    outline(cr, lw);
  } else if (t == "jalapenos") {  // green rings with seeds
    ringPiece(cr, s * 0.45, s * 0.1, rgb(52, 118, 40), lw);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, s * 0.33, s * 0.33);
    // As in ringPiece, the reversed inner circle keeps the hole open. Its radius of 0.11 s is a
    // little larger than the hole's 0.1 s, so a thin dark edge stays round it.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, s * 0.11, 2 * kPi, 0);
    setCol(cr, rgb(176, 214, 112));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
      // Seeds are 72 degrees apart, give or take 0.2 radians, and lie at 0.21 s, inside the pale
      // flesh that spans 0.11 s to 0.33 s. Rotating by the same angle turns their long side
      // outwards.
      double a = i * 2 * kPi / 5 + rng.range(-0.2, 0.2);
      cairo_save(cr);
      cairo_translate(cr, s * 0.21 * std::cos(a), s * 0.21 * std::sin(a));
      cairo_rotate(cr, a);
      cairo_new_path(cr);
      ellipse(cr, 0, 0, s * 0.07, s * 0.045);
      setCol(cr, rgb(250, 244, 206));
      cairo_fill_preserve(cr);
      outline(cr, lw * 0.5, rgb(150, 150, 90));
      cairo_restore(cr);
    }
    gloss(cr, 0, 0, s * 0.45, s * 0.45, 0.5);
  } else if (t == "mushroom") {  // slice: cap and stem with gills
    Path p = [&] {
      cairo_move_to(cr, -s * 0.46, 0);
      cairo_curve_to(cr, -s * 0.46, -s * 0.52, s * 0.46, -s * 0.52, s * 0.46, 0);
      cairo_curve_to(cr, s * 0.4, s * 0.08, s * 0.22, s * 0.06, s * 0.16, s * 0.08);
      cairo_line_to(cr, s * 0.17, s * 0.42);
      cairo_curve_to(cr, s * 0.1, s * 0.48, -s * 0.1, s * 0.48, -s * 0.17, s * 0.42);
      cairo_line_to(cr, -s * 0.16, s * 0.08);
      cairo_curve_to(cr, -s * 0.22, s * 0.06, -s * 0.4, s * 0.08, -s * 0.46, 0);
      cairo_close_path(cr);
    };
    blob(cr, p, rgb(232, 210, 172), lw);
    // cap skin
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.44, -s * 0.02);
    cairo_curve_to(cr, -s * 0.44, -s * 0.5, s * 0.44, -s * 0.5, s * 0.44, -s * 0.02);
    setCol(cr, rgb(170, 122, 76));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    // gills
    for (int i = -4; i <= 4; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, i * s * 0.03, s * 0.02);
      // The lines fan out from the stem and get shorter towards the sides so that they stay under
      // the curved cap: the middle one reaches -0.22 s and the outermost -0.08 s.
      cairo_line_to(cr, i * s * 0.09, -s * 0.22 + std::abs(i) * s * 0.035);
      setCol(cr, rgb(176, 140, 100));
      // The lower limit keeps the gills visible on tiny pieces; at s = 18 the product would be
      // 0.45.
      cairo_set_line_width(cr, std::max(0.5, s * 0.025));
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    p();
    outline(cr, lw);
  } else if (t == "olive") {  // black rings
    ringPiece(cr, s * 0.4, s * 0.16, rgb(48, 44, 50), lw);
    gloss(cr, 0, 0, s * 0.38, s * 0.38, 0.6);
  } else if (t == "onion-red") {
    // The three onions share one routine and differ in colours and in how far the rings go round:
    // 270 degrees here, 216 for the Spanish and 288 for the white.
    onionRings(cr, rng, s, lw, rgb(150, 48, 112), rgb(244, 214, 234), 2, kPi * 1.5);
  } else if (t == "onion-spanish") {
    onionRings(cr, rng, s, lw, rgb(214, 152, 58), rgb(248, 222, 150), 2, kPi * 1.2);
  } else if (t == "onion-white") {
    onionRings(cr, rng, s, lw, rgb(250, 250, 240), rgb(196, 222, 160), 2, kPi * 1.6);
  } else if (t == "pepperoni") {  // red discs with darker speckles
    blob(
        cr, [&] { ellipse(cr, 0, 0, s * 0.46, s * 0.46); }, rgb(204, 48, 38), lw);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, s * 0.38, s * 0.38);
    setCol(cr, rgb(160, 30, 24), 0.5);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
      // The farthest speckle reaches 0.32 s plus a radius of 0.06 s, which is still inside the
      // disc of 0.46 s, so no clip is needed.
      double a = rng.range(0, 2 * kPi), d = s * rng.range(0.05, 0.32);
      dot(cr, d * std::cos(a), d * std::sin(a), s * rng.range(0.035, 0.06), rgb(120, 20, 16));
    }
    for (int i = 0; i < 3; ++i) {
      double a = rng.range(0, 2 * kPi), d = s * rng.range(0.05, 0.3);
      dot(cr, d * std::cos(a), d * std::sin(a), s * 0.035, rgb(250, 190, 170));
    }
    gloss(cr, 0, 0, s * 0.44, s * 0.44, 0.45);
  } else if (t == "pineapple") {  // yellow wedges
    Path p = [&] {
      cairo_move_to(cr, -s * 0.12, s * 0.4);
      cairo_line_to(cr, -s * 0.38, -s * 0.3);
      cairo_curve_to(cr, -s * 0.15, -s * 0.44, s * 0.15, -s * 0.44, s * 0.38, -s * 0.3);
      cairo_line_to(cr, s * 0.12, s * 0.4);
      cairo_close_path(cr);
    };
    blob(cr, p, rgb(252, 212, 64), lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.36, -s * 0.28);
    cairo_curve_to(cr, -s * 0.15, -s * 0.41, s * 0.15, -s * 0.41, s * 0.36, -s * 0.28);
    setCol(cr, rgb(214, 150, 30));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    for (int i = -2; i <= 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, i * s * 0.025, s * 0.3);
      // The lines are close together at the narrow end and spread towards the rind, at 0.025 s and
      // 0.12 s per step, which follows the wedge's shape.
      cairo_line_to(cr, i * s * 0.12, -s * 0.24);
      setCol(cr, rgb(230, 176, 40), 0.8);
      cairo_set_line_width(cr, std::max(0.5, s * 0.025));
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    p();
    outline(cr, lw);
  } else if (t == "rasherbacon") {  // wavy strip with fat stripes
    // Walks along the upper edge from left to right and returns along the lower edge, so the
    // result is a closed strip of height w round the line off. The 24 steps of pi / 6 make two
    // full waves.
    auto wave = [&](double off, double w) {
      cairo_new_sub_path(cr);
      const int n = 24;
      for (int i = 0; i <= n; ++i) {
        double x = -s * 0.48 + s * 0.96 * i / n, y = off + std::sin(i * kPi / 6) * s * 0.07 - w / 2;
        if (i == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x, y);
      }
      for (int i = n; i >= 0; --i) {
        double x = -s * 0.48 + s * 0.96 * i / n, y = off + std::sin(i * kPi / 6) * s * 0.07 + w / 2;
        cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
    };
    blob(
        cr, [&] { wave(0, s * 0.36); }, rgb(196, 62, 52), lw);
    cairo_new_path(cr);
    // The fat stripes use the same wave with another offset and height, so they stay parallel to
    // the rasher's edges and need no clip.
    wave(-s * 0.07, s * 0.07);
    setCol(cr, rgb(252, 228, 216));
    cairo_fill(cr);
    cairo_new_path(cr);
    wave(s * 0.09, s * 0.05);
    setCol(cr, rgb(250, 210, 196));
    cairo_fill(cr);
    cairo_new_path(cr);
    wave(0, s * 0.36);
    outline(cr, lw);
  } else if (t == "sausage") {  // coins of sausage: brown skin, speckled face
    blob(
        cr, [&] { ellipse(cr, 0, s * 0.04, s * 0.44, s * 0.38); }, rgb(150, 82, 46), lw);
    cairo_new_path(cr);
    // The cut face is smaller than the skin and lies a little higher and to the left, which leaves
    // more skin showing at the lower right and gives the slice thickness.
    ellipse(cr, -s * 0.02, -s * 0.02, s * 0.34, s * 0.28);
    shade(cr, rgb(214, 138, 108), 0.15, 0.1);
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
      double a = rng.range(0, 2 * kPi), d = rng.range(0, 0.24);
      dot(cr, s * d * std::cos(a), s * 0.8 * d * std::sin(a), s * 0.035, rgb(250, 224, 206));
    }
    gloss(cr, 0, s * 0.04, s * 0.44, s * 0.38, 0.4);
  } else if (t == "shrimp") {  // curled orange-pink with segments and a tail
    double r = s * 0.3, th = s * 0.22;
    // The body sweeps 1.6 pi, or 288 degrees, leaving the gap of a curled shrimp. The tail and the
    // segment lines below reuse the same start angle, so they have to change together with it.
    Path body = [&] { arcBand(cr, r, th, kPi * 0.75, kPi * 2.35); };
    blob(cr, body, rgb(248, 136, 96), lw);
    cairo_save(cr);
    cairo_new_path(cr);
    body();
    cairo_clip(cr);
    for (int i = 1; i < 6; ++i) {
      // Five lines divide the sweep into six equal parts. They are drawn a full thickness to both
      // sides of the centre line, twice what is needed, and the clip trims them to the body.
      double a = kPi * 0.75 + i * kPi * 1.6 / 6;
      cairo_new_path(cr);
      cairo_move_to(cr, (r - th) * std::cos(a), (r - th) * std::sin(a));
      cairo_line_to(cr, (r + th) * std::cos(a), (r + th) * std::sin(a));
      setCol(cr, rgb(255, 214, 190));
      cairo_set_line_width(cr, s * 0.04);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    double ta = kPi * 0.75;
    cairo_save(cr);
    cairo_translate(cr, r * std::cos(ta), r * std::sin(ta));
    // The tail is drawn pointing along the local y axis. Turning by the angle less a quarter turn
    // makes that axis point away from the centre of the curl, at the end where the body starts.
    cairo_rotate(cr, ta - kPi / 2);
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 0, 0);
          cairo_line_to(cr, -s * 0.16, s * 0.14);
          cairo_line_to(cr, 0, s * 0.08);
          cairo_line_to(cr, s * 0.16, s * 0.14);
          cairo_close_path(cr);
        },
        rgb(226, 70, 48), lw * 0.8, 0);
    cairo_restore(cr);
    cairo_new_path(cr);
    body();
    outline(cr, lw);
  } else if (t == "spinach") {  // dark green leaf with veins
    Path p = [&] {
      cairo_move_to(cr, -s * 0.48, 0);
      cairo_curve_to(cr, -s * 0.2, -s * 0.38, s * 0.3, -s * 0.34, s * 0.48, 0);
      cairo_curve_to(cr, s * 0.3, s * 0.34, -s * 0.2, s * 0.38, -s * 0.48, 0);
      cairo_close_path(cr);
    };
    blob(cr, p, rgb(48, 126, 48), lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.48, 0);
    cairo_line_to(cr, s * 0.4, 0);
    // The middle rib and all five pairs of veins are gathered in one path and stroked together, so
    // crossings do not show as darker spots.
    for (int i = -2; i <= 2; ++i) {
      double x = i * s * 0.14;
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x + s * 0.1, -s * 0.17);
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x + s * 0.1, s * 0.17);
    }
    setCol(cr, rgb(130, 196, 110));
    cairo_set_line_width(cr, std::max(0.5, s * 0.035));
    cairo_stroke(cr);
  } else if (t == "steak") {  // dark strip with grill marks and a pink heart
    Path p = [&] { roundRect(cr, -s * 0.46, -s * 0.2, s * 0.92, s * 0.4, s * 0.12); };
    blob(cr, p, rgb(122, 58, 36), lw);
    cairo_new_path(cr);
    roundRect(cr, -s * 0.36, -s * 0.08, s * 0.72, s * 0.16, s * 0.06);
    setCol(cr, rgb(214, 110, 98));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    p();
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, i * s * 0.14 - s * 0.1, -s * 0.25);
      // The marks run from -0.25 s to 0.25 s on a strip that reaches 0.2 s either way, so the clip
      // cuts them cleanly at its edges.
      cairo_line_to(cr, i * s * 0.14 + s * 0.1, s * 0.25);
      setCol(cr, rgb(60, 26, 16), 0.8);
      cairo_set_line_width(cr, s * 0.04);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    p();
    outline(cr, lw);
  } else if (t == "tomato") {  // red slice with seed chambers
    blob(
        cr, [&] { ellipse(cr, 0, 0, s * 0.46, s * 0.46); }, rgb(226, 46, 34), lw);
    for (int i = 0; i < 4; ++i) {
      double a = i * kPi / 2 + kPi / 4;
      cairo_save(cr);
      // Turning the context lets the four chambers and their seeds share one set of coordinates.
      // Starting at 45 degrees sets them on the diagonals.
      cairo_rotate(cr, a);
      cairo_new_path(cr);
      ellipse(cr, s * 0.21, 0, s * 0.13, s * 0.1);
      setCol(cr, rgb(252, 120, 90));
      cairo_fill(cr);
      dot(cr, s * 0.18, -s * 0.03, s * 0.03, rgb(250, 226, 150));
      dot(cr, s * 0.25, s * 0.03, s * 0.03, rgb(250, 226, 150));
      cairo_restore(cr);
    }
    dot(cr, 0, 0, s * 0.08, rgb(248, 150, 120));
    cairo_new_path(cr);
    ellipse(cr, 0, 0, s * 0.4, s * 0.4);
    setCol(cr, rgb(190, 30, 22));
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    gloss(cr, 0, 0, s * 0.44, s * 0.44, 0.5);
  } else if (t == "asparagus") {  // green spear with a tip
    Path p = [&] {
      cairo_move_to(cr, -s * 0.48, -s * 0.12);
      cairo_line_to(cr, s * 0.2, -s * 0.1);
      cairo_curve_to(cr, s * 0.36, -s * 0.18, s * 0.5, -s * 0.12, s * 0.5, 0);
      cairo_curve_to(cr, s * 0.5, s * 0.09, s * 0.36, s * 0.18, s * 0.2, s * 0.1);
      cairo_line_to(cr, -s * 0.48, s * 0.12);
      cairo_close_path(cr);
    };
    blob(cr, p, rgb(112, 172, 62), lw);
    cairo_new_path(cr);
    // The tip repeats the spear's rounded end slightly inside it, so the final outline covers the
    // small differences between the two shapes.
    cairo_move_to(cr, s * 0.22, -s * 0.12);
    cairo_curve_to(cr, s * 0.36, -s * 0.18, s * 0.48, -s * 0.12, s * 0.48, 0);
    cairo_curve_to(cr, s * 0.48, s * 0.09, s * 0.36, s * 0.18, s * 0.22, s * 0.12);
    cairo_close_path(cr);
    setCol(cr, rgb(78, 128, 52));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
      double x = -s * 0.3 + i * s * 0.18;
      cairo_new_path(cr);
      cairo_move_to(cr, x, -s * 0.12);
      cairo_line_to(cr, x + s * 0.09, 0);
      setCol(cr, rgb(70, 120, 48));
      cairo_set_line_width(cr, std::max(0.5, s * 0.03));
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    p();
    outline(cr, lw);
  } else if (t == "brocolli") {  // floret on a pale stem
    blob(
        cr,
        [&] {
          cairo_move_to(cr, -s * 0.1, 0);
          cairo_line_to(cr, -s * 0.14, s * 0.44);
          cairo_line_to(cr, s * 0.14, s * 0.44);
          cairo_line_to(cr, s * 0.1, 0);
          cairo_close_path(cr);
        },
        rgb(170, 206, 110), lw);
    // A row holds x, y and radius as fractions of s. Order decides overlap: the side florets come
    // first and the middle and top ones lie over them.
    const double pos[6][3] = {{-0.24, -0.06, 0.17}, {0.24, -0.06, 0.17}, {-0.13, -0.24, 0.18},
                              {0.13, -0.24, 0.18},  {0, -0.08, 0.2},     {0, -0.32, 0.14}};
    for (auto& q : pos) {
      blob(
          cr, [&] { ellipse(cr, q[0] * s, q[1] * s, q[2] * s, q[2] * s); }, rgb(44, 132, 52), lw * 0.8, 0);
      dot(cr, q[0] * s - q[2] * s * 0.3, q[1] * s - q[2] * s * 0.3, q[2] * s * 0.3, rgb(100, 180, 90));
    }
  } else if (t == "chicken-roasted") {
    chickenChunk(cr, rng, s, lw, rgb(212, 146, 70), rgb(140, 76, 30), false, false);
  } else if (t == "chicken-teriyaki") {
    chickenChunk(cr, rng, s, lw, rgb(150, 72, 30), rgb(96, 40, 14), true, false);
  } else if (t == "chilli") {  // red pod with a green stem
    Path p = [&] {
      cairo_move_to(cr, -s * 0.3, -s * 0.12);
      cairo_curve_to(cr, 0, -s * 0.22, s * 0.4, -s * 0.1, s * 0.48, s * 0.2);
      cairo_curve_to(cr, s * 0.3, s * 0.05, 0, s * 0.12, -s * 0.3, s * 0.1);
      cairo_close_path(cr);
    };
    blob(cr, p, rgb(214, 30, 30), lw);
    blob(
        cr, [&] { roundRect(cr, -s * 0.46, -s * 0.1, s * 0.2, s * 0.18, s * 0.05); }, rgb(70, 140, 40), lw,
        0);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.1, -s * 0.12);
    cairo_curve_to(cr, s * 0.1, -s * 0.16, s * 0.3, -s * 0.06, s * 0.38, s * 0.06);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
  } else if (t == "corn") {  // yellow kernels
    const double pos[5][2] = {{-0.2, -0.14}, {0.2, -0.14}, {0, 0.02}, {-0.2, 0.2}, {0.2, 0.2}};
    for (auto& q : pos) {
      // The kernel's function captures q by reference, which works because blob calls it before
      // the loop moves on.
      Path p = [&] { roundRect(cr, q[0] * s - s * 0.15, q[1] * s - s * 0.13, s * 0.3, s * 0.27, s * 0.1); };
      blob(cr, p, rgb(252, 206, 52), lw * 0.8);
      dot(cr, q[0] * s - s * 0.05, q[1] * s - s * 0.05, s * 0.05, rgb(255, 240, 170));
    }
  } else if (t == "squid") {  // one chunky cream ring with a pink rim and purple specks
    // The pink rim drawn next is 0.06 s wide at a radius of 0.43 s, so it spans 0.40 s to 0.46 s
    // and ends exactly at this ring's outer edge. The specks at 0.34 s fall inside the band.
    ringPiece(cr, s * 0.46, s * 0.22, rgb(250, 238, 222), lw);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, s * 0.43, s * 0.43);
    setCol(cr, rgb(214, 150, 180));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
      double a = i * kPi / 3 + rng.range(0, 0.5);
      dot(cr, s * 0.34 * std::cos(a), s * 0.34 * std::sin(a), s * 0.03, rgb(140, 70, 130));
    }
  } else if (t == "tuna") {  // pale flakes with flake lines
    // One stored seed, as in chickenChunk, makes the shadow, the fill and the clip agree on the
    // same uneven flake.
    Path p = [&, seed = rng.next()] {
      Rng r2(seed);
      lumpPath(cr, r2, s * 0.42, 6, 0.22);
    };
    blob(cr, p, rgb(226, 184, 156), lw);
    cairo_save(cr);
    cairo_new_path(cr);
    p();
    cairo_clip(cr);
    for (int i = -2; i <= 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, -s * 0.5, i * s * 0.15);
      cairo_curve_to(cr, -s * 0.2, i * s * 0.15 - s * 0.08, s * 0.2, i * s * 0.15 + s * 0.08, s * 0.5,
                     i * s * 0.15);
      setCol(cr, rgb(176, 124, 100));
      cairo_set_line_width(cr, std::max(0.5, s * 0.03));
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

// Spots for n pieces spread over an ellipse (a sunflower pattern, so any stride subset is spread too).
std::vector<std::pair<double, double>> spots(int n, double rx, double ry, double phase = 0.4) {
  std::vector<std::pair<double, double>> v;
  const double golden = kPi * (3 - std::sqrt(5.0));
  for (int i = 0; i < n; ++i) {
    // The square root gives every spot an equal share of the area; without it they would crowd in
    // the middle. For n = 4 the radii are about 0.35, 0.61, 0.79 and 0.94 of the full size, so no
    // centre reaches the edge.
    double r = std::sqrt((i + 0.5) / n);
    // Each spot turns by about 2.4 radians from the one before, a fraction of the circle that does
    // not repeat, so the spots do not line up in spokes. phase turns the whole pattern.
    double a = i * golden + phase;
    v.push_back({r * rx * std::cos(a), r * ry * std::sin(a)});
  }
  return v;
}

// Pizza geometry in its 150 x 120 box.
constexpr double PX = 75, PY = 60;

// The pan is 72 x 57 in radius and leaves a margin of 3 in the 150 x 120 box. The later layers
// nest inside it: crust 64 x 50, filling 56 x 43. Changing one size means checking the others.
void pan(cairo_t* cr, double lw) {
  groundShadow(cr, PX + 3, PY + 5, 74, 56, 0.3);
  cairo_new_path(cr);
  ellipse(cr, PX, PY, 72, 57);
  shade(cr, rgb(110, 112, 118), 0.3, 0.3);
  outline(cr, lw);
  cairo_new_path(cr);
  ellipse(cr, PX, PY, 66, 52);
  cairo_pattern_t* p = cairo_pattern_create_linear(PX - 60, PY - 50, PX + 60, PY + 50);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.43, 0.46);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.24, 0.25, 0.28);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  gloss(cr, PX, PY, 70, 55, 0.35);
}

// The rim of the crust is what stays visible between the outer ellipse and the smaller one painted
// over it with the inner colour.
void crust(cairo_t* cr, double lw, Col c, Col inner) {
  shadow(
      cr, [&] { ellipse(cr, PX, PY, 64, 50); }, 2.5, 0.35);
  cairo_new_path(cr);
  ellipse(cr, PX, PY, 64, 50);
  shade(cr, c, 0.25, 0.2);
  outline(cr, lw);
  cairo_new_path(cr);
  ellipse(cr, PX, PY, 56, 43);
  setCol(cr, inner);
  cairo_fill(cr);
}

void sauce(cairo_t* cr, Col c) {
  cairo_new_path(cr);
  // Same ellipse as the inner part of the crust, so the sauce covers that colour completely. The
  // path is cleared at the end because shade keeps it.
  ellipse(cr, PX, PY, 56, 43);
  shade(cr, c, 0.1, 0.15);
  cairo_new_path(cr);
}

void meltedCheese(cairo_t* cr, Rng& rng, double lw, bool extra) {
  Path p = [&, seed = rng.next()] {
    Rng r2(seed);
    cairo_save(cr);
    cairo_translate(cr, PX, PY);
    // A round lump is squashed to the proportions of the filling. With a jitter of 0.06 its points
    // lie at most 54.06 out, within the filling's 56, so a thin line of sauce shows round the
    // cheese.
    cairo_scale(cr, 1, 43.0 / 56.0);
    lumpPath(cr, r2, 51, 16, 0.06);
    cairo_restore(cr);
  };
  cairo_new_path(cr);
  p();
  shade(cr, pal::cheese, 0.25, 0.1);
  outline(cr, lw * 0.6, rgb(220, 160, 60));
  // A pizza without toppings gets 14 browned spots and not 7, since nothing else breaks up its
  // surface.
  for (int i = 0; i < (extra ? 14 : 7); ++i) {
    double a = rng.range(0, 2 * kPi), d = rng.range(0.1, 0.85);
    double x = PX + 48 * d * std::cos(a), y = PY + 37 * d * std::sin(a);
    cairo_new_path(cr);
    ellipse(cr, x, y, rng.range(2.5, 5), rng.range(2, 3.5));
    setCol(cr, rgb(222, 160, 70), 0.55);
    cairo_fill(cr);
    dot(cr, x - 1, y - 1, 1.2, rgb(255, 246, 200));
  }
}

// Draws the topping once at each given offset from the pizza's centre, with a free rotation and up
// to 8 percent change in size. Random numbers are used in list order, so adding a spot at the end
// leaves the earlier pieces as they are.
void scatter(cairo_t* cr, const std::string& topping, Rng& rng,
             const std::vector<std::pair<double, double>>& at, double size, double lw) {
  for (auto& s : at) {
    cairo_save(cr);
    cairo_translate(cr, PX + s.first, PY + s.second);
    cairo_rotate(cr, rng.range(0, 2 * kPi));
    piece(cr, topping, rng, size * rng.range(0.92, 1.08), lw);
    cairo_restore(cr);
  }
}

// Builds the pizza from the pan upwards, with one generator used by the cheese and then the
// toppings. The seed comes from the recipe's name, so its full picture and its recipe card show
// the same layout, and any extra random draw in meltedCheese would shift the toppings.
void drawPizza(cairo_t* cr, const Recipe& r, double lw) {
  Rng rng(hashOf("pizza:" + r.imgName));
  pan(cr, lw);
  crust(cr, lw, rgb(222, 156, 66), pal::tomato);
  sauce(cr, rgb(206, 56, 36));
  meltedCheese(cr, rng, lw, r.toppings.empty());
  int n = static_cast<int>(r.toppings.size());
  if (n == 0) return;
  // Fewer pieces per topping as the number of toppings grows keeps the total within bounds: one
  // topping gives 9 pieces, two 12, three 15, four 16, five 20, six 18 and seven 21. The size
  // drops from 22 to 18 for the same reason.
  int per = n == 1 ? 9 : n == 2 ? 6 : n == 3 ? 5 : n <= 5 ? 4 : 3;
  double size = n <= 2 ? 22 : n <= 4 ? 20 : 18;
  auto at = spots(n * per, 45, 34);
  // Deal the spots round the pizza in angle order, so every topping is spread all over it
  // rather than gathered in one arm of the spiral.
  std::stable_sort(at.begin(), at.end(), [](const auto& a, const auto& b) {
    // The angles run from -pi to pi, so with y pointing down the order starts at the left and
    // passes the top, the right and the bottom. The stable sort keeps ties in spiral order, so the
    // result is fixed.
    return std::atan2(a.second / 30, a.first / 40) < std::atan2(b.second / 30, b.first / 40);
  });
  // Draw in rounds so no topping is buried under all the others.
  for (int k = 0; k < per; ++k)
    for (int i = 0; i < n; ++i) {
      // Neighbouring spots go to different toppings. With two toppings and six rounds, the first
      // takes spots 0, 2, 4 up to 10 and the second 1, 3, 5 up to 11, which uses all 12 exactly
      // once.
      auto s = at[k * n + i];
      cairo_save(cr);
      cairo_translate(cr, PX + s.first, PY + s.second);
      // The fixed part of the turn differs by 1.3 radians between neighbours in the deal, so
      // pieces of one kind do not lie parallel even when the random part is small.
      cairo_rotate(cr, rng.range(-0.6, 0.6) + (i + k) * 1.3);
      piece(cr, r.toppings[i], rng, size, lw * 0.7);
      cairo_restore(cr);
    }
}

// Tray of the desk's topping boxes, w x h.
void trayBack(cairo_t* cr, double w, double h, double lw) {
  shadow(
      cr, [&] { roundRect(cr, 1, 2, w - 3, h - 4, 6); }, lw * 1.5);
  cairo_new_path(cr);
  roundRect(cr, 1, 2, w - 3, h - 4, 6);
  shade(cr, pal::woodLight, 0.2, 0.25);
  outline(cr, lw);
  cairo_new_path(cr);
  roundRect(cr, 5, 5, w - 11, h - 13, 4);
  shade(cr, rgb(238, 226, 200), 0.05, 0.2);
  outline(cr, lw * 0.7, pal::woodDark);
}
// Drawn after the contents, so the front board hides their lower ends and they seem to stand
// inside the tray.
void trayFront(cairo_t* cr, double w, double h, double lw) {
  cairo_new_path(cr);
  roundRect(cr, 1, h - 14, w - 3, 12, 4);
  shade(cr, pal::wood, 0.25, 0.2);
  outline(cr, lw);
  cairo_new_path(cr);
  cairo_move_to(cr, 6, h - 9);
  cairo_line_to(cr, w - 8, h - 9);
  setCol(cr, lighten(pal::wood, 0.35), 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Keeps the order that makes a tray look filled: back, contents, front. fill is called once and
// may be an empty lambda for an empty tray. It should restore any transform it changes.
void trayWith(cairo_t* cr, double w, double h, const std::function<void()>& fill) {
  double lw = lineFor(std::max(w, h));
  trayBack(cr, w, h, lw);
  cairo_save(cr);
  cairo_new_path(cr);
  // The contents are cut at h - 6, which lies behind the front board covering h - 14 to h - 2, so
  // the straight cut itself does not show.
  cairo_rectangle(cr, 0, 0, w, h - 6);
  cairo_clip(cr);
  fill();
  cairo_restore(cr);
  trayFront(cr, w, h, lw);
}

void cheeseShreds(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n, double len) {
  for (int i = 0; i < n; ++i) {
    // The square root spreads the shreds evenly over the ellipse and keeps them from piling up at
    // its centre.
    double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.uni());
    double x = cx + rx * d * std::cos(a), y = cy + ry * d * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(0, kPi));
    cairo_new_path(cr);
    // The corner radius is half the height, so a shred is a small rod with round ends, about four
    // times as long as it is thick.
    roundRect(cr, -len / 2, -len * 0.13, len, len * 0.26, len * 0.13);
    Col c = mix(rgb(252, 222, 110), rgb(246, 196, 70), rng.uni());
    setCol(cr, c);
    cairo_fill_preserve(cr);
    outline(cr, std::max(0.4, len * 0.06), rgb(210, 150, 50));
    cairo_restore(cr);
  }
}

void doughBall(cairo_t* cr, double x, double y, double r, double lw) {
  blob(
      cr, [&] { ellipse(cr, x, y, r, r * 0.82); }, rgb(246, 226, 186), lw);
  gloss(cr, x, y, r, r * 0.82, 0.6);
  dot(cr, x + r * 0.3, y + r * 0.2, r * 0.08, rgb(255, 255, 255), 0.8);
}

// A tray holding pieces of topping t at the given spots, each turned a little.
void trayOfPieces(cairo_t* cr, const std::string& t, double w, double h,
                  const std::vector<std::array<double, 2>>& spots, double size, double lw) {
  // The seed depends on the topping alone, so the desk box and the small box of the recipe dialog
  // start from the same random sequence; they differ through their spots and sizes. In this
  // function the parameter spots hides the function of that name.
  Rng rng(hashOf("box:" + t));
  trayWith(cr, w, h, [&] {
    for (const auto& q : spots) {
      cairo_save(cr);
      cairo_translate(cr, q[0], q[1]);
      cairo_rotate(cr, rng.range(-0.8, 0.8));
      piece(cr, t, rng, size, lw);
      cairo_restore(cr);
    }
  });
}

}  // namespace

// Gives other source files a way to reach piece(), which is private to this one because it sits in
// the unnamed namespace.
void drawPiece(cairo_t* cr, const std::string& topping, Rng& rng, double s, double lw) {
  piece(cr, topping, rng, s, lw);
}

// Registers the pictures in groups: three for each topping, then the boxes, cheese and dough, the
// pan states, the pizzas and the recipe cards. Seeds carry a prefix such as "store:" or "layer:",
// so the pictures of one topping are arranged differently yet come out the same on every run.
// Names and recipes are captured by value, so the drawing functions hold their own copies.
void addFood(Registry& reg) {
  const auto& names = toppingNames();
  for (size_t index = 0; index < names.size(); ++index) {
    const std::string& t = names[index];
    // Each topping's layer turns the spot pattern by its own angle, so layers put on the pan
    // one over another fall between each other's pieces instead of hiding them.
    const double layerPhase = 0.4 + static_cast<double>(index) * 2.39996;
    // Store and drag picture: a generous heap, big pieces.
    reg.add("media/store/" + t + ".png", 110, 110, "toppings-store", [t](cairo_t* cr, double, double) {
      Rng rng(hashOf("store:" + t));
      groundShadow(cr, 56, 84, 44, 14, 0.22);
      // Rows are x, y and size, drawn in order, so the later pieces lie over the earlier ones. A
      // fifth, larger piece at (74, 74) follows on top of the heap.
      const double pos[4][3] = {{34, 42, 46}, {76, 40, 46}, {55, 58, 50}, {36, 74, 44}};
      for (auto& q : pos) {
        cairo_save(cr);
        cairo_translate(cr, q[0], q[1]);
        cairo_rotate(cr, rng.range(-0.5, 0.5));
        piece(cr, t, rng, q[2], 2.4);
        cairo_restore(cr);
      }
      cairo_save(cr);
      cairo_translate(cr, 74, 74);
      cairo_rotate(cr, rng.range(-0.4, 0.4));
      piece(cr, t, rng, 52, 2.4);
      cairo_restore(cr);
    });
    reg.add(
        "media/game/ingredients/container/container-" + t + ".png", 65, 53, "toppings-box",
        [t](cairo_t* cr, double w, double h) {
          // The back row comes first and the front pieces last, so nearer ones overlap those
          // behind. The lowest piece is centred at y = 33 and its foot falls behind the front
          // board, which begins at 39.
          trayOfPieces(cr, t, w, h, {{15, 14}, {32, 12}, {50, 14}, {20, 29}, {45, 28}, {33, 33}}, 22, 1.2);
        });
    reg.add("media/game/ingredients/fillets/" + t + ".png", 150, 120, "toppings-layer",
            [t, layerPhase](cairo_t* cr, double, double) {
              Rng rng(hashOf("layer:" + t));
              // Paints the seven pieces and no pan or crust, so the rest of the picture stays
              // transparent.
              scatter(cr, t, rng, spots(7, 44, 34, layerPhase), 18, 1.6);
            });
  }
  reg.add("media/game/ingredients/container/container-empty.png", 65, 53, "toppings-box",
          [](cairo_t* cr, double w, double h) { trayWith(cr, w, h, [] {}); });
  reg.add("media/game/ingredients/container/container-cheese.png", 74, 68, "toppings-box",
          [](cairo_t* cr, double w, double h) {
            Rng rng(hashOf("box:cheese"));
            trayWith(cr, w, h, [&] { cheeseShreds(cr, rng, w / 2, h * 0.42, w * 0.36, h * 0.26, 70, 9); });
          });
  reg.add("media/game/ingredients/container/container-dough.png", 76, 71, "toppings-box",
          [](cairo_t* cr, double w, double h) {
            trayWith(cr, w, h, [&] {
              doughBall(cr, 22, 24, 15, 1.5);
              doughBall(cr, 52, 22, 15, 1.5);
              // The third ball is lower and comes last, so it sits in front of the other two.
              doughBall(cr, 37, 40, 16, 1.5);
            });
          });
  reg.add("media/game/ingredients/container/container-right-overlay.png", 74, 68, "toppings-box",
          [](cairo_t* cr, double w, double h) {
            cairo_new_path(cr);
            roundRect(cr, 2, 2, w - 4, h - 4, 8);
            cairo_set_source_rgba(cr, 1, 0.95, 0.45, 0.35);
            // The fill is mostly transparent so that what lies beneath still shows, and it keeps
            // the path for the stronger border stroked next.
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 0.85, 0.1, 0.95);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
          });
  reg.add("media/store/cheese.png", 110, 110, "toppings-store", [](cairo_t* cr, double, double) {
    Rng rng(hashOf("store:cheese"));
    groundShadow(cr, 56, 82, 44, 14, 0.22);
    // a wedge of cheese with holes and a few shreds
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 14, 70);
          cairo_line_to(cr, 88, 40);
          cairo_line_to(cr, 96, 72);
          cairo_line_to(cr, 20, 88);
          cairo_close_path(cr);
        },
        pal::cheese, 2.4);
    blob(
        cr,
        [&] {
          // The lighter top face shares the edge from (14, 70) to (88, 40) with the side drawn
          // before it, so no gap opens between them.
          cairo_move_to(cr, 14, 70);
          cairo_line_to(cr, 88, 40);
          cairo_line_to(cr, 62, 34);
          cairo_close_path(cr);
        },
        lighten(pal::cheese, 0.35), 2.4, 0);
    for (auto q : {std::array<double, 3>{40, 76, 5}, {66, 66, 6}, {84, 72, 4}, {52, 84, 3}}) {
      cairo_new_path(cr);
      ellipse(cr, q[0], q[1], q[2], q[2] * 0.8);
      setCol(cr, rgb(222, 170, 60));
      cairo_fill(cr);
    }
    cheeseShreds(cr, rng, 60, 92, 30, 6, 10, 12);
  });
  reg.add("media/store/dough.png", 110, 110, "toppings-store", [](cairo_t* cr, double, double) {
    groundShadow(cr, 56, 86, 42, 12, 0.22);
    doughBall(cr, 55, 58, 38, 2.4);
  });
  reg.add("media/game/ingredients/fillets/cheese.png", 150, 120, "toppings-layer",
          [](cairo_t* cr, double, double) {
            Rng rng(hashOf("layer:cheese"));
            // The shreds are centred within 52 x 40, inside the filling's 56 x 43, so their
            // centres stay off the rim of the crust.
            cheeseShreds(cr, rng, PX, PY, 52, 40, 90, 9);
          });
  reg.add("media/game/pizzas/emptypan.png", 150, 120, "pizzas",
          [](cairo_t* cr, double, double) { pan(cr, 2.4); });
  reg.add("media/game/pizzas/noncook.png", 150, 120, "pizzas", [](cairo_t* cr, double, double) {
    Rng rng(hashOf("noncook"));
    pan(cr, 2.4);
    crust(cr, 2.4, rgb(246, 228, 188), rgb(244, 222, 178));
    cairo_new_path(cr);
    // A little smaller than the 56 x 43 of the crust's inner part, so a ring of raw dough stays
    // visible round the sauce.
    ellipse(cr, PX, PY, 52, 40);
    shade(cr, rgb(222, 66, 44), 0.15, 0.1);
    for (int i = 0; i < 14; ++i) {
      double a = rng.range(0, 2 * kPi), d = rng.range(0.9, 1.05);
      // The flour dots lie between 0.9 and 1.05 of a 60 x 47 ellipse, or 54 to 63 across, which
      // puts them on and around the raw rim.
      dot(cr, PX + 60 * d * std::cos(a), PY + 47 * d * std::sin(a), 0.9, rgb(255, 255, 250), 0.8);
    }
  });
  reg.add("media/game/pizzas/burnt.png", 150, 120, "pizzas", [](cairo_t* cr, double, double) {
    Rng rng(hashOf("burnt"));
    pan(cr, 2.4);
    crust(cr, 2.4, rgb(70, 42, 28), rgb(52, 32, 24));
    for (int i = 0; i < 16; ++i) {
      double a = rng.range(0, 2 * kPi), d = rng.range(0, 0.85);
      cairo_new_path(cr);
      ellipse(cr, PX + 50 * d * std::cos(a), PY + 38 * d * std::sin(a), rng.range(3, 8), rng.range(2, 5));
      setCol(cr, rgb(30, 20, 16), 0.8);
      cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {  // cracks
      double a = rng.range(0, 2 * kPi);
      cairo_new_path(cr);
      cairo_move_to(cr, PX + 20 * std::cos(a), PY + 15 * std::sin(a));
      // The outer end is turned 0.2 radians from the inner one, so the cracks slant and do not
      // look like spokes.
      cairo_line_to(cr, PX + 50 * std::cos(a + 0.2), PY + 38 * std::sin(a + 0.2));
      setCol(cr, rgb(140, 60, 30), 0.7);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {  // smoke
      double x = 50 + i * 25, y = 35 - (i % 2) * 8;
      for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        // A column of smoke is three puffs, each 4 further right and 8 higher than the last. They
        // shrink from 9 to 7 to 5 and fade from 0.55 to 0.31, so the smoke thins as it rises.
        ellipse(cr, x + k * 4, y - k * 8, 9 - k * 2, 7 - k * 1.5);
        cairo_set_source_rgba(cr, 0.55, 0.55, 0.56, 0.55 - k * 0.12);
        cairo_fill(cr);
      }
    }
  });
  // A new recipe needs no change here: its entry in recipes() is enough to get both a pizza and a
  // card, as long as its toppings have branches in piece().
  for (const Recipe& r : recipes())
    reg.add("media/game/pizzas/" + r.imgName + ".png", 150, 120, "pizzas",
            [r](cairo_t* cr, double, double) { drawPizza(cr, r, 2.4); });

  // The recipe dialog names a recipe's picture by its toppings joined with "_" ("cheese" for the
  // one without toppings), and each topping's box as "<name>_container.png".
  std::set<std::string> cards;
  for (const Recipe& r : recipes()) {
    std::string joined;
    // The separator goes in front of every name except the first, so the result has no "_" at
    // either end.
    for (const auto& t : r.toppings) joined += (joined.empty() ? "" : "_") + t;
    if (joined.empty()) joined = "cheese";
    // insert reports false for a name seen before, and the recipe is skipped, so one path is not
    // registered twice. The earlier recipe's drawing stays.
    if (!cards.insert(joined).second) continue;
    reg.add("media/game/sushi/" + joined + ".png", 78, 59, "recipe-cards",
            [r](cairo_t* cr, double w, double h) {
              // The pizza is drawn in its own 150 x 120 coordinates and shrunk to the card, by
              // 0.52 across and about 0.49 down. Lines shrink too, so 2.4 ends up near 1.2.
              cairo_scale(cr, w / 150, h / 120);
              drawPizza(cr, r, 2.4);
            });
  }
  for (const auto& t : names)
    reg.add("media/game/ingredients/" + t + "_container.png", 26, 21, "recipe-cards",
            [t](cairo_t* cr, double w, double h) {
              // The desk's box drawn small, with fewer and bigger pieces so that it reads at its size.
              cairo_scale(cr, w / 65, h / 53);
              trayOfPieces(cr, t, 65, 53, {{20, 18}, {44, 16}, {32, 32}}, 30, 2.4);
            });
  reg.add("media/game/ingredients/cheese_container.png", 26, 21, "recipe-cards",
          [](cairo_t* cr, double w, double h) {
            cairo_scale(cr, w / 65, h / 53);
            Rng rng(hashOf("box:cheese"));
            // Uses 40 shreds of length 12 where the desk box has 70 of length 9, because finer
            // ones would blur together at this scale.
            trayWith(cr, 65, 53, [&] { cheeseShreds(cr, rng, 32.5, 22, 23, 14, 40, 12); });
          });
}

}  // namespace gen
