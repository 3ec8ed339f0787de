/*
 * Shows one catalogue item as a gift, scaled to fit the panel, above a caption and an OK button.
 * The button and the close area both go through the base class's close, so nothing is written to
 * the shared state.
 */
#include "overlays/dayGiftOverlay.h"

#include <algorithm>

#include "config/global.h"
#include "core/i18n.h"
#include "overlays/shopDialog.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"

namespace {
platform::SceneRegistrar<dayGiftOverlay> registration("overlays.dayGiftOverlay");
}  // namespace

dayGiftOverlay::dayGiftOverlay() : dialogOverlay(shopDialog::dimmer(), shopDialog::leave()) {}

std::pair<double, double> dayGiftOverlay::pictureSize(double w, double h) {
  // Both sides get the same factor, so proportions hold: 140 x 100 becomes 70 x 50. A longer side
  // of exactly 96 is still left alone, while 97 shrinks to 70.
  const double longer = std::max(w, h);
  if (w == h || longer <= 96) return {w, h};
  return {w * 70 / longer, h * 70 / longer};
}

void dayGiftOverlay::create(const platform::ValueMap& params) {
  const double cx = centreX(), cy = centreY();
  const auto& v = view();
  addPanel("popout");
  addCloseArea("closeArea");
  auto item = params.object<CatalogItem>("item");
  // Without an item only the picture is left out; the text and the OK button still appear, so the
  // player can leave.
  if (!item) {
    platform::logMessage(platform::LogCategory::App, "dayGiftOverlay: no item to show");
  } else {
    // Ingredients take their picture from a path built on the image name; other types carry a full
    // path in the row.
    const std::string path =
        item->type == "ingredient" ? "media/game/ingredients/fillets/" + item->imgName + ".png" : item->img;
    const auto [w, h] = pictureSize(item->width, item->height);
    auto picture = platform::display::newImage(v, path, cx, cy - 25, w, h);
    picture->name = "giftPicture";
  }
  auto text = platform::display::newText(v, i18n("daygift"), cx, cy + 42, hoboFont, 18);
  text->setTextColor(0, 0, 0);
  text->name = "giftText";

  buttonhelper::plateButton(
      shopDialog::buyPlate("okButton", i18n("ok")), cx, cy + 72, [this] { close(); }, v);
}
