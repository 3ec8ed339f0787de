/*
 * Builds the global state a game test runs in and puts the edition back afterwards, with helpers
 * that drive the headless harness it owns. The constructor switches the edition first, then brings
 * up the harness, settings, catalogue flags, store and ad service; the destructor takes the
 * services down before it restores the edition. The catalogue reset is static and works on the
 * shared tables alone, so it needs no live fixture.
 */
#include "support/GameFixture.h"

#include <filesystem>

#include "config/content.h"
#include "config/global.h"
#include "config/settings.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "helpers/chartBoostHelper.h"
#include "platform/services/ads/ScriptedAds.h"
#include "platform/system/Screen.h"

namespace testsupport {

namespace {

// Every catalogue table whose rows carry ownership flags.
constexpr const char* kCatalogueTypes[] = {"cutlery", "plate",     "glass",     "mat",        "salt",
                                           "pepper",  "napkin",    "cheftable", "background", "operationtime",
                                           "wine",    "spaghetti", "soup",      "ingredient", "pizza",
                                           "coin",    "hint",      "express"};

}  // namespace

void GameFixture::resetCatalogue() {
  for (const char* type : kCatalogueTypes) {
    const CatalogTable* table = datatables::byType(type);
    // A type with no table is skipped silently.
    if (!table) continue;
    for (const auto& row : table->list) {
      const bool declared = row->itemId == "cheftable_1";
      row->unlocked = declared;
      row->inUse = declared;
    }
  }
}

GameFixture::GameFixture(const std::string& deviceId, const std::string& edition) {
  oldEdition_ = editionName();
  // Comes before the harness, whose callback works out a content configuration that depends on the
  // edition.
  setEdition(edition);
  harness_ = std::make_unique<platform::testing::Harness>(
      deviceId, [](const platform::DeviceProfile& p) { return config::contentFor(p); });
  platform::resetScreen();
  config::reloadSettings();
  loadGlobal();
  language = "en";
  resetCatalogue();
  db_ = std::make_unique<dbManager>(harness_->documentsDir());
  ads_ = std::make_shared<platform::ScriptedAdService>();
  platform::setAdService(ads_);
  adHelper::reset();
  chartBoostHelper::reset();
}

GameFixture::~GameFixture() {
  adHelper::reset();
  chartBoostHelper::reset();
  platform::setAdService(nullptr);
  // The store lies in the harness's documents folder, so it goes first.
  db_.reset();
  harness_.reset();
  setEdition(oldEdition_);
  config::contentFor(platform::currentDevice());
  platform::resetScreen();
  config::reloadSettings();
}

void GameFixture::show(const platform::DisplayObjectPtr& object) {
  harness_->stage().scenes()->insert(object);
}

std::string GameFixture::screenshot(const std::string& name) {
  // With an error code the folder's creation does not throw; a failure surfaces as an unwritten
  // picture and an empty path.
  std::error_code ec;
  const auto folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder, ec);
  const auto path = (folder / (name + ".png")).string();
  return harness_->screenshot(path) ? path : "";
}

void GameFixture::passTitle() {
  auto& h = *harness_;
  // Without a title on screen this does nothing, so later menu builds may call it too.
  if (!h.isShown(h.find("wholeScreen"))) return;
  h.tap("wholeScreen");
  h.advance(1300);  // the doors are open and the prompt choice has been made
  if (h.isShown(h.find("promptQuit"))) {
    h.tap("promptQuit");
    h.advance(300);
  }
}

size_t GameFixture::buttonSounds() {
  size_t n = 0;
  // Adds 1 when both path and channel match: three plays of the sound, one on another channel,
  // count as 2.
  for (const auto& p : harness_->played()) n += p.path == BUTTON_SOUND_PATH && p.channel == SOUND_CHANNEL;
  return n;
}

}  // namespace testsupport
