// Customers: five female and five male bodies (80 x 114), heads (60 x 60) with angry twins,
// and the marks around them: balloon, question mark, sweat, anger, chewing and the friend frame.
#include <array>

#include "gen.h"

namespace gen {
namespace {

// Indexed by HeadStyle::skin, from lightest to darkest. Bodies show no skin, since the neck
// belongs to the head image, so a head can change tone without touching its body.
const std::array<Col, 5> kSkin = {rgb(255, 222, 192), rgb(241, 192, 150), rgb(214, 156, 110),
                                  rgb(166, 110, 74), rgb(120, 80, 54)};

// main colours the torso and the sleeves, and second colours the details a pattern adds. A pattern
// code with no branch in drawBody leaves a plain torso.
struct Outfit {
  Col main, second;
  int pattern;  // 0 plain, 1 stripes, 2 dots, 3 open jacket, 4 apron, 5 tie, 6 collar, 7 necklace, 8 hood
};

// Adds a closed outline mirrored around x = 40 to the current path and paints nothing, so callers
// must start a new path first. For the female body w = 24 gives shoulders from 12 to 68 and a hem
// from 19 to 61; for the male body w = 27 gives 9 to 71 and 13 to 67.
void torsoPath(cairo_t* cr, bool female) {
  double w = female ? 24 : 27;
  cairo_move_to(cr, 40 - 12, 5);
  cairo_curve_to(cr, 40 - w - 4, 7, 40 - w - 6, 14, 40 - w - 4, 30);
  cairo_line_to(cr, 40 - w + (female ? 3 : 0), 114);
  cairo_line_to(cr, 40 + w - (female ? 3 : 0), 114);
  cairo_line_to(cr, 40 + w + 4, 30);
  cairo_curve_to(cr, 40 + w + 6, 14, 40 + w + 4, 7, 40 + 12, 5);
  cairo_close_path(cr);
}

// A sleeve hanging from the shoulder on one side (-1 left, 1 right).
void armPath(cairo_t* cr, bool female, int side) {
  // These widths repeat the ones in torsoPath, and the cuff in drawBody uses them again. Change
  // all three together or the sleeves part from the shoulders.
  double w = female ? 24 : 27;
  double sx = 40 + side * (w + 2);
  // The path starts 8 units inside the anchor, so the top of the sleeve lies under the torso,
  // which is painted later and hides the join. For the right female arm sx is 66 and the start is
  // x = 58, well inside the shoulder at 68.
  cairo_move_to(cr, sx - side * 8, 12);
  cairo_curve_to(cr, sx + side * 8, 10, sx + side * 13, 24, sx + side * 12, 50);
  cairo_line_to(cr, sx + side * 11, 112);
  cairo_curve_to(cr, sx + side * 6, 114, sx - side * 2, 114, sx - side * 3, 112);
  cairo_line_to(cr, sx - side * 4, 40);
  cairo_close_path(cr);
}

// Paints from back to front: sleeves, torso, patterns clipped to the torso, outline, then neck
// details that may cross the outline. n must be 0 to 4, because it indexes the outfit tables
// without a check.
void drawBody(cairo_t* cr, bool female, int n) {
  static const std::array<Outfit, 5> fem = {Outfit{rgb(214, 64, 72), rgb(255, 246, 236), 2},
                                            {rgb(40, 160, 160), rgb(250, 210, 80), 7},
                                            {rgb(250, 196, 60), rgb(235, 120, 60), 1},
                                            {rgb(128, 70, 150), rgb(250, 244, 236), 3},
                                            {rgb(90, 160, 70), rgb(255, 248, 230), 4}};
  static const std::array<Outfit, 5> mal = {Outfit{rgb(70, 120, 200), rgb(200, 40, 40), 5},
                                            {rgb(70, 150, 80), rgb(245, 245, 235), 6},
                                            {rgb(245, 245, 240), rgb(210, 60, 50), 1},
                                            {rgb(140, 92, 52), rgb(246, 246, 240), 3},
                                            {rgb(236, 130, 40), rgb(200, 96, 30), 8}};
  const Outfit& o = female ? fem[n] : mal[n];
  double lw = 2.0;
  auto torso = [&] { torsoPath(cr, female); };
  for (int side : {-1, 1}) {
    auto arm = [&] { armPath(cr, female, side); };
    // Slightly darker than the torso, so the arms stand apart from a shirt of the same colour.
    blob(cr, arm, darken(o.main, 0.12), lw, 2);
    // cuff
    cairo_new_path(cr);
    // Halfway between the sleeve's inner edge (anchor - 3) and outer edge (anchor + 11) near the
    // hem. For the right female arm that is 66 + 4 = 70, so the cuff line runs from 62.5 to 77.5.
    double cx = 40 + side * ((female ? 24 : 27) + 2) + side * 4;
    cairo_move_to(cr, cx - 7.5, 104);
    cairo_line_to(cr, cx + 7.5, 104);
    setCol(cr, darken(o.main, 0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Called after the sleeves and before the torso fill, so the shadow can fall on the arms but not
  // on the shirt.
  shadow(cr, torso, 2.5);
  cairo_new_path(cr);
  torso();
  shade(cr, o.main, 0.2, 0.2);
  // The save lets the restore further down drop the clip. cairo_clip takes the current path and
  // then empties it, so the torso path must still be in place after shade, and torso() has to
  // build it again for the outline.
  cairo_save(cr);
  cairo_clip(cr);
  // Stripes start at y = 18, 30 and so on up to 102. They span the full image width and rely on
  // the clip to trim them to the torso.
  if (o.pattern == 1)
    for (double y = 18; y < 114; y += 12) {
      cairo_rectangle(cr, 0, y, 80, 5);
      setCol(cr, o.second, 0.9);
      cairo_fill(cr);
    }
  // The row step of 13 is odd, so y switches between even and odd and every second row shifts by
  // 6: the row at y = 20 starts at x = 8, the one at y = 33 at x = 14.
  if (o.pattern == 2)
    for (double y = 20; y < 114; y += 13)
      for (double x = 8 + (static_cast<int>(y) % 2) * 6; x < 80; x += 13) {
        cairo_new_path(cr);
        ellipse(cr, x, y, 2.6, 2.6);
        setCol(cr, o.second);
        cairo_fill(cr);
      }
  // Just the shirt panel is painted here; the jacket is the part of the shaded torso left visible
  // on both sides.
  if (o.pattern == 3) {  // open jacket over a light shirt
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 6);
    cairo_line_to(cr, 52, 6);
    cairo_line_to(cr, 48, 114);
    cairo_line_to(cr, 32, 114);
    cairo_close_path(cr);
    setCol(cr, o.second);
    cairo_fill(cr);
    // Five buttons, at y = 30, 48, 66, 84 and 102.
    for (double y = 30; y < 110; y += 18) {
      cairo_new_path(cr);
      ellipse(cr, 40, y, 1.8, 1.8);
      setCol(cr, rgb(150, 150, 150));
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Both jacket edges go into one path as separate subpaths, so a single outline call draws
    // them. They bend inwards at y = 40 to suggest lapels.
    cairo_move_to(cr, 28, 6);
    cairo_line_to(cr, 34, 40);
    cairo_line_to(cr, 32, 114);
    cairo_move_to(cr, 52, 6);
    cairo_line_to(cr, 46, 40);
    cairo_line_to(cr, 48, 114);
    outline(cr, lw * 0.8);
  }
  if (o.pattern == 4) {  // apron with a pocket
    cairo_new_path(cr);
    // The apron reaches down to y = 120, past the hem at 114, so the clip cuts off its rounded
    // lower corners and it seems to run on below the image.
    roundRect(cr, 22, 30, 36, 90, 6);
    setCol(cr, o.second);
    cairo_fill_preserve(cr);
    outline(cr, lw * 0.7);
    cairo_new_path(cr);
    roundRect(cr, 31, 60, 18, 12, 3);
    outline(cr, lw * 0.6);
    cairo_new_path(cr);
    // Straps run from near the top corners of the apron up to the neck, both in one stroke.
    cairo_move_to(cr, 24, 30);
    cairo_line_to(cr, 30, 8);
    cairo_move_to(cr, 56, 30);
    cairo_line_to(cr, 50, 8);
    setCol(cr, o.second);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  if (o.pattern == 8) {  // hoodie pocket and strings
    cairo_new_path(cr);
    roundRect(cr, 24, 74, 32, 22, 6);
    setCol(cr, o.second);
    cairo_fill_preserve(cr);
    outline(cr, lw * 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 35, 10);
    cairo_line_to(cr, 34, 34);
    cairo_move_to(cr, 45, 10);
    cairo_line_to(cr, 46, 34);
    setCol(cr, pal::white);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // The clip must end before the outline is drawn. A stroke is centred on its path, so under the
  // clip its outer half would be lost.
  cairo_restore(cr);
  cairo_new_path(cr);
  torso();
  outline(cr, lw);
  // collar and neckline
  cairo_new_path(cr);
  cairo_move_to(cr, 29, 6);
  cairo_curve_to(cr, 32, 16, 48, 16, 51, 6);
  setCol(cr, darken(o.main, 0.35));
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  // Painted over the neckline, which the two triangles partly cover. They meet at x = 40, y = 13.
  if (o.pattern == 5 || o.pattern == 6) {  // shirt collar points
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 40, 13);
      cairo_line_to(cr, 40 + side * 12, 5);
      cairo_line_to(cr, 40 + side * 9, 19);
      cairo_close_path(cr);
      setCol(cr, o.pattern == 5 ? pal::white : lighten(o.main, 0.3));
      cairo_fill_preserve(cr);
      outline(cr, lw * 0.7);
    }
  }
  // Comes after the collar so that the top of the tie lies over the point where the collar halves
  // meet.
  if (o.pattern == 5) {  // tie
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 37, 14);
          cairo_line_to(cr, 43, 14);
          cairo_line_to(cr, 45, 52);
          cairo_line_to(cr, 40, 58);
          cairo_line_to(cr, 35, 52);
          cairo_close_path(cr);
        },
        o.second, lw * 0.8, 0);
  }
  if (o.pattern == 7) {  // necklace
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 9);
    // With both control points at y = 28 and the ends at 9, the chain is lowest at 9 * 0.25 + 28 *
    // 0.75 = 23.25, which is why the pendant is centred at (40, 24). Move one and the other has to
    // follow.
    cairo_curve_to(cr, 30, 28, 50, 28, 52, 9);
    setCol(cr, o.second);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, 40, 24, 3.2, 3.2);
    shade(cr, o.second);
    outline(cr, 1);
  }
  // Drawn after the patterns and partly transparent, so stripes, dots or an apron still show
  // through the line.
  if (female) {  // a softer waist line
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 70);
    cairo_curve_to(cr, 30, 74, 50, 74, 66, 70);
    setCol(cr, darken(o.main, 0.3), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
}

// Everything that tells one head from another. hair also tints the brows, the beard and the
// moustache, so it matters even for a head whose hair is hidden.
struct HeadStyle {
  int skin;
  Col hair;
  // The two ranges do not overlap, so one number picks the hair in both hairBack and hairFront
  // without passing the sex along.
  int style;  // female 0..4, male 10..14
  bool glasses;
};

// Draws the hair that belongs behind the neck, ears and face, so drawHead must call it first.
// Styles 10 to 14 have no back part and fall through to the default.
void hairBack(cairo_t* cr, const HeadStyle& h) {
  auto fill = [&](const std::function<void()>& p) { blob(cr, p, h.hair, 1.8, 1.5); };
  switch (h.style) {
    case 0:  // long straight
      fill([&] { roundRect(cr, 8, 10, 44, 46, 18); });
      break;
    case 1:  // bob
      fill([&] { roundRect(cr, 7, 8, 46, 38, 16); });
      break;
    case 2:  // ponytail to the side
      fill([&] { ellipse(cr, 50, 30, 8, 14); });
      break;
    case 3:  // curly, big
      fill([&] {
        for (int i = 0; i < 10; ++i) {
          // Angles run from 0.9 to 2.07 times pi. As y grows downwards, the ten curls climb from
          // the lower left over the top of the head to the lower right: the first sits near (8,
          // 42), the last near (53, 40).
          double a = kPi * (0.9 + i * 0.13);
          ellipse(cr, 30 + 22 * std::cos(a) * 1.05, 30 + 22 * std::sin(a) * 0.9 + 6, 8, 8);
        }
      });
      fill([&] { roundRect(cr, 6, 22, 48, 30, 12); });
      break;
    case 4:  // bun on top
      fill([&] { ellipse(cr, 30, 7, 9, 7); });
      break;
    default:
      break;
  }
}

// Draws the hair that lies over the face. It has to run after the face and before the brows and
// eyes, which would otherwise vanish under a fringe.
void hairFront(cairo_t* cr, const HeadStyle& h) {
  auto fill = [&](const std::function<void()>& p) { blob(cr, p, h.hair, 1.8, 0); };
  switch (h.style) {
    case 0:
      fill([&] {
        cairo_move_to(cr, 9, 32);
        cairo_curve_to(cr, 8, 8, 52, 6, 51, 32);
        cairo_curve_to(cr, 44, 20, 30, 16, 22, 22);
        cairo_curve_to(cr, 18, 24, 13, 28, 9, 32);
        cairo_close_path(cr);
      });
      break;
    case 1:  // straight fringe
      fill([&] {
        cairo_move_to(cr, 9, 30);
        cairo_curve_to(cr, 7, 6, 53, 6, 51, 30);
        cairo_line_to(cr, 46, 21);
        cairo_line_to(cr, 14, 21);
        cairo_close_path(cr);
      });
      break;
    case 2:
    case 4:  // swept back
      fill([&] {
        cairo_move_to(cr, 9, 28);
        cairo_curve_to(cr, 8, 6, 52, 6, 51, 28);
        cairo_curve_to(cr, 42, 14, 20, 14, 9, 28);
        cairo_close_path(cr);
      });
      // Styles 2 and 4 share the swept-back shape, and just the ponytail gets a hair tie. It sits
      // at (47, 18), near the top of the tail that hairBack drew.
      if (h.style == 2) {
        cairo_new_path(cr);
        ellipse(cr, 47, 18, 3, 3);
        setCol(cr, pal::tomato);
        cairo_fill(cr);
      }
      break;
    case 3:
      fill([&] {
        // Six curls from x = 13 to x = 48, alternating between y = 15 and y = 18 for an uneven
        // edge.
        for (int i = 0; i < 6; ++i) ellipse(cr, 13 + i * 7, 15 + (i % 2) * 3, 7, 7);
      });
      break;
    case 10:  // short side part
      fill([&] {
        cairo_move_to(cr, 9, 28);
        cairo_curve_to(cr, 6, 4, 54, 4, 51, 28);
        cairo_curve_to(cr, 46, 18, 36, 16, 26, 18);
        cairo_curve_to(cr, 18, 19, 12, 22, 9, 28);
        cairo_close_path(cr);
      });
      break;
    case 11:  // spiky
      fill([&] {
        cairo_move_to(cr, 9, 26);
        // Seven spikes, each a tip and the dip after it, with tips alternating between y = 2 and y
        // = 6. The first goes up to (12.5, 2) and down to (16, 16).
        for (int i = 0; i <= 6; ++i) {
          double x = 9 + i * 7;
          cairo_line_to(cr, x + 3.5, 2 + (i % 2) * 4);
          cairo_line_to(cr, x + 7, 16);
        }
        cairo_line_to(cr, 51, 26);
        cairo_curve_to(cr, 40, 18, 20, 18, 9, 26);
        cairo_close_path(cr);
      });
      break;
    case 12:  // quiff
      fill([&] {
        cairo_move_to(cr, 10, 26);
        cairo_curve_to(cr, 8, 10, 20, 0, 38, 3);
        cairo_curve_to(cr, 52, 6, 54, 16, 50, 26);
        cairo_curve_to(cr, 40, 18, 20, 18, 10, 26);
        cairo_close_path(cr);
      });
      break;
    // The side tufts are all that is drawn here. drawHead adds the beard and moustache, because
    // they must go below and above the mouth in paint order.
    case 13:  // bald with side hair and a beard
      fill([&] { roundRect(cr, 7, 24, 7, 12, 3); });
      fill([&] { roundRect(cr, 46, 24, 7, 12, 3); });
      break;
    // The cap has fixed colours, so for this style the hair colour shows in the brows alone. The
    // brim runs to x = 56, past the crown's edge at 51, which turns the cap to the right.
    case 14:  // cap
      blob(
          cr,
          [&] {
            cairo_move_to(cr, 9, 24);
            cairo_curve_to(cr, 8, 2, 52, 2, 51, 24);
            cairo_close_path(cr);
          },
          pal::tomato, 1.8, 0);
      blob(
          cr, [&] { roundRect(cr, 26, 20, 30, 6, 3); }, pal::tomatoDark, 1.6, 0);
      cairo_new_path(cr);
      ellipse(cr, 30, 5, 2.5, 2);
      setCol(cr, pal::white);
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

// Draws the calm head and its angry twin from the same geometry; the flag changes the skin tint,
// brows, eyes, cheeks and mouth and adds the vein. Parts are painted from back to front, so the
// order of the blocks matters.
void drawHead(cairo_t* cr, const HeadStyle& h, bool angry) {
  Col skin = kSkin[h.skin];
  // Reddened before anything is painted, so neck, ears, face and nose line all share the tint.
  if (angry) skin = mix(skin, rgb(236, 70, 50), 0.3);
  double lw = 1.8;
  hairBack(cr, h);
  // neck
  blob(
      cr, [&] { roundRect(cr, 23, 44, 14, 16, 3); }, darken(skin, 0.12), lw, 0);
  // ears
  for (double x : {9.0, 51.0})
    blob(
        cr, [&] { ellipse(cr, x, 32, 4.5, 6); }, skin, lw, 0);
  // face
  blob(
      cr, [&] { ellipse(cr, 30, 30, 21, 22); }, skin, lw, 2);
  // Painted before the mouth so that the mouth stays visible on it. At the centre the beard spans
  // about y = 39.5 to 51.5, which encloses both mouth shapes.
  if (h.style == 13) {  // beard
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 10, 32);
          cairo_curve_to(cr, 12, 58, 48, 58, 50, 32);
          cairo_curve_to(cr, 44, 42, 16, 42, 10, 32);
          cairo_close_path(cr);
        },
        h.hair, lw, 0);
  }
  hairFront(cr, h);
  // brows
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    double x = 30 + side * 8.5;
    if (angry) {
      // The outer end is higher than the inner one, giving a frown: the right brow falls from
      // (43.5, 21) to (34.5, 26). Multiplying by side mirrors it for the left.
      cairo_move_to(cr, x + side * 5, 21);
      cairo_line_to(cr, x - side * 4, 26);
    } else {
      cairo_move_to(cr, x - 4, 24);
      cairo_curve_to(cr, x - 2, 22, x + 2, 22, x + 4, 24);
    }
    setCol(cr, darken(h.hair, 0.4));
    cairo_set_line_width(cr, angry ? 2.6 : 2.0);
    // Nothing in this method sets the cap back, so plain strokes further down, such as the nose,
    // may inherit it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // eyes
  for (int side : {-1, 1}) {
    double x = 30 + side * 8.5, y = 31;
    cairo_new_path(cr);
    // Anger narrows the eye in height alone; the pupil below shrinks with it so that it still
    // fits.
    ellipse(cr, x, y, 4.2, angry ? 3.2 : 4.8);
    setCol(cr, pal::white);
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
    cairo_new_path(cr);
    ellipse(cr, x + side * 0.5, y + 0.6, 2.4, angry ? 2.2 : 2.8);
    setCol(cr, rgb(50, 34, 28));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The offset is not multiplied by side, so both highlights sit at the upper left, as if lit by
    // one lamp.
    ellipse(cr, x - 0.6, y - 0.6, 0.9, 0.9);
    setCol(cr, pal::white);
    cairo_fill(cr);
  }
  if (h.glasses) {
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      // Each lens is 13 wide and centred on its eye, covering x = 15 to 28 and 32 to 45. The
      // bridge drawn next fills the gap from 28 to 32, so the three must move together.
      roundRect(cr, 30 + side * 8.5 - 6.5, 25.5, 13, 11, 4);
      outline(cr, 1.6, rgb(40, 40, 60));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 30);
    cairo_line_to(cr, 32, 30);
    outline(cr, 1.4, rgb(40, 40, 60));
  }
  // nose
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 34);
  cairo_curve_to(cr, 28, 38, 29, 39, 31.5, 39);
  setCol(cr, darken(skin, 0.35));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // cheeks
  if (!angry)
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      ellipse(cr, 30 + side * 13, 39, 3.8, 2.4);
      setCol(cr, rgb(240, 110, 100), 0.45);
      cairo_fill(cr);
    }
  // mouth
  cairo_new_path(cr);
  // The same two end positions are bent in opposite directions. The angry mouth rises from y = 46
  // to 41.5 in the middle, while the calm one sinks from 42 to 46.5 and gets a white line for
  // teeth just under its flat top.
  if (angry) {
    cairo_move_to(cr, 23, 46);
    cairo_curve_to(cr, 26, 40, 34, 40, 37, 46);
    cairo_close_path(cr);
    setCol(cr, rgb(110, 30, 30));
    cairo_fill_preserve(cr);
    outline(cr, 1.4);
  } else {
    cairo_move_to(cr, 23, 42);
    cairo_curve_to(cr, 26, 48, 34, 48, 37, 42);
    cairo_close_path(cr);
    setCol(cr, rgb(170, 50, 50));
    cairo_fill_preserve(cr);
    outline(cr, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 25, 43);
    cairo_line_to(cr, 35, 43);
    setCol(cr, pal::white);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // Unlike the beard, this comes after the mouth, so it overlaps the upper lip.
  if (h.style == 13) {  // moustache
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 21, 42);
          cairo_curve_to(cr, 25, 37, 29, 38, 30, 40);
          cairo_curve_to(cr, 31, 38, 35, 37, 39, 42);
          cairo_curve_to(cr, 35, 41, 32, 42, 30, 41.5);
          cairo_curve_to(cr, 28, 42, 25, 41, 21, 42);
          cairo_close_path(cr);
        },
        h.hair, 1.2, 0);
  }
  if (angry) {  // a cross-shaped vein on the forehead
    cairo_save(cr);
    cairo_translate(cr, 44, 14);
    for (int i = 0; i < 4; ++i) {
      cairo_new_path(cr);
      // Each arc covers a quarter turn less 0.3 radians at both ends, which leaves gaps of 0.6
      // radians between the four pieces.
      cairo_arc(cr, 0, 0, 4, i * kPi / 2 + 0.3, i * kPi / 2 + kPi / 2 - 0.3);
      setCol(cr, rgb(220, 20, 20));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

// Returns a copy of the table entry. n counts from 0 and is not checked, so it must stay within 0
// to 4.
HeadStyle styleOf(bool female, int n) {
  static const std::array<HeadStyle, 5> fem = {HeadStyle{0, rgb(120, 70, 36), 0, false},
                                               {2, rgb(36, 30, 30), 1, false},
                                               {1, rgb(240, 196, 90), 2, false},
                                               {3, rgb(200, 80, 36), 3, true},
                                               {4, rgb(40, 26, 22), 4, false}};
  static const std::array<HeadStyle, 5> mal = {HeadStyle{1, rgb(110, 66, 34), 10, false},
                                               {0, rgb(30, 28, 30), 11, false},
                                               {2, rgb(236, 190, 80), 12, false},
                                               {0, rgb(176, 176, 180), 13, true},
                                               {4, rgb(30, 24, 22), 14, false}};
  return female ? fem[n] : mal[n];
}

}  // namespace

// Registers three images for each of the ten customers, then the shared marks. File names count
// from 1 but the tables from 0, hence n - 1 in the drawers.
void addPeople(Registry& reg) {
  for (bool female : {true, false}) {
    std::string sex = female ? "female" : "male";
    for (int n = 1; n <= 5; ++n) {
      std::string id = sex + std::to_string(n);
      // The drawers capture female and n by value, so each keeps its own pair and stays valid
      // after the loops have moved on.
      reg.add("media/game/friendsBody/body/" + id + ".png", 80, 114, "customers",
              [female, n](cairo_t* cr, double, double) { drawBody(cr, female, n - 1); });
      reg.add("media/game/friendsBody/head/" + id + ".png", 60, 60, "customers",
              [female, n](cairo_t* cr, double, double) { drawHead(cr, styleOf(female, n - 1), false); });
      // Uses the same style as the calm head, so the two images differ in mood but line up when
      // swapped.
      reg.add("media/game/friendsBody/angryHead/angry" + id + ".png", 60, 60, "customers",
              [female, n](cairo_t* cr, double, double) { drawHead(cr, styleOf(female, n - 1), true); });
    }
  }
  reg.add("media/game/friendsBody/balloon_normal.png", 70, 56, "customer-marks",
          [](cairo_t* cr, double w, double h) {
            // one outline for body and tail, so no seam shows where they meet
            auto p = [&] {
              // For the 70 x 56 image the body ends at y1 = 44, which leaves 12 units below it for
              // the tail.
              double r = 16, x0 = 3, y0 = 2, x1 = w - 3, y1 = h - 12;
              cairo_new_sub_path(cr);
              cairo_move_to(cr, x0 + r, y0);
              // cairo_arc first draws a line from the current point to its own start, so the
              // straight sides need no calls of their own.
              cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
              cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
              // The tail takes the place of the lower left corner: from (28, 44) to its tip at (6,
              // 54), then back up to the left side at (3, 28).
              cairo_line_to(cr, 28, y1);
              cairo_line_to(cr, 6, h - 2);
              cairo_curve_to(cr, 10, y1 - 2, x0, y1 - 4, x0, y1 - r);
              cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
              cairo_close_path(cr);
            };
            shadow(cr, p, 2);
            cairo_new_path(cr);
            p();
            shade(cr, pal::white, 0.0, 0.08);
            outline(cr, 1.8);
          });
  reg.add("media/game/friendsBody/questionmark.png", 24, 24, "customer-marks",
          [](cairo_t* cr, double, double) {
            blob(
                cr, [&] { ellipse(cr, 12, 12, 10.5, 10.5); }, rgb(60, 140, 220), 1.2, 1.2);
            gloss(cr, 12, 12, 10.5, 10.5, 0.55);
            // a faint question mark behind the hint count the game writes over it
            cairo_new_path(cr);
            // Traces the hook of the mark, and the line after it continues the same path down to
            // (12, 15).
            cairo_arc(cr, 12, 9, 4, kPi * 1.1, kPi * 2.3);
            cairo_line_to(cr, 12, 15);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
          });
  reg.add("media/game/friendsBody/sweat.png", 16, 22, "customer-marks", [](cairo_t* cr, double, double) {
    blob(
        cr,
        [&] {
          cairo_move_to(cr, 8, 1.5);
          cairo_curve_to(cr, 12, 8, 14.5, 12, 14.5, 15);
          // With y growing downwards, an arc from 0 to pi passes through the bottom. It joins the
          // two sides at (14.5, 15) and (1.5, 15) and reaches y = 21.5.
          cairo_arc(cr, 8, 15, 6.5, 0, kPi);
          cairo_curve_to(cr, 1.5, 12, 4, 8, 8, 1.5);
          cairo_close_path(cr);
        },
        rgb(110, 190, 240), 1.2, 0);
    gloss(cr, 8, 15, 5, 5, 0.8);
  });
  reg.add("media/game/friendsBody/angry.png", 22, 22, "customer-marks", [](cairo_t* cr, double, double) {
    // Moves the origin to the centre so that the turns below go around the middle of the image.
    cairo_translate(cr, 11, 11);
    for (int i = 0; i < 4; ++i) {
      // Each turn is undone before the next. Without the save and restore the angles would add up,
      // and the third stroke would land at 270 degrees instead of 180.
      cairo_save(cr);
      cairo_rotate(cr, i * kPi / 2);
      blob(
          cr,
          [&] {
            cairo_move_to(cr, 2, -9);
            cairo_curve_to(cr, 3, -4, 4, -3, 9, -2);
            cairo_line_to(cr, 9, 2);
            cairo_curve_to(cr, 3, 1, 1, -1, -2, -9);
            cairo_close_path(cr);
          },
          rgb(228, 36, 30), 1.0, 0);
      cairo_restore(cr);
    }
  });
  reg.add("media/game/friendsBody/eat_animation.png", 32, 32, "customer-marks",
          [](cairo_t* cr, double, double) {
            // a fork with a bite on it, and crumbs
            cairo_translate(cr, 0, 6);
            cairo_scale(cr, 0.85, 0.85);
            cairo_translate(cr, 2.5, 0);
            blob(
                cr, [&] { roundRect(cr, 14.5, 12, 3, 19, 1.5); }, pal::steel, 1.2, 1);
            blob(
                cr,
                [&] {
                  // Three tines, each 2 wide, at x = 10 to 12, 15 to 17 and 20 to 22, with the
                  // gaps cut down to y = 9.
                  cairo_move_to(cr, 10, 3);
                  cairo_line_to(cr, 10, 11);
                  cairo_curve_to(cr, 10, 14, 22, 14, 22, 11);
                  cairo_line_to(cr, 22, 3);
                  cairo_line_to(cr, 20, 3);
                  cairo_line_to(cr, 20, 9);
                  cairo_line_to(cr, 17, 9);
                  cairo_line_to(cr, 17, 3);
                  cairo_line_to(cr, 15, 3);
                  cairo_line_to(cr, 15, 9);
                  cairo_line_to(cr, 12, 9);
                  cairo_line_to(cr, 12, 3);
                  cairo_close_path(cr);
                },
                pal::steel, 1.2, 0);
            blob(
                cr,
                [&] {
                  cairo_move_to(cr, 9, 2);
                  cairo_line_to(cr, 23, 2);
                  cairo_line_to(cr, 16, -6);
                  cairo_close_path(cr);
                },
                pal::cheese, 1.0, 0);
            // The first entry names its type so that the loop can deduce it; the bare pairs then
            // convert to the same type.
            for (auto q : {std::array<double, 2>{5, 18}, {26, 16}, {7, 26}, {25, 25}}) {
              cairo_new_path(cr);
              ellipse(cr, q[0], q[1], 1.6, 1.6);
              setCol(cr, pal::crust);
              cairo_fill(cr);
            }
          });
  reg.add("media/game/friendsBody/border.jpg", 55, 55, "customer-marks", [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    shade(cr, pal::gold, 0.3, 0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    setCol(cr, pal::goldDark);
    cairo_fill(cr);
    cairo_rectangle(cr, 5.5, 5.5, w - 11, h - 11);
    setCol(cr, pal::cream);
    cairo_fill(cr);
    // Inset by half the line width, so the whole stroke stays inside the image.
    cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
    outline(cr, 1.5);
  });
  // A higher level means a lower bar: 1 is full and green, 2 is two thirds and orange, 3 is one
  // third and red.
  for (int lvl = 1; lvl <= 3; ++lvl)
    reg.add("media/game/ui/satisfac" + std::to_string(lvl) + ".png", 12, 44, "customer-marks",
            [lvl](cairo_t* cr, double w, double h) {
              Col c = lvl == 1 ? rgb(80, 190, 60) : lvl == 2 ? rgb(250, 160, 30) : rgb(226, 48, 36);
              double fill = lvl == 1 ? 1.0 : lvl == 2 ? 0.66 : 0.33;
              cairo_new_path(cr);
              roundRect(cr, 1, 1, w - 2, h - 2, 5);
              setCol(cr, rgb(60, 40, 30), 0.6);
              cairo_fill(cr);
              double fh = (h - 6) * fill;
              cairo_new_path(cr);
              // The bar stands on a fixed bottom at h - 3 and grows upwards. For level 2, fh is 38
              // * 0.66 = 25.08 and the top lands at 15.92.
              roundRect(cr, 3, h - 3 - fh, w - 6, fh, 3);
              shade(cr, c, 0.3, 0.1);
              cairo_new_path(cr);
              roundRect(cr, 1, 1, w - 2, h - 2, 5);
              outline(cr, 1.2);
            });
}

}  // namespace gen
