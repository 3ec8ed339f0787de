// The kitchen desk and the day's top bar: oven, dustbin, side-dish mat, counters, day buttons and
// the express delivery.
#include <array>

#include "gen.h"

namespace gen {
namespace {

// state 0 gives a grey front with a dark window, 1 a dark open mouth, and any other value the
// flames. The brick body comes first, because the mouth and knobs are painted over it.
void oven(cairo_t* cr, double w, double h, int state) {
  double lw = 1.8;
  // body: a steel front
  shadow(
      cr, [&] { roundRect(cr, 1, 1, w - 2, h - 2, 6); }, 2);
  cairo_new_path(cr);
  roundRect(cr, 1, 1, w - 2, h - 2, 6);
  shade(cr, rgb(196, 92, 56), 0.2, 0.25);
  outline(cr, lw);
  // brick lines
  for (double y = 9; y < h - 3; y += 8)
    for (double x = 6 + (static_cast<int>(y) % 16 ? 8 : 0); x < w - 4; x += 16) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 12, y);
      setCol(cr, rgb(150, 64, 40), 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  // mouth
  double mx = 28, my = 6, mw = w - 56, mh = h - 12;
  // The mouth's shape is put on the path here and left unpainted, since each branch starts by
  // filling it in its own way. At 150 x 35 it is 94 x 23 with its corner at (28, 6).
  cairo_new_path(cr);
  roundRect(cr, mx, my, mw, mh, 5);
  if (state == 0) {
    shade(cr, rgb(70, 72, 78), 0.25, 0.2);
    outline(cr, lw);
    cairo_new_path(cr);
    roundRect(cr, mx + 8, my + 5, mw - 16, mh - 10, 3);
    setCol(cr, rgb(36, 30, 30));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundRect(cr, w / 2 - 18, my + 1.5, 36, 3, 1.5);
    setCol(cr, pal::steel);
    cairo_fill(cr);
  } else if (state == 1) {  // door down, dark inside waiting
    setCol(cr, rgb(30, 20, 18));
    // The preserving fill keeps the mouth's path for the outline on the next line; a plain fill
    // would clear it and nothing would be stroked.
    cairo_fill_preserve(cr);
    outline(cr, lw);
    cairo_new_path(cr);
    roundRect(cr, mx - 4, h - 9, mw + 8, 8, 3);
    shade(cr, rgb(80, 82, 88), 0.3, 0.2);
    outline(cr, lw * 0.8);
    cairo_new_path(cr);
    roundRect(cr, mx + 6, my + 10, mw - 12, 3, 1.5);
    setCol(cr, rgb(240, 150, 40), 0.6);
    cairo_fill(cr);
  } else {  // baking: a glowing window with flames
    // The gradient runs from the mouth's top edge to its bottom edge in the same coordinates as
    // the path, so yellow sits at the top and deep orange at the bottom whatever the height.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, my, 0, my + mh);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.85, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.3, 0.05);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so the one from the create call
    // has to be given back here or it leaks.
    cairo_pattern_destroy(p);
    outline(cr, lw);
    for (int i = 0; i < 7; ++i) {
      // Seven flames share the width less 8 at both ends. With a mouth 94 wide starting at 28 they
      // stand at 36, 49 and so on up to 114, which is 13 apart.
      double x = mx + 8 + i * (mw - 16) / 6;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 4, my + mh - 1);
      // Two mirrored curves meet at a point 5 below the mouth's top, which gives the flame its
      // sharp tip; the closing line forms its flat foot.
      cairo_curve_to(cr, x - 4, my + mh - 8, x, my + 8, x, my + 5);
      cairo_curve_to(cr, x, my + 8, x + 4, my + mh - 8, x + 4, my + mh - 1);
      cairo_close_path(cr);
      setCol(cr, rgb(255, 240, 140), 0.85);
      cairo_fill(cr);
    }
  }
  // knobs
  for (double x : {12.0, w - 12}) {
    // The knobs span 6 to 18 from either side, so they stay within the 28 wide strips beside the
    // mouth.
    cairo_new_path(cr);
    ellipse(cr, x, h / 2, 6, 6);
    shade(cr, rgb(70, 72, 78), 0.35, 0.2);
    outline(cr, 1.4);
  }
}

// The body narrows from 6 in from the sides at the top to 12 in at the bottom, and the ribs have
// to follow that slant.
void bin(cairo_t* cr, double w, double h) {
  double lw = 1.8;
  auto body = [&] {
    cairo_move_to(cr, 6, 2);
    cairo_line_to(cr, w - 6, 2);
    cairo_line_to(cr, w - 12, h - 2);
    cairo_line_to(cr, 12, h - 2);
    cairo_close_path(cr);
  };
  blob(cr, body, rgb(92, 150, 100), lw);
  for (int i = 1; i < 5; ++i) {
    double x = 6 + (w - 12) * i / 5.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 8);
    // The rib's top and bottom are the same fraction i / 5 across their own edges, so the ribs
    // lean with the sides. At width 71 the first rib goes from x = 17.8 to x = 21.4.
    cairo_line_to(cr, 12 + (w - 24) * i / 5.0, h - 7);
    setCol(cr, rgb(58, 104, 66));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // The rim goes on last, over the body's top edge. It ends at y = 6.5, just above the ribs, which
  // start at 8.
  cairo_new_path(cr);
  roundRect(cr, 3, 0.5, w - 6, 6, 3);
  shade(cr, rgb(120, 180, 126), 0.3, 0.1);
  outline(cr, lw);
}

// Drawn from back to front: ground shadow, dome, rim, handle, shine. The rim and handle pass a
// shadow offset of 0, so they cast nothing on the dome beneath them.
void lid(cairo_t* cr, double w, double h) {
  double lw = 1.8;
  groundShadow(cr, w / 2 + 1, h - 7, w / 2 - 2, 5, 0.25);
  blob(
      cr,
      [&] {
        cairo_move_to(cr, 3, h - 8);
        cairo_curve_to(cr, 6, 8, w - 6, 8, w - 3, h - 8);
        cairo_close_path(cr);
      },
      rgb(110, 170, 116), lw);
  blob(
      cr, [&] { roundRect(cr, 1, h - 11, w - 2, 7, 3.5); }, rgb(92, 150, 100), lw, 0);
  blob(
      cr, [&] { roundRect(cr, w / 2 - 9, 4, 18, 7, 3.5); }, rgb(80, 130, 88), lw, 0);
  gloss(cr, w / 2, h - 8, w / 2 - 6, h - 16, 0.5);
}

// Asking for a corner radius of h / 2 gives a pill shape. The box is 2 lower than h, so roundRect
// trims the radius to fit: at height 25 it asks for 12.5 and gets 11.5.
void plaque(cairo_t* cr, double w, double h, Col c) {
  double lw = 1.5;
  shadow(
      cr, [&] { roundRect(cr, 1, 1, w - 2, h - 2, h / 2); }, 1.5);
  cairo_new_path(cr);
  roundRect(cr, 1, 1, w - 2, h - 2, h / 2);
  shade(cr, c, 0.3, 0.15);
  outline(cr, lw);
  cairo_new_path(cr);
  roundRect(cr, 4, 3.5, w - 8, h * 0.3, h * 0.15);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

// icon is called once, before this returns, with the face's centre and radius, so it may capture
// locals by reference. It must hold a function, since calling an empty std::function throws.
// Running it between the face and the gloss puts the shine on top of the symbol.
void roundButton(cairo_t* cr, double w, double h, Col c,
                 const std::function<void(double, double, double)>& icon) {
  // The margin leaves room for the line and the lower edge. In a 33 x 32 picture r is 14.5 and the
  // centre's y is 15.5, so the darker disc, 1.2 lower, ends at 31.2.
  double r = std::min(w, h) / 2 - 1.5;
  double cx = w / 2, cy = h / 2 - 0.5;
  shadow(
      cr, [&] { ellipse(cr, cx, cy, r, r); }, 1.5);
  cairo_new_path(cr);
  // This darker disc sits slightly low and is covered by the face except for a thin crescent at
  // the bottom, which reads as the button's thickness.
  ellipse(cr, cx, cy + 1.2, r, r);
  setCol(cr, darken(c, 0.4));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipse(cr, cx, cy, r, r);
  shade(cr, c, 0.3, 0.15);
  outline(cr, 1.4);
  icon(cx, cy, r);
  gloss(cr, cx, cy, r, r, 0.5);
}

// kind 1 is the van and any other value the scooter. Horizontal positions are fixed numbers suited
// to the registered width of 373.6, while lower edges and wheels are measured up from h, so a new
// width would need new coordinates. Parts overlap in drawing order, so moving a blob call changes
// what hides what.
void van(cairo_t* cr, double w, double h, int kind) {
  double lw = 3;
  groundShadow(cr, w / 2, h - 10, w * 0.45, 10, 0.3);
  if (kind == 1) {  // a delivery van with a pizza on the roof
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 20, h - 30);
          cairo_line_to(cr, 20, 50);
          cairo_curve_to(cr, 20, 40, 26, 36, 36, 36);
          cairo_line_to(cr, 240, 36);
          cairo_line_to(cr, 300, 62);
          cairo_curve_to(cr, 340, 70, 356, 80, 356, 100);
          cairo_line_to(cr, 356, h - 30);
          cairo_close_path(cr);
        },
        pal::tomato, lw);
    blob(
        cr, [&] { roundRect(cr, 20, 96, 336, 12, 4); }, pal::white, lw * 0.7, 0);
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 246, 46);
          cairo_line_to(cr, 294, 68);
          cairo_line_to(cr, 294, 92);
          cairo_line_to(cr, 246, 92);
          cairo_close_path(cr);
        },
        pal::sky, lw * 0.8, 0);
    // driver
    blob(
        cr, [&] { ellipse(cr, 268, 74, 11, 12); }, rgb(241, 192, 150), 2, 0);
    blob(
        cr, [&] { roundRect(cr, 256, 60, 24, 8, 3); }, pal::tomatoDark, 2, 0);
    // pizza box on the roof and a big pizza sign on the side
    blob(
        cr, [&] { roundRect(cr, 70, 20, 120, 16, 3); }, rgb(220, 190, 140), lw * 0.7, 0);
    cairo_new_path(cr);
    ellipse(cr, 130, 68, 34, 24);
    shade(cr, pal::dough);
    outline(cr, lw * 0.7);
    cairo_new_path(cr);
    ellipse(cr, 130, 68, 27, 18);
    setCol(cr, pal::cheese);
    cairo_fill(cr);
    // The first entry spells out its type, which fixes the element type of the whole list and lets
    // the rest be bare pairs.
    for (auto q : {std::array<double, 2>{120, 62}, {140, 64}, {128, 74}, {144, 76}, {114, 74}}) {
      cairo_new_path(cr);
      ellipse(cr, q[0], q[1], 4.5, 4);
      setCol(cr, pal::tomatoDark);
      cairo_fill(cr);
    }
  } else {  // a scooter with a rider carrying a pizza box
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 90, h - 34);
          cairo_curve_to(cr, 110, 80, 200, 84, 240, 96);
          cairo_line_to(cr, 300, 60);
          cairo_line_to(cr, 312, 66);
          cairo_line_to(cr, 280, h - 34);
          cairo_close_path(cr);
        },
        pal::basil, lw);
    blob(
        cr, [&] { roundRect(cr, 60, 50, 80, 50, 6); }, pal::tomato, lw);
    blob(
        cr, [&] { roundRect(cr, 66, 56, 68, 10, 3); }, pal::white, lw * 0.6, 0);
    // rider
    blob(
        cr, [&] { roundRect(cr, 190, 44, 40, 48, 12); }, pal::tomato, lw);
    blob(
        cr, [&] { ellipse(cr, 212, 30, 16, 17); }, rgb(241, 192, 150), lw, 0);
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 195, 28);
          cairo_curve_to(cr, 194, 6, 230, 6, 229, 28);
          cairo_close_path(cr);
        },
        pal::white, lw, 0);
    cairo_new_path(cr);
    ellipse(cr, 218, 30, 2.2, 2.6);
    setCol(cr, pal::black);
    cairo_fill(cr);
  }
  // The wheels come after the body so that they cover its lower edge. Both arms of the choice have
  // to be the same array type for the conditional to compile.
  for (double x : kind == 1 ? std::array<double, 2>{80, 300} : std::array<double, 2>{110, 280}) {
    blob(
        cr, [&] { ellipse(cr, x, h - 28, 24, 24); }, rgb(50, 48, 52), lw, 0);
    cairo_new_path(cr);
    ellipse(cr, x, h - 28, 10, 10);
    shade(cr, pal::steel);
    outline(cr, 2);
  }
  // speed lines
  for (int i = 0; i < 3; ++i) {
    // The round caps add half the line width at both ends, so a line from 2 to 14 covers 0 to 16
    // and stays inside the picture and clear of the van's tail at 20.
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 60 + i * 22);
    cairo_line_to(cr, 14, 60 + i * 22);
    setCol(cr, pal::white, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace

// Hands the registry a path, a size, a label and a drawing function for each picture. The loop
// variables are captured by value, because a reference to them would be dead once the loop has
// ended.
void addDesk(Registry& reg) {
  // A name's position is the state number passed to oven(), so the names cannot be reordered
  // without changing that function's branches.
  const char* states[3] = {"ovenclosed", "ovenopen", "ovencooking"};
  for (int i = 0; i < 3; ++i)
    reg.add(std::string("media/game/cheftables/") + states[i] + ".png", 150, 35, "desk",
            [i](cairo_t* cr, double w, double h) { oven(cr, w, h, i); });
  reg.add("media/game/ingredients/dustbin.png", 71, 46, "desk",
          [](cairo_t* cr, double w, double h) { bin(cr, w, h); });
  reg.add("media/game/ingredients/dustbin_lid.png", 66, 37, "desk",
          [](cairo_t* cr, double w, double h) { lid(cr, w, h); });
  reg.add("media/game/cheftables/sidemat.png", 50, 139, "desk", [](cairo_t* cr, double w, double h) {
    shadow(
        cr, [&] { roundRect(cr, 2, 2, w - 4, h - 4, 8); }, 2);
    cairo_new_path(cr);
    roundRect(cr, 2, 2, w - 4, h - 4, 8);
    shade(cr, rgb(236, 226, 200), 0.1, 0.1);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (double y = 2; y < h; y += 10)
      for (double x = 2 + (static_cast<int>(y / 10) % 2) * 10; x < w; x += 20) {
        cairo_rectangle(cr, x, y, 10, 10);
        setCol(cr, pal::tomato, 0.55);
        cairo_fill(cr);
      }
    cairo_restore(cr);
    outline(cr, 1.8);
  });
  reg.add("media/game/ui/bank.png", 80, 25, "topbar", [](cairo_t* cr, double w, double h) {
    plaque(cr, w, h, pal::cream);
    // The coin covers x from 2.5 to 19.5 and leaves the rest of the 80 wide plaque bare.
    coinShape(cr, 11, h / 2, 8.5, 1.2);
  });
  reg.add("media/game/ui/day.png", 80, 25, "topbar", [](cairo_t* cr, double w, double h) {
    plaque(cr, w, h, pal::cream);
    // The white sheet is drawn whole and the red strip is laid over its top 5 units, so the two
    // share their upper corners and need no matching edge.
    blob(
        cr, [&] { roundRect(cr, 4, 5, 14, 15, 2); }, pal::white, 1.2, 0);
    blob(
        cr, [&] { roundRect(cr, 4, 5, 14, 5, 2); }, pal::tomato, 1.2, 0);
  });
  reg.add("media/game/ui/time.png", 36, 36, "topbar", [](cairo_t* cr, double w, double h) {
    // A thin rim, so that the face is as wide as the pie that fills it (radius 12.5 x 1.3).
    blob(
        cr, [&] { ellipse(cr, w / 2, h / 2, 17.4, 17.4); }, rgb(250, 200, 60), 1.2, 0.8);
    cairo_new_path(cr);
    ellipse(cr, w / 2, h / 2, 16.25, 16.25);
    setCol(cr, pal::cream);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
      // The marks are 30 degrees apart. The plate drawn after them covers the ones at 3 and 9
      // o'clock (x from 32 to 33.5 on the right), while those at 12 and 6 lie above and below it.
      double a = i * kPi / 6;
      cairo_new_path(cr);
      cairo_move_to(cr, w / 2 + 14 * std::cos(a), h / 2 + 14 * std::sin(a));
      cairo_line_to(cr, w / 2 + 15.5 * std::cos(a), h / 2 + 15.5 * std::sin(a));
      setCol(cr, pal::choco);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
    // The plate the yellow label stands on, across the face (32 x 24, its middle 1 above the
    // picture's), in a red that the pie's brown still shows against as it passes over.
    cairo_new_path(cr);
    roundRect(cr, w / 2 - 16, 5, 32, 24, 3);
    cairo_set_source_rgba(cr, 150 / 255.0, 30 / 255.0, 24 / 255.0, 0.92);
    cairo_fill_preserve(cr);
    outline(cr, 0.8, pal::choco);
    blob(
        cr, [&] { roundRect(cr, w / 2 - 4, 0.2, 8, 2.6, 1.3); }, pal::tomato, 0.8, 0);
  });
  // Luminance masks of the clock's pie: white shows, black hides.
  reg.add("media/game/ui/time_mask.png", 32, 32, "topbar", [](cairo_t* cr, double w, double h) {
    // Painting the whole surface black first makes every pixel opaque, so the area outside the
    // disc has a definite dark brightness and is not just empty.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_new_path(cr);
    ellipse(cr, w / 2, h / 2, 12.5, 12.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  });
  reg.add("media/game/ui/time_mask_half.png", 32, 32, "topbar", [](cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_new_path(cr);
    // Starting at the centre makes a closed half disc. Angles grow clockwise here because y points
    // down, so the arc goes from the top through the right to the bottom and the right half shows.
    cairo_move_to(cr, w / 2, h / 2);
    cairo_arc(cr, w / 2, h / 2, 12.5, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  });
  reg.add("media/game/ui/missionbar.png", 130, 24, "topbar", [](cairo_t* cr, double w, double h) {
    // The gold band is what lies between these boxes: 3.5 wide at the sides and 2.5 at the top and
    // bottom. The inside is left unpainted. Both outlines are drawn afterwards over the band's
    // edges.
    const RoundBox outer{1.5, 1.5, w - 3, h - 3, 8}, inner{5, 4, w - 10, h - 8, 5};
    frameBand(cr, outer, inner, pal::gold, 0.35, 0.2);
    outlineBox(cr, outer, 1.5);
    outlineBox(cr, inner, 1.0, pal::goldDark);
  });
  reg.add("media/game/ui/express.png", 33, 32, "topbar", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, pal::basil, [&](double cx, double cy, double) {
      // a pizza box with speed lines
      blob(
          cr, [&] { roundRect(cr, cx - 6, cy - 5, 13, 10, 1.5); }, rgb(236, 206, 150), 1.1, 0);
      for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        // The dashes end at cx - 8 and the box begins at cx - 6, so a small gap keeps them apart
        // at this size.
        cairo_move_to(cr, cx - 12, cy + i * 3.5);
        cairo_line_to(cr, cx - 8, cy + i * 3.5);
        setCol(cr, pal::white);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
      }
    });
  });
  reg.add("media/game/ui/store.png", 33.3, 34.2, "topbar", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, pal::gold, [&](double cx, double cy, double) {
      // a shop front with a striped awning
      blob(
          cr, [&] { roundRect(cr, cx - 8, cy - 2, 16, 10, 1); }, pal::cream, 1.1, 0);
      for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10 + i * 5, cy - 8);
        cairo_line_to(cr, cx - 5 + i * 5, cy - 8);
        cairo_line_to(cr, cx - 5 + i * 5, cy - 2);
        // The arc begins where the last line ended, at the stripe's lower right corner, and runs
        // through the bottom to the lower left one. Its radius of 2.5 is half the stripe's width
        // of 5, so the scallop fits without a step.
        cairo_arc(cr, cx - 7.5 + i * 5, cy - 2, 2.5, 0, kPi);
        cairo_close_path(cr);
        setCol(cr, i % 2 ? pal::white : pal::tomato);
        cairo_fill_preserve(cr);
        outline(cr, 0.9);
      }
      blob(
          cr, [&] { roundRect(cr, cx - 2.5, cy + 2, 5, 6, 1); }, pal::wood, 0.9, 0);
    });
  });
  reg.add("media/game/ui/pause.png", 33.3, 35.1, "topbar", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, pal::tomato, [&](double cx, double cy, double) {
      for (double dx : {-4.0, 4.0})
        blob(
            cr, [&] { roundRect(cr, cx + dx - 2.2, cy - 7, 4.4, 14, 1.5); }, pal::white, 1.0, 0);
    });
  });
  // pizza-man1 is the van and pizza-man2 the scooter, since k is passed on as the kind.
  for (int k = 1; k <= 2; ++k)
    reg.add("media/game/delivery/pizza-man" + std::to_string(k) + ".png", 373.6, 154.4, "desk",
            [k](cairo_t* cr, double w, double h) { van(cr, w, h, k); });
}

}  // namespace gen
