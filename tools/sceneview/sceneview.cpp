// sceneview: opens one scene in a window, or headless with --screenshot FILE.
//
//   sceneview [--device ID] [--edition NAME] [--headless] [--screenshot FILE] [--advance MS]
//             [--param KEY=VALUE]... [--list] [SCENE]
//
// SCENE is any scene registered with the scene manager, or "fixture" (the default), a small scene of
// every kind of display object, or "houseAds", "houseAds.large" and "kidsPromotion", the house ads
// and the kids promotion over the menu's background (give --advance 2100 for their fade-in).
// --advance lets the clock run that long (headless) before the screenshot. --device picks a device profile
// (else BRINDOSA_DEVICE). --param hands the scene a text parameter (repeatable): "enhance --param
// item=coupon" opens the shop on its coupon page. A dialog's name ("overlays.dayGiftOverlay --param
// item=ingredient_5", "recipe") shows it over a fitting screen, "item" and "iCard" naming a catalogue row by
// its itemId; "overlays.tagFriends" comes up over a day through the day's own opener, and --advance then
// counts from its opening.
// --edition runs as another store edition than the build's ("japan", "tablet", "kindle", ...). Headless runs
// keep their saved files in a temporary folder, so looking at a scene never touches the player's own data.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/content.h"
#include "config/global.h"
#include "dataMapper.h"
#include "datas/ICard.h"
#include "datas/recipeDesk.h"
#include "dbManager.h"
#include "overlays/tagFriends.h"
#include "platform/display/Display.h"
#include "platform/folders/Folders.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/Screen.h"
#include "platform/testing/Harness.h"
#include "platform/time/Timer.h"
#include "platform/util/TextFile.h"
#include "scenes/game.h"
#include "startup.h"
#include "vendors/orvikad.h"
#include "vendors/sproutbay.h"

using namespace platform;

