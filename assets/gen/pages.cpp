// Pages made of the game's own pictures: the coach marks' arrow and box, the picture-book pages and
// their tiles, the like and follow prompts, the promotion pictures and the ad wall's local pages.
// Only the two prompts carry (English) text; the picture-book pages are one picture for every
// edition, so they show their steps in pictures and numbers alone.
#include <array>
#include <sstream>

#include "gen.h"

namespace gen {
namespace {

// Draws another registered picture into a box of this one.
void place(const Registry& reg, cairo_t* cr, const std::string& path, double x, double y, double w, double h,
           double rot = 0) {
  // The search runs when the page is drawn, not when it is registered, so a page may use pictures
  // that are registered later. The first match is drawn, and a path that isn't found leaves its
  // box empty.
  for (const Job& j : reg.pictures)
    if (j.path == path) {
      cairo_save(cr);
      // Points pass through these steps from the last to the first: the picture is scaled to w x
      // h, its centre is moved to the origin, it is turned, and then it goes to the middle of the
      // box. Rotation is therefore about the box's centre. The two scales are independent, so a
      // box of other proportions stretches the picture.
      cairo_translate(cr, x + w / 2, y + h / 2);
      cairo_rotate(cr, rot);
      cairo_translate(cr, -w / 2, -h / 2);
      cairo_scale(cr, w / j.w, h / j.h);
      // Saving and restoring doesn't cover the current path, so a path left by the page would
      // otherwise become part of the placed picture's first shape.
      cairo_new_path(cr);
      j.draw(cr, j.w, j.h);
      cairo_restore(cr);
      return;
    }
}

// Builds the arrow lying along the x axis from 0 to its length and lets the rotation point it, so
// one outline serves every direction. The tip lands exactly on (x1, y1).
void arrowShape(cairo_t* cr, double x0, double y0, double x1, double y1, Col c, double lw) {
  // From (120, 130) to (170, 165) the length is about 61 and the angle about 35 degrees. The head
  // takes the last 12 units, leaving a shaft of 49, so the two points must be more than 12 apart.
  double a = std::atan2(y1 - y0, x1 - x0), len = std::hypot(x1 - x0, y1 - y0);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, a);
  blob(
      cr,
      [&] {
        // The shaft is 8 wide and the head 20, both centred on the axis.
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, len - 12, -4);
        cairo_line_to(cr, len - 12, -10);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, len - 12, 10);
        cairo_line_to(cr, len - 12, 4);
        cairo_line_to(cr, 0, 4);
        cairo_close_path(cr);
      },
      c, lw, 1);
  cairo_restore(cr);
}

// A page shows what to do in pictures only, so that it reads in every language.
struct Page {
  // The registry comes in as an argument, so the art functions capture nothing and can be stored
  // before any picture has been looked up.
  std::function<void(const Registry&, cairo_t*)> art;  // draws into the area (0, 50) .. (312, 208)
};

using P = std::string;

