// The resource folder: every file the game can ask for is there, in every variant, and decodes;
// the sounds play through SDL2_mixer; the generator gives the same bytes every time.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

// SDL's headers are used here only to prove that the media decode the way the game will load them.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/utility.h"
#include "datas/recipeDesk.h"
#include "datatables/catalog.h"
#include "datatables/itemtypes.h"
#include "datatables/languages.h"

namespace fs = std::filesystem;

// The environment of this process, handed to the generator so that it runs under the same
// settings. POSIX leaves this declaration to the program.
extern char** environ;

namespace {

// The environment variable wins. Without it the folder is looked up relative to the working
// directory, so the tests then have to be started from the directory that holds bin.
fs::path resourceDir() {
  const char* d = std::getenv("BRINDOSA_RESOURCE_DIR");
  return d ? fs::path(d) : fs::path("bin/resources");
}

// One line of the manifest. The size is filled in for pictures only and is a double because it is
// scaled before it is rounded.
struct Entry {
  bool picture;
  double w = 0, h = 0;
};

// Reads lines of the form "kind path", with a width and a height after a picture. Fields are split
// at white space, so a path cannot contain a space. A path listed twice keeps its last entry, and
// a file that cannot be opened gives an empty map, which is why the tests first assert that the
// map is not empty.
std::map<std::string, Entry> readManifest() {
  std::map<std::string, Entry> m;
  std::ifstream in(resourceDir() / "manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string kind, path;
    ss >> kind >> path;
    Entry e{kind == "picture"};
    if (e.picture) ss >> e.w >> e.h;
    m[path] = e;
  }
  return m;
}

std::string withSuffix(const std::string& path, const std::string& suffix) {
  auto dot = path.rfind('.');
  return path.substr(0, dot) + suffix + path.substr(dot);
}

// Reads in binary mode so that the bytes stay as they are. A file that cannot be opened gives an
// empty string, which then fails the caller's comparison or size check.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Width and height from a PNG's header, or {0, 0} when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& p) {
  std::string b = slurp(p);
  // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type.
  // Width and height follow at 16 and 20, so 24 bytes are needed before either is read.
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  // PNG numbers have the highest byte first: 00 00 01 2C is 256 + 44 = 300. The casts matter where
  // char is signed, as a byte of 0x80 or more would otherwise turn negative and spoil the higher
  // bits.
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Every path the game's code names, family by family. Written out here on its own, so that a path the
// generator forgets fails the test instead of dropping out of the manifest unnoticed.
std::vector<std::string> pathsTheGameAsksFor() {
  // The same path may be added more than once, as media/game/pizzas/burnt.png is. That only checks
  // it twice.
  std::vector<std::string> v;
  const std::vector<std::string> toppings = {
      "ham-champagne",    "capsicum-green", "capsicum-red", "chicken",     "fetacheese", "groundedbeef",
      "ham-slice",        "jalapenos",      "mushroom",     "olive",       "onion-red",  "onion-spanish",
      "onion-white",      "pepperoni",      "pineapple",    "rasherbacon", "sausage",    "shrimp",
      "spinach",          "steak",          "tomato",       "asparagus",   "brocolli",   "chicken-roasted",
      "chicken-teriyaki", "chilli",         "corn",         "squid",       "tuna"};
  // Each topping needs three pictures: in the store, in its container and as laid on the pizza.
  // The 29 names give 87 paths.
  for (auto& t : toppings) {
    v.push_back("media/store/" + t + ".png");
    v.push_back("media/game/ingredients/container/container-" + t + ".png");
    v.push_back("media/game/ingredients/fillets/" + t + ".png");
  }
  // The last three, burnt, noncook and emptypan, are states of a pan and not recipes, but they sit
  // in the same folder under the same pattern.
  const std::vector<std::string> pizzas = {"cheese",
                                           "hawaiian",
                                           "pepperoni",
                                           "bangers-beef",
                                           "bbqchicken-rasherbacon",
                                           "cappricciosa",
                                           "cayennechicken",
                                           "chicken-feta",
                                           "creamychicken-cherrytomato",
                                           "extravaganza",
                                           "garlicprawn",
                                           "ham-cheese",
                                           "hot-spicy-beef",
                                           "margherita",
                                           "mustard-beef-bacon",
                                           "spanish-feta",
                                           "spinachalfredo",
                                           "steakhouse",
                                           "vegetarian",
                                           "alfredo",
                                           "bbqbeef",
                                           "bbqchicken",
                                           "beef",
                                           "chickenbacon",
                                           "chillibeef",
                                           "countrystyle",
                                           "farmerschoice",
                                           "freshveggie",
                                           "gigameat",
                                           "hot-spicypepperoni",
                                           "italianchicken",
                                           "tuna",
                                           "italianese",
                                           "mexican",
                                           "mexicanwave",
                                           "seafoodmix",
                                           "spicy",
                                           "steakprawn",
                                           "teriyakichicken",
                                           "burnt",
                                           "noncook",
                                           "emptypan"};
  for (auto& p : pizzas) v.push_back("media/game/pizzas/" + p + ".png");
  // Cheese and dough are kept out of the topping list. Dough has a store picture and a container
  // here but no fillet, so the loop above would ask for one too many.
  for (const char* p :
       {"media/store/cheese.png", "media/store/dough.png", "media/game/ingredients/fillets/cheese.png",
        "media/game/ingredients/container/container-empty.png",
        "media/game/ingredients/container/container-right-overlay.png",
        "media/game/ingredients/container/container-cheese.png",
        "media/game/ingredients/container/container-dough.png"})
    v.push_back(p);
  // Two sexes with five figures each and three pictures per figure make 30 paths. The angry head
  // repeats the word in its file name: angryHead/angryfemale1.png.
  for (const char* sex : {"female", "male"})
    for (int n = 1; n <= 5; ++n) {
      std::string id = sex + std::to_string(n);
      v.push_back("media/game/friendsBody/body/" + id + ".png");
      v.push_back("media/game/friendsBody/head/" + id + ".png");
      v.push_back("media/game/friendsBody/angryHead/angry" + id + ".png");
    }
  for (const char* p : {"media/game/friendsBody/balloon_normal.png",
                        "media/game/friendsBody/questionmark.png",
                        "media/game/friendsBody/sweat.png",
                        "media/game/friendsBody/angry.png",
                        "media/game/friendsBody/eat_animation.png",
                        "media/game/friendsBody/border.jpg",
                        "media/game/ui/satisfac1.png",
                        "media/game/ui/satisfac2.png",
                        "media/game/ui/satisfac3.png",
                        "media/game/cheftables/ovenclosed.png",
                        "media/game/cheftables/ovenopen.png",
                        "media/game/cheftables/ovencooking.png",
                        "media/game/ingredients/dustbin.png",
                        "media/game/delivery/pizza-man1.png",
                        "media/game/delivery/pizza-man2.png",
                        "media/game/ui/bank.png",
                        "media/game/ui/day.png",
                        "media/game/ui/time.png",
                        "media/game/ui/time_mask.png",
                        "media/game/ui/time_mask_half.png",
                        "media/game/ui/missionbar.png"})
    v.push_back(p);
  // Six numbered sets of 19 pictures, 15 from the store folder and 4 from elsewhere, make 114
  // paths. A seventh set in the game needs the limit raised here.
  for (int n = 1; n <= 6; ++n) {
    std::string k = std::to_string(n);
    for (const char* t : {"cutlery", "fork", "spoon", "knife", "plate", "glass", "mat", "salt", "pepper",
                          "napkin", "wine", "spaghetti", "soup", "table", "bg"})
      v.push_back("media/store/" + std::string(t) + k + ".png");
    v.push_back("media/game/cheftables/table" + k + ".png");
    v.push_back("media/game/backgrounds/bg" + k + ".png");
    v.push_back("media/iap/item_coin" + k + ".png");
    v.push_back("media/iap/item_hint" + k + ".png");
  }
  // Only the first element spells out std::pair; the type of the list is deduced from it and the
  // other braces convert to it. The number is how many pages a tutorial has, counted from 1, so
  // there are 8 + 6 + 5 + 4 = 23 pages.
  for (auto [prefix, pages] : {std::pair{"media/tutorials/page/1_making_pizza/tutorial1_", 8},
                               {"media/tutorials/page/2_store_buy/tutorial2_", 6},
                               {"media/tutorials/page/3_fb_tag/tutorial3_", 5},
                               {"media/tutorials/page/4_free_coins/tutorial4_", 4}})
    for (int i = 1; i <= pages; ++i) v.push_back(prefix + std::to_string(i) + ".png");
  for (const char* c :
       {"btn_check_on", "btn_check_on_pressed", "btn_check_on_disable", "btn_check_on_disable_focused",
        "btn_check_off", "btn_check_off_selected", "btn_check_off_disable", "btn_check_off_disable_focused"})
    v.push_back("media/checkbox/" + std::string(c) + ".png");
  for (const char* p :
       {"media/store/napkin3_store.png", "media/store/operationtime1.png", "media/iap/item_express.png",
        "media/game/ui/sfxon.png", "media/game/ui/sfxoff.png", "media/game/ui/bgmon.png",
        "media/game/ui/bgmoff.png", "media/game/ui/recipebook.png", "media/game/ui/pause_border.png",
        "media/game/ui/pause_home.png", "media/game/ui/pause_resume.png", "media/store/ui/coins.png",
        "media/store/ui/coins_free.png", "media/store/ui/coinsbutton.png",
        "media/store/ui/coinsbuttonpressed.png", "media/dayEnd/board.png", "media/dayEnd/btn_continue.png",
        "media/dayEnd/btn_home.png", "media/dayEnd/bubble.png", "media/dayEnd/bubblefail.png",
        "media/dayEnd/chef.png", "media/dayEnd/door_left.png", "media/dayEnd/door_right.png",
        "media/dayEnd/fb.png", "media/dayEnd/replay.png", "media/dayEnd/sadchef.png",
        "media/dayEnd/store.png", "media/dayEnd/tweet.png", "media/main_menu/bg_new.png",
        "media/main_menu/door_left.png", "media/main_menu/door_right.png", "media/main_menu/fblogin.png",
        "media/main_menu/gamecenter.png", "media/main_menu/logintext.png", "media/main_menu/logo.png",
        "media/main_menu/menubutton.png", "media/main_menu/setting.png", "media/main_menu/settingpressed.png",
        "logo_en/logo.png", "logo_ja/logo.png", "media/store/coin1.png", "media/store/line.png",
        "media/store/ui/arrow_left.png", "media/store/ui/arrow_left_pressed.png",
        "media/store/ui/arrow_right.png", "media/store/ui/arrow_right_pressed.png",
        "media/store/ui/btn_return.png", "media/store/ui/btn_return_pressed.png",
        "media/store/ui/buybutton.png", "media/store/ui/cancelbutton.png",
        "media/store/ui/facebookbutton.png", "media/store/ui/fbbutton.png", "media/store/ui/fbwindow.png",
        "media/store/ui/popout.png", "media/store/ui/social/large_fb_like.jpg",
        "media/store/ui/social/large_tw_follow.png", "media/store/ui/tweetbutton.png",
        "media/store/ui/tweetwindow.png", "media/store/ui/twitterbutton.png", "media/tutorials/arrow.png",
        "media/tutorials/box.png", "media/tutorials/button.png", "media/tutorials/page/background.png",
        "media/tutorials/page/bg.png", "media/tutorials/page/button_backa.png",
        "media/tutorials/page/button_backb.png", "media/tutorials/page/header.png",
        "media/tutorials/page/tutorial1_a.png", "media/tutorials/page/tutorial1_b.png",
        "media/tutorials/page/tutorial2_a.png", "media/tutorials/page/tutorial2_b.png",
        "media/tutorials/page/tutorial3_a.png", "media/tutorials/page/tutorial3_b.png",
        "media/settings/en.png", "media/settings/jp.png", "media/settings/zh-Hans.png",
        "media/icons/icon.png", "media/icons/iconHD.png", "media/fullscreenAds/x.png",
        "media/iap/btn_quit.png", "applipromotion/ios.html", "applipromotion/android.html",
        // names the media chose where the code names none (assets/NAMES.md)
        "media/game/ingredients/dustbin_lid.png", "media/game/cheftables/sidemat.png",
        "media/game/ui/express.png", "media/game/ui/store.png", "media/game/ui/pause.png",
        "media/game/pizzas/burnt.png", "media/dayEnd/toggle.png", "media/store/ui/shop_bg.png",
        "media/store/ui/frame.png", "media/store/ui/roof.png", "media/store/ui/title_border.png",
        "media/store/ui/tab.png", "media/store/ui/panel.png", "media/store/ui/express_icon.png",
        "media/store/ui/hint_icon.png", "media/store/ui/card.png", "media/store/ui/tick.png",
        "media/store/ui/padlock.png", "media/store/ui/ribbon.png", "media/store/ui/badge.png",
        "media/store/ui/close.png", "media/store/ui/recipe_bg.png", "media/store/ui/recipe_panel.png",
        "media/store/ui/recipe_window.png", "media/store/ui/cell_inuse.png", "media/store/ui/cell_owned.png",
        "media/store/ui/cell_locked.png", "media/iap/iap_bg.png", "media/iap/card.png",
        "media/iap/buybutton.png", "media/iap/family_coin.png", "media/iap/family_express.png",
        "media/iap/family_hint.png", "media/iap/offer_frame.png", "media/iap/offer_buy.png",
        "media/store/ui/coupon_board.png", "media/store/ui/coupon_field.png",
        "media/store/ui/coupon_check.png", "media/store/ui/likebutton.png", "media/store/ui/followbutton.png",
        "media/daily/bg.png", "media/daily/window.png", "media/daily/box_open.png",
        "media/daily/box_closed.png", "media/daily/bigbox_open.png", "media/daily/bigbox_closed.png",
        "media/daily/present.png", "media/wheel/wheel.png", "media/wheel/peg.png", "media/wheel/needle.png",
        "media/wheel/board.png", "media/wheel/bg.png", "media/wheel/share_frame.png",
        "media/audio/cash-register.mp3", "media/audio/daily-reward.mp3", "media/audio/wheel-hit.mp3",
        "media/audio/wheel-win.mp3"})
    v.push_back(p);
  // The recipe dialog's cards, their topping boxes and its close button; the coupon page's prize.
  for (const auto& pizza : datatables::byType("pizza")->list) {
    // These names follow the catalogue instead of a written list, so a new pizza is covered
    // without a change here. The card's picture name is split at '_' and each part names a topping
    // box. A hyphen, as in ham-slice, does not split.
    v.push_back("media/game/sushi/" + recipeDesk::pictureName(pizza->ingredients) + ".png");
    for (const auto& t : utility::split(recipeDesk::pictureName(pizza->ingredients), '_'))
      v.push_back("media/game/ingredients/" + t + "_container.png");
  }
  v.push_back("media/game/ui/openbook.png");
  v.push_back("media/store/coin1.png");
  for (int n = 1; n <= 5; ++n) v.push_back("media/fullscreenAds/promo" + std::to_string(n) + ".png");
  // Each number needs a banner in both languages and an icon shared by them, 21 paths in all.
  for (int n = 1; n <= 7; ++n) {
    v.push_back("media/sproutbay/en/banner" + std::to_string(n) + ".png");
    v.push_back("media/sproutbay/ja/banner" + std::to_string(n) + ".png");
    v.push_back("media/sproutbay/icons/icon" + std::to_string(n) + ".png");
  }
  for (const char* p : {"media/audio/button-pause.mp3", "media/audio/bgm_1.mp3", "media/audio/oven.mp3",
                        "media/audio/pizza-vroom.mp3", "media/audio/day-end.mp3", "alarm.caf"})
    v.push_back(p);
  for (const char* p :
       {"fonts/BebasNeue-Bold.otf", "fonts/RobotoCondensed-Bold.ttf", "fonts/wqy-microhei.ttc"})
    v.push_back(p);
  return v;
}

// Runs the generator into a folder; argv only, no shell.
int runGenerator(const fs::path& out, const std::string& only) {
  // The generator is expected next to the resource folder: for bin/resources it is
  // bin/brindosa_assetgen. A folder given with a slash at its end would have itself as
  // parent_path, so it must be given without one.
  fs::path exe = resourceDir().parent_path() / "brindosa_assetgen";
  std::vector<std::string> args = {exe.string(), out.string(), "--only", only, "--jobs", "4"};
  std::vector<char*> argv;
  // The reference is essential: the pointers lead into the strings of args, and those of a copy
  // would dangle after each pass. For the same reason args must not change before the spawn.
  for (auto& a : args) argv.push_back(a.data());
  // The argument list has no count, so the null pointer is what ends it.
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawn returns the error number itself, with 0 for success, and takes the path as given
  // without searching PATH.
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // Waits for the child to end, so its files are complete when the function returns, and also
  // clears its process entry.
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1. A result of 0 therefore means that
  // the generator ran to its end and reported success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test runs at the same time apart. Process ids come round again, so anything
// left under the same name is removed first and the folder always starts empty.
fs::path tempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("brindosa-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

}  // namespace

TEST(Resources, EveryPathTheGameNamesIsInTheManifestAndOnDisk) {
  auto manifest = readManifest();
  // Without this check a missing manifest would show up as one failure for each path instead of
  // one clear message.
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << resourceDir();
  for (const std::string& p : pathsTheGameAsksFor()) {
    // The manifest and the disk are checked apart, as either can lack a file the other has. EXPECT
    // keeps the loop going, so one run lists all the gaps.
    EXPECT_TRUE(manifest.count(p)) << p << " is not in the manifest";
    EXPECT_TRUE(fs::exists(resourceDir() / p)) << p << " is missing";
  }
}

TEST(Resources, EveryPictureTheCatalogueRowsNameIsThere) {
  auto manifest = readManifest();
  ASSERT_FALSE(manifest.empty());
  std::vector<std::string> paths;
  for (const char* type :
       {"ingredient", "pizza", "wine", "spaghetti", "soup", "cheftable", "cutlery", "plate", "glass", "mat",
        "salt", "pepper", "napkin", "background", "operationtime", "coin", "hint", "express"}) {
    const CatalogTable* t = datatables::byType(type);
    // An unknown type gives no table, and the loop below would read through the null pointer, so
    // the test stops here.
    ASSERT_NE(t, nullptr) << type;
    for (const CatalogRow& r : t->list) {
      // Pointers are used so that one loop can cover all six picture fields without copying them.
      // A row fills only those its type uses, and the empty ones are skipped.
      for (const std::string* p :
           {&r->img, &r->usageImg, &r->imgFork, &r->imgSpoon, &r->imgKnife, &r->imgStore})
        if (!p->empty()) paths.push_back(*p);
      // Toppings and pizzas carry a bare picture name from which paths are built, so the folder
      // patterns are repeated here. They have to match those in pathsTheGameAsksFor.
      if (t->type == "ingredient") {
        paths.push_back("media/store/" + r->imgName + ".png");
        paths.push_back("media/game/ingredients/container/container-" + r->imgName + ".png");
        paths.push_back("media/game/ingredients/fillets/" + r->imgName + ".png");
      }
      if (t->type == "pizza") {
        paths.push_back("media/game/pizzas/" + r->imgName + ".png");
        // Recipes name toppings as plain strings, so a misspelt one is caught here as a store
        // picture that does not exist.
        for (const std::string& topping : r->ingredients) paths.push_back("media/store/" + topping + ".png");
      }
    }
  }
  for (const ItemTypeEntry& e : datatables::itemtypes()) paths.push_back(e.up);
  for (const LanguageEntry& e : datatables::languages().list) paths.push_back(e.img);
  // Guards against a pass that proves nothing: with empty tables the loop below would have hardly
  // anything to check.
  EXPECT_GT(paths.size(), 300u);
  for (const std::string& p : paths) {
    EXPECT_TRUE(manifest.count(p)) << p << " (named by a catalogue row) is not in the manifest";
    EXPECT_TRUE(fs::exists(resourceDir() / p)) << p << " is missing";
  }
}

TEST(Resources, EveryPictureComesAtItsSizeInAllThreeVariants) {
  auto manifest = readManifest();
  int pictures = 0;
  for (auto& [path, e] : manifest) {
    if (!e.picture) {
      EXPECT_TRUE(fs::exists(resourceDir() / path)) << path;
      continue;
    }
    ++pictures;
    // Each picture exists as the plain file and as files with "@2" and "@4" before the extension,
    // at twice and four times the size.
    for (auto [scale, suffix] : {std::pair{1, ""}, {2, "@2"}, {4, "@4"}}) {
      fs::path f = resourceDir() / withSuffix(path, suffix);
      ASSERT_TRUE(fs::exists(f)) << f;
      int w = 0, h = 0;
      // A PNG shows its size in the header, so the larger variants need not be decoded. Other
      // pictures, such as the JPEGs, are loaded whole to learn their size.
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        // A file that is no PNG gives 0 by 0. The expected size below is at least 1, so that
        // fails.
        std::tie(w, h) = pngSize(f);
      } else {
        SDL_Surface* s = IMG_Load(f.c_str());
        ASSERT_NE(s, nullptr) << f << ": " << IMG_GetError();
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
      }
      // The size is scaled first and rounded afterwards, so a variant is not always a multiple of
      // the plain file: a width of 33.3 gives 33, then 66.6 as 67, then 133.2 as 133. The lower
      // limit keeps a very thin picture at one pixel.
      EXPECT_EQ(w, std::max(1L, std::lround(e.w * scale))) << f;
      EXPECT_EQ(h, std::max(1L, std::lround(e.h * scale))) << f;
    }
  }
  // A manifest without pictures would skip the checks above, so at least one must have been seen.
  EXPECT_GT(pictures, 0);
}

TEST(Resources, EveryPictureDecodesThroughSdlImage) {
  // Decoding the whole file catches what a header check cannot: truncated or corrupt data.
  int decoded = 0;
  // Only the plain files are decoded here; the test before this one checks the sizes of the larger
  // variants.
  for (auto& [path, e] : readManifest()) {
    if (!e.picture) continue;
    SDL_Surface* s = IMG_Load((resourceDir() / path).c_str());
    ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
    EXPECT_EQ(s->w, std::max(1L, std::lround(e.w))) << path;
    SDL_FreeSurface(s);
    ++decoded;
  }
  // Keeps the test from passing on a manifest that has lost most of its pictures.
  EXPECT_GT(decoded, 400);
}

// Opens SDL's audio for each test and closes it afterwards. When an ASSERT in SetUp fails,
// googletest skips the test body but still runs TearDown.
class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Asks for 44100 Hz, signed 16-bit samples and two channels. Mix_LoadWAV converts to the
    // opened format, and the seam test does its sums on these numbers, so the two have to change
    // together.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    // Closes in the reverse order of SetUp. Sounds have to be freed before the audio is closed, so
    // each test frees its own.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(Sounds, EverySoundDecodesAsMusicAndAsEffect) {
  auto manifest = readManifest();
  int sounds = 0;
  for (auto& [path, e] : manifest) {
    // Picks sounds by extension, since the manifest entry only tells pictures from the rest. The
    // reminder sound is a CAF file and has a test of its own.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".mp3") != 0) continue;
    ++sounds;
    std::string f = (resourceDir() / path).string();
    // Music is decoded bit by bit while it plays, an effect is decoded into memory at once. These
    // are separate loaders, so each file has to pass both.
    Mix_Music* m = Mix_LoadMUS(f.c_str());
    EXPECT_NE(m, nullptr) << path << ": " << Mix_GetError();
    // A failed music load is only noted, so that the same file is still tried as an effect.
    if (m) Mix_FreeMusic(m);
    Mix_Chunk* c = Mix_LoadWAV(f.c_str());
    ASSERT_NE(c, nullptr) << path << ": " << Mix_GetError();
    // alen counts bytes. At 4 bytes a frame, 1000 bytes are 250 frames, under 6 ms, so this only
    // rules out files that decode to next to nothing.
    EXPECT_GT(c->alen, 1000u) << path;
    Mix_FreeChunk(c);
  }
  EXPECT_GE(sounds, 5);
}

