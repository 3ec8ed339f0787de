// brindosa_assetgen: draws every picture and synthesises every sound of the game into a resource folder.
//   brindosa_assetgen OUT_DIR [--only PREFIX] [--jobs N] [--extra REL_PATH]... [--sheets SHEET_DIR]
// Pictures are written at 1x, "@2" and "@4" under the path the game asks for; a manifest of every file
// goes to OUT_DIR/manifest.txt. With --sheets it writes one contact sheet per family instead.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>

#include "gen.h"

namespace fs = std::filesystem;
using namespace gen;

namespace {

std::string withSuffix(const std::string& path, const std::string& suffix) {
  auto dot = path.rfind('.');
  if (dot == std::string::npos) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

// The length is compared first because the sizes are unsigned: a string shorter than the ending
// would make the subtraction wrap round to a huge position.
bool endsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Draws one job at the given scale into a new ARGB surface. The surface starts fully transparent,
// and the caller owns it and must destroy it.
cairo_surface_t* render(const Job& job, double scale) {
  // Sizes are rounded to whole pixels, halves upwards: a height of 182.5 gives 183 pixels at scale
  // 1 and 365 at scale 2. The lower bound of 1 keeps a very small picture from getting an empty
  // surface.
  int pw = std::max(1, static_cast<int>(std::lround(job.w * scale)));
  int ph = std::max(1, static_cast<int>(std::lround(job.h * scale)));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(s);
  // The scale is taken back from the rounded pixel size rather than from the argument, so the
  // drawing reaches the last row and column exactly. For 182.5 units on 183 pixels it is about
  // 1.0027, and the two axes may differ slightly.
  cairo_scale(cr, pw / job.w, ph / job.h);
  job.draw(cr, job.w, job.h);
  cairo_destroy(cr);
  // Pending drawing has to reach the pixel memory before writeJpeg reads it directly.
  cairo_surface_flush(s);
  return s;
}

// Expects the 32-bit surface that render makes. JPEG has no alpha channel, so the picture is
// flattened onto white here. Returns false when the file can't be opened or closed.
bool writeJpeg(cairo_surface_t* s, const std::string& file) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Cairo may pad its rows, so each row is found by the stride and not by width times four.
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error handler must be in place before the compressor is created, because creating it can
  // already report errors through it.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set above. The quality comes
  // afterwards, since the defaults would overwrite it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 92, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(w * 3);
  // The library advances next_scanline with each row written, so the loop needs no counter of its
  // own.
  while (c.next_scanline < c.image_height) {
    const uint32_t* px = reinterpret_cast<const uint32_t*>(data + c.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      // premultiplied ARGB over white
      uint32_t p = px[x];
      // Cairo stores a pixel as one native 32-bit word, so the shifts pick the right channels on
      // either byte order.
      int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // A premultiplied channel is never larger than alpha, so adding the missing part of the
      // alpha can't pass 255. Half-transparent pure red, stored as alpha 128 and red 128, becomes
      // 255, 127, 127.
      row[x * 3 + 0] = static_cast<unsigned char>(r + (255 - a));
      row[x * 3 + 1] = static_cast<unsigned char>(g + (255 - a));
      row[x * 3 + 2] = static_cast<unsigned char>(b + (255 - a));
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&c, &rp, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // Buffered bytes may reach the disk only on closing, so the result of the close counts as part
  // of the write.
  return std::fclose(f) == 0;
}

// The extension picks the format: ".jpg" in lower case is flattened to JPEG, and any other name is
// written as PNG with its transparency. The parent folders are made first because neither writer
// creates them.
bool writePicture(cairo_surface_t* s, const std::string& file) {
  fs::create_directories(fs::path(file).parent_path());
  if (endsWith(file, ".jpg")) return writeJpeg(s, file);
  return cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Calls fn once for each index from 0 to n - 1 on the given number of threads and returns after
// all of them have joined. Callers can therefore capture their locals by reference. The number of
// threads must be at least 1, or no index is handled.
template <class F>
void parallel(size_t n, int jobs, F fn) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < jobs; ++t)
    pool.emplace_back([&] {
      // The atomic increment hands each index to one thread only, in rising order, so work placed
      // early in a list starts early. Each thread stops at its first index past the end, which
      // leaves the counter at n plus the number of threads.
      for (size_t i; (i = next++) < n;) fn(i);
    });
  for (auto& th : pool) th.join();
}

// One contact sheet per family: each picture at "@2" on a checkerboard, labelled with its path.
bool writeSheets(const Registry& reg, const fs::path& dir, int jobs) {
  std::map<std::string, std::vector<const Job*>> families;
  for (const Job& j : reg.pictures) families[j.family].push_back(&j);
  // The names are copied into a vector because parallel works with indexes and a map has none.
  std::vector<std::string> names;
  for (auto& [k, v] : families) names.push_back(k);
  fs::create_directories(dir);
  // Workers of several families may clear this flag at the same moment, hence the atomic.
  std::atomic<bool> ok{true};
  parallel(names.size(), jobs, [&](size_t fi) {
    // The name came from this map, so the lookup finds an existing entry and never inserts one
    // while other threads are reading.
    const auto& list = families[names[fi]];
    const double maxW = 520, label = 32, pad = 14, sheetW = 2200;
    struct Cell {
      const Job* job;
      double x, y, w, h, k;
    };
    // The layout is worked out completely before anything is drawn, because the height of the
    // sheet is known only after the last row.
    std::vector<Cell> cells;
    double x = pad, y = pad, rowH = 0;
    for (const Job* j : list) {
      // Cells are sized for the "@2" picture. One wider than 520 is shrunk in proportion: 312 x
      // 208 doubles to 624 x 416, k becomes 0.833 and the cell 520 x 346.7.
      double w = j->w * 2, h = j->h * 2, k = 1;
      if (w > maxW) {
        k = maxW / w;
        w = maxW;
        h *= k;
      }
      // A narrow picture still takes a column of 250, which leaves room for its label.
      double cw = std::max(w, 250.0);
      // Starts a new row when the cell would cross the right margin. With the smallest columns the
      // step is 264, so eight fit across 2200. The next row starts below the tallest cell of the
      // row just ended, its label included.
      if (x + cw + pad > sheetW) {
        x = pad;
        y += rowH + pad;
        rowH = 0;
      }
      cells.push_back({j, x, y, w, h, k});
      x += cw + pad;
      rowH = std::max(rowH, h + label);
    }
    // The last row has not been added to y yet, so its height is added here.
    double total = y + rowH + pad;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(sheetW), static_cast<int>(total));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.9);
    cairo_paint(cr);
    for (const Cell& c : cells) {
      // The checkerboard shows through wherever the picture is transparent. The squares at the
      // right and bottom edges are cut to the cell, so the board never sticks out past the
      // picture's box.
      for (double cy = 0; cy < c.h; cy += 10)
        for (double cx = 0; cx < c.w; cx += 10) {
          bool dark = (static_cast<int>(cx / 10) + static_cast<int>(cy / 10)) % 2;
          cairo_set_source_rgb(cr, dark ? 0.8 : 0.97, dark ? 0.8 : 0.97, dark ? 0.8 : 0.97);
          cairo_rectangle(cr, c.x + cx, c.y + cy, std::min(10.0, c.w - cx), std::min(10.0, c.h - cy));
          cairo_fill(cr);
        }
      // Rendered at 2 to match the cell's measure; k then shrinks only the pictures that were too
      // wide.
      cairo_surface_t* pic = render(*c.job, 2);
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_scale(cr, c.k, c.k);
      cairo_set_source_surface(cr, pic, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(pic);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 11);
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      // two lines: the folder, then the file name with its size
      std::string p = c.job->path;
      auto slash = p.rfind('/');
      std::string folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
      char size[64];
      std::snprintf(size, sizeof size, "  (%g x %g)", c.job->w, c.job->h);
      std::string file = (slash == std::string::npos ? p : p.substr(slash + 1)) + size;
      // The two baselines, 13 and 26 below the picture, lie within the 32 units that the layout
      // keeps for the label.
      cairo_move_to(cr, c.x, c.y + c.h + 13);
      cairo_show_text(cr, folder.c_str());
      cairo_move_to(cr, c.x, c.y + c.h + 26);
      cairo_show_text(cr, file.c_str());
    }
    cairo_destroy(cr);
    // A failed sheet clears the flag but doesn't stop the other families.
    if (cairo_surface_write_to_png(s, (dir / (names[fi] + ".png")).c_str()) != CAIRO_STATUS_SUCCESS)
      ok = false;
    cairo_surface_destroy(s);
  });
  return ok;
}