// The position in the list becomes both the number in the file name and the number in the badge,
// so inserting a page renumbers those after it. Within a page, later pictures cover earlier ones.
std::vector<Page> makePizzaPages() {
  return {
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/backgrounds/bg1.png", 20, 54, 272, 150);
        // The body goes first so that the head, which reaches down to 122, covers its top edge at
        // 110.
        place(r, cr, "media/game/friendsBody/body/female1.png", 110, 110, 70, 100);
        place(r, cr, "media/game/friendsBody/head/female1.png", 115, 62, 60, 60);
        place(r, cr, "media/game/friendsBody/balloon_normal.png", 175, 56, 84, 67);
        place(r, cr, "media/game/pizzas/hawaiian.png", 188, 62, 58, 46);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/ingredients/container/container-dough.png", 30, 80, 95, 89);
        arrowShape(cr, 135, 125, 180, 125, pal::tomato, 1.8);
        place(r, cr, "media/game/pizzas/noncook.png", 185, 75, 112, 90);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/ingredients/container/container-ham-champagne.png", 20, 70, 70, 57);
        place(r, cr, "media/game/ingredients/container/container-pineapple.png", 20, 135, 70, 57);
        arrowShape(cr, 100, 130, 160, 130, pal::tomato, 1.8);
        // The base and each filling use the same box, which keeps the layers in register. Moving
        // or resizing the pizza means changing all of them alike.
        place(r, cr, "media/game/pizzas/noncook.png", 170, 75, 125, 100);
        place(r, cr, "media/game/ingredients/fillets/ham-champagne.png", 170, 75, 125, 100);
        place(r, cr, "media/game/ingredients/fillets/pineapple.png", 170, 75, 125, 100);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/ingredients/container/container-cheese.png", 30, 85, 86, 79);
        arrowShape(cr, 125, 125, 170, 125, pal::tomato, 1.8);
        place(r, cr, "media/game/pizzas/noncook.png", 175, 75, 125, 100);
        place(r, cr, "media/game/ingredients/fillets/ham-champagne.png", 175, 75, 125, 100);
        place(r, cr, "media/game/ingredients/fillets/pineapple.png", 175, 75, 125, 100);
        // The cheese comes after the fillings, so it lies on top of them as the last layer.
        place(r, cr, "media/game/ingredients/fillets/cheese.png", 175, 75, 125, 100);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/pizzas/noncook.png", 40, 62, 100, 80);
        place(r, cr, "media/game/ingredients/fillets/cheese.png", 40, 62, 100, 80);
        arrowShape(cr, 120, 130, 170, 165, pal::tomato, 1.8);
        place(r, cr, "media/game/cheftables/ovencooking.png", 140, 160, 150, 35);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/pizzas/hawaiian.png", 30, 110, 110, 88);
        arrowShape(cr, 140, 140, 190, 110, pal::tomato, 1.8);
        place(r, cr, "media/game/friendsBody/body/male1.png", 200, 110, 70, 98);
        place(r, cr, "media/game/friendsBody/head/male1.png", 205, 58, 60, 60);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/pizzas/burnt.png", 40, 70, 120, 96);
        arrowShape(cr, 160, 130, 200, 140, pal::tomato, 1.8);
        // The lid's box ends at 142 and the bin's begins at 135, so the bin, drawn second, covers
        // the lid's lower 7 units.
        place(r, cr, "media/game/ingredients/dustbin_lid.png", 210, 98, 79, 44);
        place(r, cr, "media/game/ingredients/dustbin.png", 205, 135, 90, 58);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/cheftables/sidemat.png", 50, 60, 50, 139);
        place(r, cr, "media/store/wine1.png", 60, 66, 30, 48);
        place(r, cr, "media/store/spaghetti1.png", 48, 120, 54, 33);
        arrowShape(cr, 110, 110, 180, 110, pal::tomato, 1.8);
        place(r, cr, "media/game/friendsBody/body/female3.png", 195, 110, 70, 98);
        place(r, cr, "media/game/friendsBody/head/female3.png", 200, 58, 60, 60);
      }},
  };
}

std::vector<Page> shoppingPages() {
  return {
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/ui/store.png", 120, 80, 72, 74);
        place(r, cr, "media/game/ui/bank.png", 96, 165, 120, 37);
      }},
      {[](const Registry& r, cairo_t* cr) {
        const std::array<P, 3> icons = {"media/store/pepperoni.png", "media/store/wine1.png",
                                        "media/store/plate1.png"};
        for (int i = 0; i < 3; ++i) {
          // The tabs are 46 high and 48 apart, which leaves a gap of 2 between them. Each icon is
          // drawn straight after its tab and lies on it.
          place(r, cr, "media/store/ui/tab.png", 20, 60 + i * 48, 94, 46);
          place(r, cr, icons[i], 32, 66 + i * 48, 33, 33);
        }
        // The card is the background of the item drawn next, so the order matters.
        place(r, cr, "media/store/ui/card.png", 150, 80, 130, 111);
        place(r, cr, "media/store/mushroom.png", 180, 96, 70, 70);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/store/pepperoni.png", 40, 80, 90, 90);
        arrowShape(cr, 135, 125, 175, 125, pal::tomato, 1.8);
        place(r, cr, "media/game/pizzas/pepperoni.png", 180, 80, 115, 92);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/store/plate5.png", 30, 95, 180, 95);
        place(r, cr, "media/store/cutlery6.png", 220, 70, 60, 83);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/store/mat2.png", 20, 140, 200, 60);
        place(r, cr, "media/store/glass3.png", 40, 70, 48, 66);
        place(r, cr, "media/store/salt3.png", 120, 70, 56, 67);
        place(r, cr, "media/store/pepper3.png", 180, 70, 56, 67);
        place(r, cr, "media/store/napkin2.png", 230, 110, 70, 60);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/store/table4.png", 40, 80, 126, 105);
        place(r, cr, "media/store/operationtime1.png", 180, 85, 110, 94);
      }},
  };
}