TEST_F(Sounds, TheDaysMusicIsALoopOfAtLeastThirtySecondsWithoutAGapAtTheSeam) {
  Mix_Chunk* c = Mix_LoadWAV((resourceDir() / "media/audio/bgm_1.mp3").c_str());
  ASSERT_NE(c, nullptr) << Mix_GetError();
  const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
  // A frame is one 16-bit sample for each of two channels, 4 bytes. The 32 seconds expected below
  // are 1,411,200 frames or 5,644,800 bytes.
  size_t frames = c->alen / 4;
  double seconds = frames / 44100.0;
  EXPECT_GE(seconds, 30.0);
  // The decoder must hand back the loop's own length: encoder padding would be a silent gap.
  EXPECT_NEAR(seconds, 32.0, 0.03);
  // Across the seam the waveform moves no more than it does from one sample to the next inside.
  double typical = 0;
  // The channels alternate, so the even indices are the first channel. Despite its name, typical
  // ends up as the largest step between two neighbouring frames, not as an average.
  for (size_t i = 1; i < frames; ++i)
    typical = std::max(typical, std::abs(double(s[2 * i]) - s[2 * (i - 1)]));
  // When the loop starts over, the last frame is followed by the first. This is the size of that
  // step, which must not exceed the largest one inside or it would be heard as a click.
  double seam = std::abs(double(s[0]) - s[2 * (frames - 1)]);
  EXPECT_LE(seam, typical);
  // And the start is not silence: a gap at the loop point would be heard.
  double early = 0;
  // 441 frames are the first 10 ms. Their peak must pass 300 of a possible 32767, about one per
  // cent of full scale.
  for (size_t i = 0; i < 441; ++i) early = std::max(early, std::abs(double(s[2 * i])));
  EXPECT_GT(early, 300);
  Mix_FreeChunk(c);
}