namespace {
void buildFixture() {
  auto layer = stage().scenes();
  auto bg = display::newRect(layer, 240, 160, 480, 320);
  bg->setFillColor(248, 221, 178);
  auto card = display::newRoundedRect(layer, 140, 100, 220, 120, 14);
  card->setFillColor(84, 31, 17);
  card->strokeWidth = 2;
  card->setStrokeColor(255, 255, 255);
  auto title = display::newEmbossedText(layer, "Brindosa", 140, 70, "hoboFont", 32);
  title->setFillColor(255, 255, 0);
  TextOptions o;
  o.text = "Every kind of display object, drawn by the platform. 你好";
  o.font = "impactFont";
  o.fontSize = 12;
  o.width = 190;
  o.align = TextAlign::Center;
  display::newText(layer, o, 140, 120);
  auto disc = display::newCircle(layer, 360, 90, 45);
  disc->setFillColor(156, 40, 0, 200);
  auto pie = display::newPolygon(layer, 360, 240, sectorPoints(50, 0, 250));
  pie->setFillColor(106, 48, 28);
  auto line = display::newLine(layer, {{40, 200}, {240, 200}, {240, 300}});
  line->strokeWidth = 3;
  line->setStrokeColor(0, 120, 0);
  display::newImage(layer, "media/game/ui/bank.png", 100, 250, 80, 25);
}

// House ads and the kids promotion are shown by no screen: these put them over the menu's
// background. The house ads come from an index as the last run would have left it, with the
// promotion pictures as the ads' pictures, in the (temporary) documents folder.
void menuBackground() {
  const auto& sc = screen();
  display::newImage(stage().scenes(), "media/main_menu/bg_new.png", sc.contentWidth / 2, sc.contentHeight / 2,
                    682, 384);
}

void lastRunsHouseAds() {
  auto index = [](const std::string& size, const std::vector<int>& pictures) {
    std::string text;
    for (int n : pictures) {
      const std::string name = "promo" + std::to_string(n) + "_" + size + ".png";
      std::error_code ec;
      std::filesystem::copy_file(
          Folders::resource() + "/media/fullscreenAds/promo" + std::to_string(n) + ".png",
          Folders::pathFor(Folder::Documents, name), std::filesystem::copy_options::overwrite_existing, ec);
      text += (text.empty() ? "" : ",") + name + "@-@https://example.com/app" + std::to_string(n) + "@1";
    }
    saveTextFile(size == "large_landscape" ? "large_ads.txt" : size + "_ads.txt", text);
  };
  index("small", {1, 2, 3});
  index("medium", {4});
  index("large_landscape", {5});
}

void buildHouseAds() {
  menuBackground();
  lastRunsHouseAds();
  vendors::orvikad::instance().showSmallAds(stage().scenes(), {96, 53, {{10, 10}, {116, 10}, {222, 10}}});
  vendors::orvikad::instance().showMediumAd(stage().scenes(), "bottom");
}

void buildLargeHouseAd() {
  menuBackground();
  lastRunsHouseAds();
  vendors::orvikad::instance().showLargeAd(stage().scenes(), "landscape");
}

void buildKidsPromotion() {
  menuBackground();
  sproutbay::showIconAds(stage().scenes(),
                         {{60, 60}, {120, 60}, {180, 60}, {240, 60}, {300, 60}, {360, 60}, {420, 60}});
  sproutbay::showBannerAds(stage().scenes());
}

// The scene a dialog is shown over, or "" for a scene of its own. The recipe dialog takes the page
// slider, so it goes over a screen without one.
std::string backdropOf(const std::string& scene) {
  if (scene == "recipe") return "recipeBook";
  if (scene == "overlays.socialMultiplierOverlay") return "wheelOfFortune";
  if (scene == "overlays.notificationOverlay") return "game";
  if (scene.rfind("overlays.", 0) == 0) return "enhance";
  return "";
}

// A dialog's parameters from the text ones given: "item=<itemId>" becomes that catalogue row,
// "iCard=<itemId>" a shop card of it, "isEnoughCash=true" a flag; the recipe dialog gets its desk.
ValueMap overlayParams(const std::string& scene, const ValueMap& given) {
  ValueMap out;
  auto store = dbManager::shared();
  auto row = [&](const std::string& itemId) -> CatalogRow {
    if (!store) return nullptr;
    const auto cut = itemId.rfind('_');
    const std::string type = cut == std::string::npos ? itemId : itemId.substr(0, cut);
    for (const auto& r : dataMapper::getItemsByType(*store, type))
      if (r->itemId == itemId) return r;
    std::fprintf(stderr, "no catalogue row \"%s\"\n", itemId.c_str());
    return nullptr;
  };
  for (const auto& [key, value] : given) {
    const std::string text = value.asText();
    if (key == "item") {
      if (auto r = row(text)) out.set(key, r);
    } else if (key == "iCard") {
      if (auto r = row(text)) out.set(key, ICard::create(r, nullptr));
    } else if (key == "isEnoughCash") {
      out.set(key, text == "true");
    } else {
      out.set(key, value);
    }
  }
  if (scene == "recipe" && store) out.set("iSushiDesk", std::make_shared<recipeDesk>(*store));
  return out;
}

// How long a dialog that its scene opens itself may take to come up.
constexpr uint64_t kOpenerWaitMs = 10000;

struct Args {
  std::string device;
  std::string edition;
  std::string scene = "fixture";
  std::string screenshot;
  bool headless = false;
  bool list = false;
  long advanceMs = 500;
  ValueMap params;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) return {};
      return argv[++i];
    };
    if (s == "--device")
      a.device = value();
    else if (s == "--edition")
      a.edition = value();
    else if (s == "--screenshot")
      a.screenshot = value(), a.headless = true;
    else if (s == "--headless")
      a.headless = true;
    else if (s == "--advance")
      a.advanceMs = std::atol(value().c_str());
    else if (s == "--param") {
      const std::string kv = value();
      const auto eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) return false;
      a.params.set(kv.substr(0, eq), kv.substr(eq + 1));
    } else if (s == "--list")
      a.list = true;
    else if (s == "--help" || s == "-h")
      return false;
    else if (!s.empty() && s[0] != '-')
      a.scene = s;
    else
      return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: sceneview [--device ID] [--edition NAME] [--headless] [--screenshot FILE] "
                 "[--advance MS] [--param KEY=VALUE]... "
                 "[--list] [SCENE]\n");
    return 2;
  }
  std::map<std::string, std::function<void()>> builtIn = {{"fixture", buildFixture},
                                                          {"houseAds", buildHouseAds},
                                                          {"houseAds.large", buildLargeHouseAd},
                                                          {"kidsPromotion", buildKidsPromotion}};
  if (args.list) {
    for (auto& [name, fn] : builtIn) std::printf("%s\n", name.c_str());
    for (const auto& name : SceneManager::registeredNames())
      if (!builtIn.count(name)) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (!args.device.empty()) {
    const DeviceProfile* p = findDeviceProfile(args.device);
    if (!p) {
      std::fprintf(stderr, "no device profile \"%s\"; known:", args.device.c_str());
      for (auto& d : deviceProfiles()) std::fprintf(stderr, " %s", d.id.c_str());
      std::fprintf(stderr, "\n");
      return 2;
    }
    setCurrentDevice(*p);
  } else {
    chooseDeviceFromEnvironment();
  }
  if (!args.edition.empty()) setEdition(args.edition);
  bool isBuiltIn = builtIn.count(args.scene) > 0;
  if (!isBuiltIn && !SceneManager::isRegistered(args.scene)) {
    std::fprintf(stderr, "no scene \"%s\" (try --list)\n", args.scene.c_str());
    return 2;
  }
  auto show = [&] {
    if (isBuiltIn) {
      builtIn[args.scene]();
      return;
    }
    // A game scene expects what start-up puts in place (the store, the settings, the services);
    // start-up then opens its first scene, and the one asked for follows it.
    startup::run();
    if (args.scene == tagFriends::kName) {
      // Over a day, through the day's own opener once the day stands on screen.
      sceneManager().gotoScene("game");
      timer::performWithDelay(1500, [] {
        if (auto* g = dynamic_cast<game*>(sceneManager().getScene("game"))) g->showTagFriends();
      });
      return;
    }
    const std::string backdrop = backdropOf(args.scene);
    if (backdrop.empty()) {
      sceneManager().gotoScene(args.scene, "", 0, args.params);
      return;
    }
    sceneManager().gotoScene(backdrop);
    OverlayOptions o;
    o.isModal = true;
    o.params = overlayParams(args.scene, args.params);
    sceneManager().showOverlay(args.scene, std::move(o));
  };
  if (args.headless) {
    DeviceProfile device = currentDevice();
    testing::Harness h(device, config::contentFor(device));
    show();
    // The photo-tagging dialog opens over the day once the day stands on screen; the time given
    // with --advance counts from its opening.
    for (uint64_t waited = 0; args.scene == tagFriends::kName && waited < kOpenerWaitMs &&
                              sceneManager().getOverlayName() != tagFriends::kName;
         waited += 50)
      h.advance(50);
    int code = 0;
    if (args.scene == tagFriends::kName && sceneManager().getOverlayName() != tagFriends::kName) {
      std::fprintf(stderr, "sceneview: the photo-tagging dialog did not come up\n");
      code = 1;
    }
    h.advance(static_cast<uint64_t>(std::max(0L, args.advanceMs)));
    if (!args.screenshot.empty() && code == 0) {
      if (!h.screenshot(args.screenshot))
        code = 1;
      else
        std::printf("%s\n", args.screenshot.c_str());
    }
    for (auto& m : h.missingResources()) std::fprintf(stderr, "missing: %s\n", m.c_str());
    sceneManager().reset();
    return code;
  }
  // The house-ad built-ins write index files and pictures: never into the player's own folder.
  if (isBuiltIn) Folders::setRoot((std::filesystem::temp_directory_path() / "brindosa-sceneview").string());
  setContentConfig(config::contentFor(currentDevice()));
  EngineOptions opts;
  opts.backend = "sdl";
  opts.title = "sceneview: " + args.scene;
  if (!Engine::boot(opts)) return 1;
  show();
  int code = Engine::run();
  sceneManager().reset();
  Stage::reset();
  Engine::shutdown();
  return code;
}