std::vector<Page> tagPages() {
  return {
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/main_menu/fblogin.png", 86, 80, 140, 35);
        // The icon lies over the left end of the button, 6 units in from its edge.
        place(r, cr, "media/dayEnd/fb.png", 92, 82, 31, 31);
        // Odd and even steps alternate, giving female1, male2, female3 and male4. The heads are 56
        // wide and 60 apart.
        for (int i = 0; i < 4; ++i)
          place(r, cr,
                "media/game/friendsBody/head/" + std::string(i % 2 ? "male" : "female") +
                    std::to_string(i + 1) + ".png",
                40 + i * 60, 130, 56, 56);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/friendsBody/body/male2.png", 120, 110, 72, 98);
        // The border's box is 3 units larger than the head's on every side, so it stays visible as
        // a frame round the head.
        place(r, cr, "media/game/friendsBody/border.jpg", 128, 58, 56, 56);
        place(r, cr, "media/game/friendsBody/head/male2.png", 131, 61, 50, 50);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/game/backgrounds/bg3.png", 40, 62, 232, 130);
        place(r, cr, "media/main_menu/logo.png", 48, 150, 49, 38);
      }},
      {[](const Registry& r, cairo_t* cr) {
        // Shows female2 to female4 with a checkbox under each; only the middle one is off.
        for (int i = 0; i < 3; ++i) {
          place(r, cr, "media/game/friendsBody/head/female" + std::to_string(i + 2) + ".png", 60 + i * 70, 70,
                56, 56);
          place(r, cr, i == 1 ? "media/checkbox/btn_check_off.png" : "media/checkbox/btn_check_on.png",
                72 + i * 70, 140, 32, 32);
        }
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/dayEnd/fb.png", 130, 80, 60, 60);
        place(r, cr, "media/store/ui/fbbutton.png", 93, 150, 125, 45);
      }},
  };
}

std::vector<Page> coinPages() {
  return {
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/dayEnd/fb.png", 60, 80, 64, 64);
        place(r, cr, "media/dayEnd/tweet.png", 140, 80, 64, 64);
        place(r, cr, "media/store/coin1.png", 200, 140, 95, 62);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/store/ui/likebutton.png", 40, 90, 110, 37);
        place(r, cr, "media/store/ui/followbutton.png", 160, 90, 110, 37);
        // The two icons go on top of the buttons drawn before them, near the middle of each.
        place(r, cr, "media/dayEnd/fb.png", 79, 92, 33, 33);
        place(r, cr, "media/dayEnd/tweet.png", 199, 92, 33, 33);
        place(r, cr, "media/store/coin1.png", 110, 140, 95, 62);
      }},
      {[](const Registry& r, cairo_t* cr) {
        // The first two boxes are open and the other two closed. They are 52 apart and the fourth
        // ends at 226, just short of the big box at 232.
        for (int i = 0; i < 4; ++i)
          place(r, cr, i < 2 ? "media/daily/box_open.png" : "media/daily/box_closed.png", 24 + i * 52, 100,
                46, 52);
        place(r, cr, "media/daily/bigbox_closed.png", 232, 108, 64, 45);
      }},
      {[](const Registry& r, cairo_t* cr) {
        place(r, cr, "media/iap/item_coin2.png", 40, 62, 100, 120);
        place(r, cr, "media/iap/item_coin5.png", 170, 62, 100, 120);
      }},
  };
}

