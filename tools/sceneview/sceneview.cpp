// sceneview: opens one scene in a window, or headless with --screenshot FILE.
//
//   sceneview [--device ID] [--headless] [--screenshot FILE] [--advance MS] [--list] [SCENE]
//
// SCENE defaults to "fixture", a small scene of every kind of display object. --advance lets the
// clock run that long (headless) before the screenshot. --device picks a device profile.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "platform/display/Display.h"
#include "platform/render/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/ContentConfig.h"
#include "platform/system/DeviceProfile.h"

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
  std::string scene = "fixture";
  std::string screenshot;
  bool headless = false;
  bool list = false;
  long advanceMs = 500;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) return {};
      return argv[++i];
    };
    if (s == "--device") a.device = value();
    else if (s == "--screenshot") a.screenshot = value(), a.headless = true;
    else if (s == "--headless") a.headless = true;
    else if (s == "--advance") a.advanceMs = std::atol(value().c_str());
    else if (s == "--list") a.list = true;
    else if (s == "--help" || s == "-h") return false;
    else if (!s.empty() && s[0] != '-') a.scene = s;
    else return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: sceneview [--device ID] [--headless] [--screenshot FILE] [--advance MS] [--list] [SCENE]\n");
    return 2;
  }
  std::map<std::string, std::function<void()>> scenes = {{"fixture", buildFixture}};
  // Every scene the game registered opens through the scene manager, as the game would go to it.
  for (const auto& name : SceneManager::registeredNames())
    if (!scenes.count(name)) scenes[name] = [name] { sceneManager().gotoScene(name); };
  if (args.list) {
    for (auto& [name, fn] : scenes) std::printf("%s\n", name.c_str());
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
  auto it = scenes.find(args.scene);
  if (it == scenes.end()) {
    std::fprintf(stderr, "no scene \"%s\" (try --list)\n", args.scene.c_str());
    return 2;
  }
  EngineOptions opts;
  opts.backend = args.headless ? "headless" : "";
  opts.title = "sceneview: " + args.scene;
  if (!Engine::boot(opts)) return 1;
  it->second();
  int code = 0;
  if (args.headless) {
    Engine::advance(static_cast<uint64_t>(std::max(0L, args.advanceMs)));
    if (!args.screenshot.empty()) {
      if (!Engine::screenshot(args.screenshot)) code = 1;
      else std::printf("%s\n", args.screenshot.c_str());
    }
  } else {
    code = Engine::run();
  }
  Stage::reset();
  Engine::shutdown();
  return code;
}
