// sceneview: opens one scene in a window, or headless with --screenshot FILE.
//
//   sceneview [--device ID] [--edition NAME] [--headless] [--screenshot FILE] [--advance MS]
//             [--param KEY=VALUE]... [--list] [SCENE]
//
// SCENE is any scene registered with the scene manager, or "fixture" (the default), a small scene of
// every kind of display object. --advance lets the clock run that long (headless) before the
// screenshot. --device picks a device profile (else BRINDOSA_DEVICE). --param hands the scene a text
// parameter (repeatable): "enhance --param item=coupon" opens the shop on its coupon page.
// --edition runs as another store edition than the build's ("japan", "tablet", "kindle", ...). Headless runs
// keep their saved files in a temporary folder, so looking at a scene never touches the player's own data.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "config/content.h"
#include "config/global.h"
#include "platform/display/Display.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"
#include "platform/testing/Harness.h"
#include "startup.h"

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
  std::map<std::string, std::function<void()>> builtIn = {{"fixture", buildFixture}};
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
    sceneManager().gotoScene(args.scene, "", 0, args.params);
  };
  if (args.headless) {
    DeviceProfile device = currentDevice();
    testing::Harness h(device, config::contentFor(device));
    show();
    h.advance(static_cast<uint64_t>(std::max(0L, args.advanceMs)));
    int code = 0;
    if (!args.screenshot.empty()) {
      if (!h.screenshot(args.screenshot))
        code = 1;
      else
        std::printf("%s\n", args.screenshot.c_str());
    }
    for (auto& m : h.missingResources()) std::fprintf(stderr, "missing: %s\n", m.c_str());
    sceneManager().reset();
    return code;
  }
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