// Paints from back to front: paper, art, number badge, frame. The badge and the frame come after
// the art because the enlarged art can reach under them.
void drawPage(const Registry& r, cairo_t* cr, double w, double h, const Page& p, int number) {
  cairo_rectangle(cr, 0, 0, w, h);
  shade(cr, pal::cream, 0.1, 0.08);
  // The art's area, raised and enlarged to fill the page.
  cairo_save(cr);
  // Brings the middle of the art's area, (156, 129), to the middle of the page and enlarges around
  // it. On a 312 x 208 page the area's corner (0, 50) lands at about (-12.5, 18.7), so the outer
  // 11.6 units of the area at the left and right fall outside the page.
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1.08, 1.08);
  cairo_translate(cr, -156, -129);
  p.art(r, cr);
  cairo_restore(cr);
  // The step's number in a badge at the top left.
  blob(
      cr, [&] { ellipse(cr, 22, 22, 14, 14); }, pal::tomato, 1.8, 1.2);
  text(cr, std::to_string(number), 22, 22.5, 17, pal::white);
  // Starts a fresh path so that nothing left over from the badge or its number is stroked with the
  // frame.
  cairo_new_path(cr);
  // A line of width 2 reaches 1 unit to each side of its path. The inset of 1 keeps the whole line
  // inside the picture, where it would otherwise be cut to half its width.
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  outline(cr, 2);
}

// Draws a button plate with a picture on it. The pressed state changes the plate and also moves
// the picture down by 3, so the two go down together.
void tile(const Registry& r, cairo_t* cr, double w, double h, const std::string& art, bool pressed, Col c) {
  buttonPlate(cr, 0, 0, w, h, c, 2.4, pressed);
  // On a 160 x 99 tile the picture's box is 110 x 69, centred across, with its top at 8, or at 11
  // when pressed.
  place(r, cr, art, w / 2 - 55, 8 + (pressed ? 3 : 0), 110, h - 30);
}

