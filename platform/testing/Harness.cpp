/*
 * Boots the platform into a known state for one test and passes the test's actions on to it.
 * boot() saves the environment, device and content configuration, redirects the data folders,
 * clears what an earlier run left and starts the engine; the destructor shuts the engine down and
 * then restores what was saved. Touches go in as pixels through Engine, and time moves through
 * advance(). Nearly everything touched here is process-wide, so two harnesses alive at once would
 * overwrite each other's set-up.
 */
#include "platform/testing/Harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/input/Touches.h"
#include "platform/native/Alert.h"
#include "platform/native/Native.h"
#include "platform/native/TextField.h"
#include "platform/render/Engine.h"
#include "platform/render/Pictures.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/time/TimerManager.h"

namespace platform::testing {

namespace fs = std::filesystem;

namespace {
// Keeps an unset variable apart from one set to an empty string, so that restoreEnv() can unset it
// again instead of leaving it empty.
std::optional<std::string> getEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}
void restoreEnv(const char* name, const std::optional<std::string>& v) {
  if (v)
    setenv(name, v->c_str(), 1);
  else
    unsetenv(name);
}
std::string makeRoot() {
  std::string tmpl = (fs::temp_directory_path() / "brindosa-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy of
  // the template.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
  return buf.data();
}
}  // namespace

const DeviceProfile& Harness::profileFor(const std::string& deviceId) {
  // An empty id means the first profile in the list; an unknown id throws before boot() has
  // changed anything.
  const DeviceProfile* profile = deviceId.empty() ? &deviceProfiles().front() : findDeviceProfile(deviceId);
  if (!profile) throw std::invalid_argument("no device profile " + deviceId);
  return *profile;
}

Harness::Harness(const std::string& deviceId, ContentFor contentFor, bool window) {
  boot(profileFor(deviceId), contentFor, window);
}

Harness::Harness(const std::string& deviceId, const ContentConfig& content) {
  // The lambda holds its own copy of the configuration and ignores the device it is given.
  boot(profileFor(deviceId), [content](const DeviceProfile&) { return content; });
}

Harness::Harness(const DeviceProfile& device, const ContentConfig& content) {
  boot(device, [content](const DeviceProfile&) { return content; });
}

void Harness::boot(const DeviceProfile& profile, const ContentFor& contentFor, bool window) {
  window_ = window;
  root_ = makeRoot();
  // Read before the setenv calls below, or the destructor would restore the temporary folders
  // instead of the original values.
  oldData_ = getEnv("XDG_DATA_HOME");
  oldCache_ = getEnv("XDG_CACHE_HOME");
  fs::create_directories(fs::path(root_) / "data" / "brindosa");
  fs::create_directories(fs::path(root_) / "cache" / "brindosa");
  setenv("XDG_DATA_HOME", (fs::path(root_) / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (fs::path(root_) / "cache").c_str(), 1);

  oldDevice_ = currentDevice();
  oldContent_ = contentConfig();
  setCurrentDevice(profile);
  // With no function given, the configuration already in force stays.
  if (contentFor) setContentConfig(contentFor(profile));

  Clock::useVirtual(0);
  Stage::reset();
  Keys::reset();
  TextInput::reset();
  clearMissingResources();
  // Scenes, clocks, dialogs, sound and links start afresh; after the key reset above, so that the
  // scene manager listens for keys again.
  time::cancelEverything();
  TimerManager::shared().cancelAll();
  sceneManager().reset();
  resetAlerts();
  resetKeyboardFocus();
  native::setLaunchingURLs(false);
  native::clearOpenedURLs();
  Audio::open(true);
  Audio::stop();
  Audio::clearRecord();
  EngineOptions opts;
  opts.backend = window ? "sdl" : "headless";
  if (!Engine::boot(opts)) throw std::runtime_error("the " + opts.backend + " backend did not start");
  // Set-up runs on the virtual clock in both modes; a window changes to real time only once its
  // engine has started.
  if (window) Clock::useReal();
}

Harness::~Harness() {
  Stage::reset();
  Keys::reset();
  TextInput::reset();
  Engine::shutdown();
  setCurrentDevice(oldDevice_);
  setContentConfig(oldContent_);
  restoreEnv("XDG_DATA_HOME", oldData_);
  restoreEnv("XDG_CACHE_HOME", oldCache_);
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which matters inside a
  // destructor.
  fs::remove_all(root_, ec);
}

std::string Harness::documentsDir() const {
  return (fs::path(root_) / "data" / "brindosa").string();
}
std::string Harness::cachesDir() const {
  return (fs::path(root_) / "cache" / "brindosa").string();
}

Stage& Harness::stage() const {
  return *Stage::instance();
}

void Harness::touch(const std::string& phase, double x, double y, int id) {
  // Through the window's mapping, as a real finger would come.
  const Screen& s = screen();
  // With a scale of 2 and an offset of 88 pixels, content x = 10 is injected at pixel 108.
  Engine::injectTouch(phase, s.toPixelX(x), s.toPixelY(y), id);
}

void Harness::tap(double x, double y) {
  // No time passes between the two touches; a test that needs a long press calls touch() and
  // advance() itself.
  touch("began", x, y);
  touch("ended", x, y);
}

// Sends the touch to the centre of the object's bounds, not to the object itself. True therefore
// means that a touch was sent, not that the object reacted; a null object or empty bounds give
// false.
bool Harness::tap(const DisplayObjectPtr& object) {
  if (!object) return false;
  Bounds b = object->contentBounds();
  if (b.empty()) return false;
  tap(b.centerX(), b.centerY());
  return true;
}

bool Harness::tap(const std::string& name) {
  return tap(find(name));
}

void Harness::drag(const std::vector<Vec2>& path, uint64_t msPerStep) {
  if (path.empty()) return;
  touch("began", path.front().x, path.front().y);
  for (size_t i = 1; i < path.size(); ++i) {
    advance(msPerStep);
    touch("moved", path[i].x, path[i].y);
  }
  // One more step passes before the release, so a path of three points at 16 ms takes 48 ms, and a
  // single point is held for 16 ms.
  advance(msPerStep);
  touch("ended", path.back().x, path.back().y);
}

bool Harness::pressBack() {
  bool taken = Keys::dispatch("back", "down");
  // The release is sent whether or not the press was taken, and its own result is dropped.
  Keys::dispatch("back", "up");
  return taken;
}

void Harness::advance(uint64_t ms) {
  if (window_)
    Engine::run(ms);
  else
    Engine::advance(ms);
}
uint64_t Harness::now() const {
  return Clock::now();
}

ValueMap& Harness::state() const {
  return sceneManager().state();
}
const std::vector<std::string>& Harness::openedURLs() const {
  return native::openedURLs();
}
const std::vector<PlayRecord>& Harness::played() const {
  return Audio::played();
}

DisplayObjectPtr Harness::find(const std::string& name) const {
  return Stage::instance()->find(name);
}
std::vector<DisplayObjectPtr> Harness::findAll(const std::string& name) const {
  return Stage::instance()->findAll(name);
}

bool Harness::isShown(const DisplayObjectPtr& object) const {
  if (!object || object->isRemoved()) return false;
  DisplayObjectPtr p;
  // Climbs from the object to its topmost ancestor, stopping at the first hidden or fully
  // transparent link. `p` ends as that topmost ancestor, which must be the stage: a detached group
  // can be visible throughout and still not be shown.
  for (auto cur = object; cur; cur = cur->parent()) {
    if (!cur->isVisible || cur->alpha <= 0) return false;
    p = cur;
  }
  if (p.get() != Stage::instance().get()) return false;
  const Screen& s = screen();
  // Covers the whole output, strips included. With an origin of -44 and a width of 568 it spans x
  // from -44 to 524, so an object lying wholly in a strip still counts as shown.
  Bounds onScreen = Bounds::of(s.screenOriginX, s.screenOriginY, s.screenOriginX + s.actualContentWidth,
                               s.screenOriginY + s.actualContentHeight);
  Bounds b = object->contentBounds();
  return !b.intersect(onScreen).empty();
}

bool Harness::screenshot(const std::string& path) {
  return Engine::screenshot(path);
}

const std::vector<std::string>& Harness::missingResources() const {
  return platform::missingResources();
}

}  // namespace platform::testing