// A review sheet at the sizes the game really shows: store toppings as the shop card's 50 x 50, desk
// boxes, heads at 60 x 60 and pizzas in the order balloon (45 x 29), each pixel shown twice as large.
bool writeSmallReview(const Registry& reg, const fs::path& dir) {
  struct Item {
    const Job* job;
    double w, h;
  };
  // The rows hold pointers into the registry, so the registry must not grow while they are in use.
  std::vector<std::vector<Item>> rows(4);
  for (const Job& j : reg.pictures) {
    if (j.family == "toppings-store") rows[0].push_back({&j, 50, 50});
    if (j.family == "toppings-box") rows[1].push_back({&j, j.w, j.h});
    if (j.family == "customers" && j.w == 60) rows[2].push_back({&j, 60, 60});
    if (j.family == "pizzas") rows[3].push_back({&j, 45, 29});
  }
  const double pad = 6, zoom = 2;
  // This pass measures each group as one unbroken row. Drawing below wraps at the capped width, so
  // the surface is made twice as high as measured to give the extra rows and wider gaps room.
  double width = 0, height = pad;
  for (auto& r : rows) {
    double x = pad, h = 0;
    for (auto& it : r) {
      x += it.w * zoom + pad;
      h = std::max(h, it.h * zoom);
    }
    width = std::max(width, x);
    height += h + pad;
  }
  width = std::min(width, 2400.0);
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height * 2));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.96, 0.94, 0.9);
  cairo_paint(cr);
  double y = pad;
  for (auto& r : rows) {
    double x = pad, h = 0;
    for (auto& it : r) {
      if (x + it.w * zoom > width) {
        x = pad;
        y += h + pad;
        h = 0;
      }
      // A copy of the job takes the smaller size, and its draw function scales before calling the
      // original. The original still gets its own size, so its outlines and details shrink with it
      // as in a scaled picture.
      Job small = *it.job;
      small.w = it.w;
      small.h = it.h;
      double sx = it.w / it.job->w, sy = it.h / it.job->h;
      small.draw = [&it, sx, sy](cairo_t* c, double, double) {
        cairo_scale(c, sx, sy);
        it.job->draw(c, it.job->w, it.job->h);
      };
      cairo_surface_t* pic = render(small, 1);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, zoom, zoom);
      cairo_set_source_surface(cr, pic, 0, 0);
      // Nearest-neighbour sampling keeps each real pixel a sharp 2 x 2 block. The filter belongs
      // to the current source, so it has to be set after the surface becomes the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(pic);
      x += it.w * zoom + pad;
      h = std::max(h, it.h * zoom);
    }
    y += h + pad * 3;
  }
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(s, (dir / "review-actual-size.png").c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

// A mock of the day's screen (a 568 x 320 phone, content 480 wide) laid out from the pictures, to
// review how they read together.
bool writeDayMock(const Registry& reg, const fs::path& dir) {
  std::map<std::string, const Job*> by;
  for (const Job& j : reg.pictures) by[j.path] = &j;
  const double W = 480, H = 320, M = 44, zoom = 2;
  // The surface is (480 + 88) * 2 = 1136 by 640 pixels. After the shift below, x 0 is the left
  // edge of the content and the side margins run from -44 to 0 and from 480 to 524.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>((W + 2 * M) * zoom),
                                                  static_cast<int>(H * zoom));
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, zoom, zoom);
  cairo_translate(cr, M, 0);
  // Draws a picture centred on (cx, cy) and stretched to w x h. A path that isn't registered is
  // skipped. Later calls cover earlier ones, so the order below is the stacking order: background,
  // people, table, desk.
  auto put = [&](const std::string& path, double cx, double cy, double w, double h) {
    auto it = by.find(path);
    if (it == by.end()) return;
    cairo_save(cr);
    cairo_translate(cr, cx - w / 2, cy - h / 2);
    cairo_scale(cr, w / it->second->w, h / it->second->h);
    cairo_new_path(cr);
    it->second->draw(cr, it->second->w, it->second->h);
    cairo_restore(cr);
  };
  put("media/game/backgrounds/bg1.png", W / 2, 192, 682, 384);
  put("media/game/ui/day.png", 130, 15, 80, 25);
  put("media/game/ui/missionbar.png", W / 2, 15, 130, 24);
  const double seats[4] = {53, 173, 293, 413};
  const char* sexes[4] = {"female1", "male2", "female3", "male5"};
  for (int i = 0; i < 4; ++i) {
    // The head's centre comes to 127 and the body's to 207. Seat 3 is the odd one out, with the
    // angry head and another satisfaction picture.
    double fy = H + 10 - 203;
    put(std::string("media/game/friendsBody/body/") + sexes[i] + ".png", seats[i], fy + 80, 80, 114);
    put(std::string(i == 3 ? "media/game/friendsBody/angryHead/angry" : "media/game/friendsBody/head/") +
            sexes[i] + ".png",
        seats[i], fy, 60, 60);
    put("media/game/ui/satisfac" + std::to_string(i == 3 ? 3 : 1) + ".png", seats[i] - 35, fy + 20, 12, 44);
    put("media/game/friendsBody/balloon_normal.png", seats[i] + 25, fy - 25, 70, 56);
    put(i == 1 ? "media/store/wine2.png" : "media/game/pizzas/hawaiian.png", seats[i] + 25, fy - 30,
        i == 1 ? 23 : 45, i == 1 ? 38 : 29);
  }
  put("media/game/ui/time.png", W - 106, 20, 36, 36);
  put("media/game/ui/bank.png", 45, 15, 80, 25);
  put("media/game/ui/express.png", W - 64, 21, 33, 32);
  put("media/game/ui/store.png", W - 148, 22, 33.3, 34.2);
  put("media/game/ui/pause.png", W - 22, 22, 33.3, 35.1);
  // The table is 195 high and centred at 232.5, so it runs from 135 to 330 and hides the lower
  // part of the people drawn before it.
  put("media/game/cheftables/table1.png", W / 2, H + 10 - (H / 2 + 35) / 2, W + 2 * M, H / 2 + 35);
  // the desk, its top (y 0) 170 above the screen's bottom edge
  const double top = H + 5 - 170;
  const char* boxes[9] = {"pineapple", "ham-champagne", "chicken", "pepperoni", "mushroom",
                          "tomato",    "olive",         "",        ""};
  for (int i = 0; i < 9; ++i) {
    int c = i % 3, r = i / 3;
    // Columns are 62 apart for boxes 65 wide, and rows 47 apart for boxes 53 high, so neighbours
    // overlap by 3 and 6. The first box has its left edge at -44 and its bottom 68 below the
    // desk's top.
    double left = c * (65 - 3) - M, bottom = r * (65 - 18) + 53 + 15;
    std::string p = boxes[i][0]
                        ? std::string("media/game/ingredients/container/container-") + boxes[i] + ".png"
                        : "media/game/ingredients/container/container-empty.png";
    put(p, left + 32.5, top + bottom - 26.5, 65, 53);
  }
  // With W at 480 the bracket is -5 / 3, so panX comes to about 321.7. The side mat, oven, pizza
  // and filling are all placed from it and move together.
  double panX = 3 * 65 + 55 + 75 + 2 * ((W - 3 * 65 - 60 - 158 - 72) / 3);
  put("media/game/cheftables/sidemat.png", panX - 103, top + 75 + 17, 50, 139);
  put("media/store/wine1.png", panX - 103, top + 35, 35, 66);
  put("media/store/spaghetti1.png", panX - 103, top + 90, 59, 37);
  put("media/game/cheftables/ovenclosed.png", panX, top + 75 + 60 + 15, 150, 35);
  put("media/game/pizzas/noncook.png", panX, top + 75, 150, 120);
  put("media/game/ingredients/fillets/pepperoni.png", panX, top + 75, 150, 120);
  put("media/game/ingredients/container/container-cheese.png", W + M - 37, top + 34, 74, 68);
  put("media/game/ingredients/container/container-dough.png", W + M - 38, top + 68 - 10 + 35.5, 76, 71);
  // This is 274, ten above the lower edge of the dough container, so the bin overlaps it. The lid
  // is drawn last, over the bin.
  double binTop = top + 68 - 10 + 71 - 10;
  put("media/game/ingredients/dustbin.png", W + M - 35.5, binTop + 23, 71, 46);
  put("media/game/ingredients/dustbin_lid.png", W + M - 35, binTop + 17, 66, 37);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(s, (dir / "review-day-mock.png").c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace

// Returns 2 for a bad command line, 1 for a duplicate path or a failed write, and 0 when all went
// well.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr
        << "usage: brindosa_assetgen OUT_DIR [--only PREFIX] [--jobs N] [--extra PATH]... [--sheets DIR]\n";
    return 2;
  }
  fs::path out = argv[1];
  std::string only, sheets;
  std::vector<std::string> extra;
  // The hardware count may be reported as 0, and parallel needs at least one thread.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but stands last fails its test and ends as an unknown argument.
    // A --jobs value of 0 or one that isn't a number becomes 1.
    if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--jobs" && i + 1 < argc)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--extra" && i + 1 < argc)
      extra.push_back(argv[++i]);
    else if (a == "--sheets" && i + 1 < argc)
      sheets = argv[++i];
    else {
      std::cerr << "unknown argument " << a << "\n";
      return 2;
    }
  }

  // Registration only stores draw functions. It has to be finished before pointers to the jobs are
  // taken, since a growing vector moves its elements. The registry must also outlive all drawing,
  // because the pages look up other pictures in it.
  Registry reg;
  addFood(reg);
  addPeople(reg);
  addDesk(reg);
  addShopItems(reg);
  addScreens(reg);
  addPages(reg);
  addSounds(reg);

  // Every path once: a second registration of a path is a mistake in the generator.
  std::set<std::string> seen;
  // Pictures and files share one set, so a path can't be used by both. The set later supplies the
  // manifest's list.
  for (const Job& j : reg.pictures)
    if (!seen.insert(j.path).second) {
      std::cerr << "duplicate picture " << j.path << "\n";
      return 1;
    }
  for (const FileJob& f : reg.files)
    if (!seen.insert(f.path).second) {
      std::cerr << "duplicate file " << f.path << "\n";
      return 1;
    }

  // Sheet mode writes none of the game's files and ignores --only and --extra. The first step that
  // fails stops the ones after it.
  if (!sheets.empty())
    return writeSheets(reg, sheets, jobs) && writeSmallReview(reg, sheets) && writeDayMock(reg, sheets) ? 0
                                                                                                        : 1;

  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  auto wanted = [&](const std::string& p) { return only.empty() || p.rfind(only, 0) == 0; };
  std::vector<const Job*> pics;
  for (const Job& j : reg.pictures)
    if (wanted(j.path)) pics.push_back(&j);
  // Biggest first, so the long jobs do not end up last on one thread.
  std::stable_sort(pics.begin(), pics.end(),
                   [](const Job* a, const Job* b) { return a->w * a->h > b->w * b->h; });
  struct Task {
    const Job* job;
    double scale;
    const char* suffix;
  };
  // Each picture becomes three independent tasks, the 4x one first as it has the most pixels. The
  // suffixes are string literals, so keeping bare pointers to them is enough.
  std::vector<Task> tasks;
  for (const Job* j : pics)
    for (auto [scale, suffix] : {std::pair{4.0, "@4"}, {2.0, "@2"}, {1.0, ""}})
      tasks.push_back({j, scale, suffix});
  std::vector<const FileJob*> files;
  for (const FileJob& f : reg.files)
    if (wanted(f.path)) files.push_back(&f);

  std::atomic<bool> ok{true};
  std::mutex errMu;
  // Sounds take longest: start them first, beside the pictures.
  parallel(files.size() + tasks.size(), jobs, [&](size_t i) {
    // Indexes below the number of files are files and the rest are pictures: with 3 files, index 5
    // is tasks[2].
    if (i < files.size()) {
      const FileJob& f = *files[i];
      fs::path p = out / f.path;
      fs::create_directories(p.parent_path());
      std::string bytes = f.bytes();
      // Binary mode keeps the platform from translating line ends inside the sound data.
      std::ofstream o(p, std::ios::binary);
      o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!o) {
        // The lock keeps messages from different threads from mixing within a line. A failure is
        // remembered for the exit code while the other tasks go on.
        std::lock_guard<std::mutex> l(errMu);
        std::cerr << "cannot write " << p << "\n";
        ok = false;
      }
      return;
    }
    const Task& t = tasks[i - files.size()];
    cairo_surface_t* s = render(*t.job, t.scale);
    std::string file = (out / withSuffix(t.job->path, t.suffix)).string();
    if (!writePicture(s, file)) {
      std::lock_guard<std::mutex> l(errMu);
      std::cerr << "cannot write " << file << "\n";
      ok = false;
    }
    cairo_surface_destroy(s);
  });

  // A run limited by --only leaves an existing manifest as it is.
  if (only.empty()) {
    std::map<std::string, const Job*> byPath;
    for (const Job& j : reg.pictures) byPath[j.path] = &j;
    // The extra paths are sorted in with the registered ones. They are only listed, not created,
    // and appear as "file" like any path that has no picture job.
    std::vector<std::string> all(seen.begin(), seen.end());
    for (auto& e : extra) all.push_back(e);
    std::sort(all.begin(), all.end());
    std::ofstream m(out / "manifest.txt");
    m << "# Every file of the resource folder the game can ask for.\n"
         "# picture PATH W H: drawn at W x H content units, also written as @2 and @4; file PATH: as is.\n";
    for (auto& p : all) {
      auto it = byPath.find(p);
      if (it != byPath.end())
        m << "picture " << p << " " << it->second->w << " " << it->second->h << "\n";
      else
        m << "file " << p << "\n";
    }
    if (!m) ok = false;
  }
  return ok ? 0 : 1;
}