// The argument n picks both the background colour and the subject and must be from 0 to 4, as it
// indexes the array without a check.
void promo(cairo_t* cr, double w, double h, int n) {
  const std::array<Col, 5> bg = {rgb(90, 170, 210), rgb(240, 150, 170), rgb(250, 190, 70), rgb(120, 190, 110),
                                 rgb(180, 120, 200)};
  cairo_rectangle(cr, 0, 0, w, h);
  shade(cr, bg[n], 0.25, 0.2);
  // The lights run from x 30 to 470 in steps of 40, which fits the width of 480. Their heights
  // repeat as 30, 48 and 66.
  for (int i = 0; i < 12; ++i) gemLight(cr, 30 + i * 40, 30 + (i % 3) * 18, 6);
  // The subject sits a little below the middle, at 153.7 for a height of 265, which leaves the
  // strip of lights clear above most of it.
  double cx = w / 2, cy = h * 0.58;
  switch (n) {
    case 0:  // sushi
      for (int i = 0; i < 3; ++i) {
        // The three pieces are centred at 130, 240 and 350 on a picture 480 wide. The cupcakes
        // below use the same spacing.
        double x = cx - 110 + i * 110;
        blob(
            cr, [&] { ellipse(cr, x, cy, 44, 44); }, rgb(40, 50, 40), 3);
        // The inner discs are filled without an outline, each smaller than the last, so the larger
        // ones remain as rings.
        cairo_new_path(cr);
        ellipse(cr, x, cy, 34, 34);
        setCol(cr, pal::white);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse(cr, x, cy, 16, 16);
        setCol(cr, rgb(250, 120, 90));
        cairo_fill(cr);
      }
      break;
    case 1:  // cupcakes
      for (int i = 0; i < 3; ++i) {
        double x = cx - 110 + i * 110;
        blob(
            cr,
            [&] {
              cairo_move_to(cr, x - 36, cy);
              cairo_line_to(cr, x + 36, cy);
              cairo_line_to(cr, x + 26, cy + 60);
              cairo_line_to(cr, x - 26, cy + 60);
              cairo_close_path(cr);
            },
            pal::gold, 3);
        // The icing is drawn after the cup and covers its upper edge, and the cherry covers the
        // top of the icing.
        blob(
            cr, [&] { ellipse(cr, x, cy - 10, 42, 30); }, i == 1 ? pal::white : rgb(250, 180, 200), 3, 0);
        blob(
            cr, [&] { ellipse(cr, x, cy - 44, 10, 10); }, pal::tomato, 3, 0);
      }
      break;
    case 2:  // burgers
      blob(
          cr,
          [&] {
            cairo_move_to(cr, cx - 110, cy);
            // The control points lie 100 above the base, but the curve gets only three quarters of
            // the way, so the bun is 75 high.
            cairo_curve_to(cr, cx - 110, cy - 100, cx + 110, cy - 100, cx + 110, cy);
            cairo_close_path(cr);
          },
          pal::crust, 3);
      blob(
          cr, [&] { roundRect(cr, cx - 120, cy, 240, 22, 10); }, pal::basil, 3, 0);
      // Each layer starts 2 units above the end of the one before: the leaf ends at cy + 22 and
      // this one begins at cy + 20. The overlap closes the seams between them.
      blob(
          cr, [&] { roundRect(cr, cx - 114, cy + 20, 228, 28, 12); }, rgb(120, 60, 30), 3, 0);
      blob(
          cr, [&] { roundRect(cr, cx - 110, cy + 46, 220, 30, 12); }, pal::crust, 3, 0);
      break;
    case 3:  // ice cream
      for (int i = 0; i < 2; ++i) {
        // Puts the two cones 70 to either side of the middle. The scoops are drawn after the cone,
        // so they cover its flat top edge.
        double x = cx - 70 + i * 140;
        blob(
            cr,
            [&] {
              cairo_move_to(cr, x - 34, cy - 10);
              cairo_line_to(cr, x + 34, cy - 10);
              cairo_line_to(cr, x, cy + 90);
              cairo_close_path(cr);
            },
            pal::dough, 3);
        blob(
            cr, [&] { ellipse(cr, x, cy - 30, 40, 36); }, i ? rgb(250, 200, 220) : rgb(200, 240, 200), 3, 0);
        blob(
            cr, [&] { ellipse(cr, x, cy - 70, 30, 28); }, i ? rgb(120, 70, 40) : pal::cream, 3, 0);
      }
      break;
    default:  // noodles
      blob(
          cr,
          [&] {
            cairo_move_to(cr, cx - 130, cy - 20);
            // The curve ends at the rim, 20 above cy. Its lowest point is three quarters of the
            // way to the control points, about 62 below cy.
            cairo_curve_to(cr, cx - 120, cy + 90, cx + 120, cy + 90, cx + 130, cy - 20);
            cairo_close_path(cr);
          },
          pal::tomato, 3);
      // The ellipse is as wide as the bowl's rim, 260, and is drawn over it, so it reads as the
      // filled opening.
      cairo_new_path(cr);
      ellipse(cr, cx, cy - 20, 130, 30);
      setCol(cr, rgb(250, 220, 130));
      // The fill keeps the path because the outline after it strokes the same ellipse.
      cairo_fill_preserve(cr);
      outline(cr, 3);
      // Two parallel sticks 20 apart, drawn last so that they stand in front of the noodles. Each
      // is a single stroke 6 wide with no outline of its own.
      for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 40 + i * 20, cy - 120);
        cairo_line_to(cr, cx + 10 + i * 20, cy - 10);
        outline(cr, 6, pal::woodDark);
      }
  }
}

// The platform's name goes only into a comment near the end, so the pages look alike on both
// platforms.
std::string html(const std::string& platform) {
  std::ostringstream o;
  o << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       "<title>More Apps</title>\n<style>\n"
       "body{margin:0;background:#f3ddae;font-family:sans-serif;color:#603913;text-align:center}\n"
       "h1{margin:0;padding:12px;background:#d6402a;color:#fff;font-size:22px}\n"
       "ul{list-style:none;margin:0;padding:8px}li{display:inline-block;margin:6px}\n"
       "img{width:220px;border:3px solid #4a2816;border-radius:10px}\n</style>\n</head>\n<body>\n"
       "<h1>More Apps</h1>\n<p>More games from the makers of this pizza restaurant.</p>\n<ul>\n";
  // The links go up one folder because the pages are stored in applipromotion beside media. The
  // count of five must match the promo pictures that addPages registers.
  for (int i = 1; i <= 5; ++i)
    o << "<li><img src=\"../media/fullscreenAds/promo" << i << ".png\" alt=\"Game " << i << "\"></li>\n";
  o << "</ul>\n<!-- start page for " << platform << " -->\n</body>\n</html>\n";
  return o.str();
}

}  // namespace