TEST(Resources, TheReminderSoundIsAValidCafFile) {
  std::string b = slurp(resourceDir() / "alarm.caf");
  // The smallest useful file: 8 bytes of file header, 12 of chunk header and 32 of sound
  // description. This has to hold before be reads at fixed places, as it does not check the
  // length.
  ASSERT_GE(b.size(), 8u + 12 + 32);
  EXPECT_EQ(b.substr(0, 4), "caff");
  // Reads n bytes with the highest first, as CAF stores its numbers. n may be up to 8, the width
  // of the result.
  auto be = [&](size_t at, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  EXPECT_EQ(be(4, 2), 1u);  // file version
  // Walk the chunks: a description of linear PCM at 44.1 kHz, then audio data that fits the file.
  size_t at = 8;
  bool desc = false, data = false;
  // Goes on while a whole chunk header of 12 bytes is left: a 4-byte type and an 8-byte size. The
  // size does not include the header, so at is moved past it before the contents are read.
  while (at + 12 <= b.size()) {
    std::string type = b.substr(at, 4);
    uint64_t size = be(at + 4, 8);
    at += 12;
    if (type == "desc") {
      // The sample rate is stored as the bits of a double. be puts the bytes into the order of
      // this machine, and memcpy moves the bits across without changing them, where a cast would
      // convert the number. 44100 is exact in a double, so plain equality is right.
      uint64_t bits = be(at, 8);
      double rate;
      std::memcpy(&rate, &bits, 8);
      EXPECT_EQ(rate, 44100.0);
      // The format name comes straight after the 8 bytes of the rate.
      EXPECT_EQ(b.substr(at + 8, 4), "lpcm");
      desc = true;
    }
    if (type == "data") {
      data = true;
      // All bits set is how CAF writes a size that is not known. The loop has to end here, since
      // adding that value to at would wrap round and step back by one.
      if (size == ~0ull) break;  // runs to the end of the file
      EXPECT_LE(at + size, b.size());
      EXPECT_GT(size, 44100u);  // more than a quarter second of stereo 16-bit sound
    }
    // Moves on to the next header, whatever the type, so chunks this test does not know are passed
    // over.
    at += size;
  }
  EXPECT_TRUE(desc);
  EXPECT_TRUE(data);
}

TEST(Resources, TheGeneratorGivesTheSameBytesEveryTime) {
  fs::path a = tempDir("gen-a"), b = tempDir("gen-b");
  // Three small sets are enough to cover plain pictures, figures and sound without running the
  // whole generator. Each text selects the paths that begin with it: "ha" takes hawaiian and
  // ham-cheese.
  for (const char* only :
       {"media/game/pizzas/ha", "media/game/friendsBody/head/male", "media/audio/button"}) {
    // All three runs write into the same folder, so a run must leave alone what the ones before it
    // made; the count at the end depends on that.
    ASSERT_EQ(runGenerator(a, only), 0) << only;
    ASSERT_EQ(runGenerator(b, only), 0) << only;
  }
  int compared = 0;
  for (auto& f : fs::recursive_directory_iterator(a)) {
    if (!f.is_regular_file()) continue;
    fs::path rel = fs::relative(f.path(), a);
    std::string first = slurp(f.path());
    // A file that is missing from the second folder reads as an empty string and fails here.
    EXPECT_EQ(first, slurp(b / rel)) << rel;
    // Comparing with the built folder as well shows that the result does not depend on making only
    // a part, and that the build is up to date with the generator.
    EXPECT_EQ(first, slurp(resourceDir() / rel)) << rel << " differs from the build's";
    ++compared;
  }
  // Each picture comes in three variants and the sound once, so 6 + 15 + 1 = 22 files. A partial
  // run must therefore write nothing else, not even a manifest.
  EXPECT_EQ(compared, 2 * 3 + 5 * 3 + 1);  // hawaiian, ham-cheese; five heads; the button sound
  fs::remove_all(a);
  fs::remove_all(b);
}