void addPages(Registry& reg) {
  // The closures below keep this pointer and use it when they draw, long after this function has
  // returned. The registry must therefore stay at the same address until drawing is finished.
  const Registry* r = &reg;
  // The ends stay 3 units inside the picture to leave room for the outline, so the arrow is 54
  // long.
  reg.add("media/tutorials/arrow.png", 60, 36, "tutorials",
          [](cairo_t* cr, double w, double h) { arrowShape(cr, 3, h / 2, w - 3, h / 2, pal::gold, 2); });
  reg.add("media/tutorials/box.png", 255, 105, "tutorials",
          [](cairo_t* cr, double w, double h) { board(cr, 0, 0, w, h, pal::white, pal::gold, 2.4); });
  reg.add("media/tutorials/button.png", 70, 25, "tutorials",
          [](cairo_t* cr, double w, double h) { buttonPlate(cr, 0, 0, w, h, pal::tomato, 1.6); });

  struct Topic {
    std::string prefix;
    std::vector<Page> pages;
  };
  // Each prefix is completed with the page's number from 1 and ".png", for example
  // "tutorial1_1.png" for the first page of the first topic.
  std::vector<Topic> topics = {{"media/tutorials/page/1_making_pizza/tutorial1_", makePizzaPages()},
                               {"media/tutorials/page/2_store_buy/tutorial2_", shoppingPages()},
                               {"media/tutorials/page/3_fb_tag/tutorial3_", tagPages()},
                               {"media/tutorials/page/4_free_coins/tutorial4_", coinPages()}};
  for (auto& t : topics)
    for (size_t i = 0; i < t.pages.size(); ++i) {
      // The page is copied into the closure, since topics is gone by the time the picture is
      // drawn. The same holds for the picture name and the colour of the tiles further down.
      Page p = t.pages[i];
      reg.add(
          t.prefix + std::to_string(i + 1) + ".png", 312, 208, "tutorial-pages",
          [r, p, i](cairo_t* cr, double w, double h) { drawPage(*r, cr, w, h, p, static_cast<int>(i) + 1); });
    }
  const std::array<std::pair<std::string, Col>, 3> tiles = {
      {{"media/game/pizzas/margherita.png", pal::tomato},
       {"media/game/ui/store.png", pal::basil},
       {"media/store/coin1.png", pal::gold}}};
  for (int k = 0; k < 3; ++k)
    for (bool pressed : {false, true}) {
      // Six tiles come out of this: tutorial1 to tutorial3, with "_a" for the raised state and
      // "_b" for the pressed one.
      std::string art = tiles[k].first;
      Col c = tiles[k].second;
      reg.add("media/tutorials/page/tutorial" + std::to_string(k + 1) + (pressed ? "_b" : "_a") + ".png", 160,
              99, "tutorials",
              [r, art, pressed, c](cairo_t* cr, double w, double h) { tile(*r, cr, w, h, art, pressed, c); });
    }

  // The like and follow prompts: one large picture each, in English, between two bands (the
  // "line" picture) that make the dialog's top and bottom. The picture fills the space between the
  // bands edge to edge: its sides carry the dialog's frame, and its top and bottom 6 units lie under
  // the bands. They pay nothing, so they promise nothing.
  auto promptPicture = [r](const std::string& title, const std::string& icon, const std::string& tap,
                           Col accent) {
    // The returned function copies its texts, because the parameters are references to temporaries
    // that end with the registration call.
    return [r, title, icon, tap, accent](cairo_t* cr, double w, double h) {
      // The paper covers the whole picture, so no transparent part is left for the JPEG writer to
      // turn white.
      cairo_rectangle(cr, 0, 0, w, h);
      shade(cr, pal::cream, 0.08, 0.06);
      cairo_new_path(cr);
      // A pale strip of the accent colour from 22 to 48, behind the title placed at 36.
      cairo_rectangle(cr, 0, 22, w, 26);
      setCol(cr, lighten(accent, 0.82));
      cairo_fill(cr);
      // Paints both sides with the same code: x is 0 for the left strip and w - 10 for the right
      // one. The tests on x == 0 below mirror the lines, so the dark one is at the outer edge and
      // the gold one at the inner edge.
      for (double x : {0.0, w - 10}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 0, 10, h);
        shade(cr, pal::tomato, 0.15, 0.15);
        cairo_new_path(cr);
        // Half of the line's width of 2.4 is 1.2, so the stroke just touches the edge of the
        // picture without being cut.
        cairo_move_to(cr, x == 0 ? 1.2 : w - 1.2, 0);
        cairo_line_to(cr, x == 0 ? 1.2 : w - 1.2, h);
        outline(cr, 2.4);
        cairo_new_path(cr);
        cairo_move_to(cr, x == 0 ? 10 : w - 10, 0);
        cairo_line_to(cr, x == 0 ? 10 : w - 10, h);
        outline(cr, 1.4, pal::goldDark);
      }
      text(cr, title, w / 2, 36, 24, darken(accent, 0.35));
      // The icon and the logo are looked up like the art of the tutorial pages, so the prompt
      // follows any change to those pictures.
      place(*r, cr, icon, 46, 56, 80, 80);
      place(*r, cr, "logo_en/logo.png", 190, 52, 100, 84);
      text(cr, tap, w / 2, h - 34, 16, pal::choco);
    };
  };
  // The extension matters: writePicture makes this one a JPEG, while the follow prompt is a PNG.
  reg.add("media/store/ui/social/large_fb_like.jpg", 325, 182.5, "prompts",
          promptPicture("Like our page!", "media/dayEnd/fb.png", "Tap here to visit our page",
                        rgb(66, 103, 178)));
  reg.add("media/store/ui/social/large_tw_follow.png", 325, 182.5, "prompts",
          promptPicture("Follow us!", "media/dayEnd/tweet.png", "Tap here to follow us", rgb(80, 170, 230)));
  // A band of the prompts' frame, painted in the lower half only: the upper edge of the paint is the
  // picture's middle line, where the prompt puts its line.
  reg.add("media/store/line.png", 390, 70, "prompts", [](cairo_t* cr, double w, double h) {
    // The paint starts at y 35 of 70, and the upper half of the picture stays transparent.
    const double top = h / 2, lw = 2.4, rr = 9;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top + rr);
    // Cairo's angles run clockwise on the screen because y points down. From pi to 1.5 pi the arc
    // goes from the left side to the top, and the second one goes on from the top to the right
    // side.
    cairo_arc(cr, rr, top + rr, rr, kPi, 1.5 * kPi);
    cairo_line_to(cr, w - rr, top);
    cairo_arc(cr, w - rr, top + rr, rr, 1.5 * kPi, 2 * kPi);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    shade(cr, pal::tomato, 0.2, 0.15);
    cairo_new_path(cr);
    // The outline is a path of its own, set in by half its width so that it stays within the fill.
    // The corner radius shrinks from 9 to 7.8 to keep the same centre. It is left open at the
    // bottom, where the gold trim takes the place of a dark line.
    cairo_move_to(cr, lw / 2, h);
    cairo_line_to(cr, lw / 2, top + rr);
    cairo_arc(cr, rr, top + rr, rr - lw / 2, kPi, 1.5 * kPi);
    cairo_line_to(cr, w - rr, top + lw / 2);
    cairo_arc(cr, w - rr, top + rr, rr - lw / 2, 1.5 * kPi, 2 * kPi);
    cairo_line_to(cr, w - lw / 2, h);
    outline(cr, lw);
    // a light stripe along the band, and the gold trim where it meets the picture
    cairo_new_path(cr);
    cairo_move_to(cr, rr, top + 6);
    cairo_line_to(cr, w - rr, top + 6);
    // White at 30 percent lightens the band without hiding its shading.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The trim is 4 high and starts and ends one line width in from the sides, so it doesn't paint
    // over the dark outline there.
    cairo_rectangle(cr, lw, h - 4, w - 2 * lw, 4);
    setCol(cr, pal::gold);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, lw, h - 4);
    cairo_line_to(cr, w - lw, h - 4);
    outline(cr, 1.2, pal::goldDark);
  });

  // Promotion: the maker's other games, and the kids' apps banners and icons.
  for (int n = 1; n <= 5; ++n)
    reg.add("media/fullscreenAds/promo" + std::to_string(n) + ".png", 480, 265, "promotion",
            [n](cairo_t* cr, double w, double h) { promo(cr, w, h, n - 1); });
  // Each round makes one banner design, registered under two language folders, and an icon in the
  // same colour. The numbers start at 1, hence the index n - 1, and the loop's limit must match
  // the seven colours.
  for (int n = 1; n <= 7; ++n) {
    const std::array<Col, 7> c = {pal::tomato, pal::basil,      pal::gold,         pal::sky,
                                  pal::plum,   pal::terracotta, rgb(240, 150, 170)};
    Col cc = c[n - 1];
    // The colour and number are captured by value because both belong to this round of the loop
    // and drawing happens later.
    auto banner = [cc, n](cairo_t* cr, double w, double h) {
      cairo_new_path(cr);
      roundRect(cr, 1, 1, w - 2, h - 2, 12);
      // The fill keeps the path, so the outline after it strokes the same rounded rectangle
      // without building it again.
      shade(cr, cc, 0.3, 0.2);
      outline(cr, 2.4);
      for (int i = 0; i < 5; ++i) {
        // Five faces at 60, 170, 280, 390 and 500, which leaves room for their radius of 26 within
        // the width of 568.
        double x = 60 + i * 110;
        blob(
            cr, [&] { ellipse(cr, x, h / 2, 26, 26); }, lighten(cc, 0.5), 2.4, 0);
        cairo_new_path(cr);
        // Both eyes are put into one path and filled together.
        ellipse(cr, x - 8, h / 2 - 5, 3.5, 3.5);
        ellipse(cr, x + 8, h / 2 - 5, 3.5, 3.5);
        setCol(cr, pal::black);
        cairo_fill(cr);
        cairo_new_path(cr);
        // With y pointing down, angles between 0 and pi lie below the centre, so this arc is a
        // smile. The 0.3 taken off each end keeps it shorter than a half circle.
        cairo_arc(cr, x, h / 2 + 4, 9, 0.3, kPi - 0.3);
        outline(cr, 2.2);
        // Neighbouring banners get their lights on different faces: odd numbers on the first,
        // third and fifth, even numbers on the second and fourth.
        if ((i + n) % 2) gemLight(cr, x + 30, h / 2 - 22, 6);
      }
    };
    reg.add("media/sproutbay/en/banner" + std::to_string(n) + ".png", 568, 80, "promotion", banner);
    reg.add("media/sproutbay/ja/banner" + std::to_string(n) + ".png", 568, 80, "promotion", banner);
    reg.add("media/sproutbay/icons/icon" + std::to_string(n) + ".png", 50, 50, "promotion",
            [cc](cairo_t* cr, double w, double h) {
              cairo_new_path(cr);
              roundRect(cr, 1, 1, w - 2, h - 2, 10);
              shade(cr, cc, 0.3, 0.2);
              outline(cr, 1.8);
              // A smaller version of the banner's face, with eyes but no mouth, on a plate of the
              // same colour.
              blob(
                  cr, [&] { ellipse(cr, w / 2, h / 2, 15, 15); }, lighten(cc, 0.5), 1.8, 0);
              cairo_new_path(cr);
              ellipse(cr, w / 2 - 5, h / 2 - 3, 2.2, 2.2);
              ellipse(cr, w / 2 + 5, h / 2 - 3, 2.2, 2.2);
              setCol(cr, pal::black);
              cairo_fill(cr);
            });
  }
  // These are files and not pictures, so they are written once with no "@2" or "@4" copy, and the
  // text is made only when the file is written.
  reg.addFile("applipromotion/ios.html", "promotion", [] { return html("ios"); });
  reg.addFile("applipromotion/android.html", "promotion", [] { return html("android"); });
}

}  // namespace gen
