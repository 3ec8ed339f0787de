/*
 * Gives the shop dialogs their common settings and item display without keeping state: each
 * function returns a value or adds to the group passed in. dimmer() and leave() feed the
 * constructor of the dialog base, soon() goes with a single answer, and cardParam() vets the card
 * whose item showItem() then draws.
 */
#include "overlays/shopDialog.h"

#include <algorithm>

#include "config/global.h"
#include "core/i18n.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"

namespace shopDialog {

dialogOverlay::Dimmer dimmer() {
  return {.alpha = 130};
}

dialogOverlay::Leave leave() {
  return {.purge = true, .effect = "zoomOutIn", .ms = 200};
}

dialogOverlay::Leave soon() {
  return {.delayMs = 10, .purge = true};
}

buttonhelper::Plate buyPlate(const std::string& id, const std::string& label) {
  buttonhelper::Plate p{.id = id,
                        .picture = "media/store/ui/buybutton.png",
                        .width = 114,
                        .height = 25,
                        .label = label,
                        .fontSize = 13,
                        .emboss = true};
  return p;
}

void showItem(const platform::GroupPtr& v, const CatalogItem& item, double cx, double cy) {
  auto name = platform::display::newText(v, i18n(item.name), cx, cy - 80, hoboFont, 18);
  name->setTextColor(0, 0, 0);
  name->name = "itemName";
  if (!item.name.empty() && !item.desc.empty()) {
    platform::TextOptions o;
    o.text = item.desc;
    o.font = hoboFont;
    o.fontSize = 15;
    o.width = 150;
    auto desc = platform::display::newText(v, o, 0, 0);
    desc->setTextColor(80, 80, 80);
    desc->setReferencePoint(platform::ReferencePoint::TopLeft);
    // The picture is at most 85 wide and centred at cx - 80, so it ends at cx - 37.5 or before and
    // leaves at least 22.5 free in front of the description.
    desc->x = cx - 15;
    desc->y = cy - 50;
    desc->name = "itemDesc";
  }
  // Toppings have no `img`; their shop picture stands in.
  const std::string path =
      item.img.empty() && item.type == "ingredient" ? "media/store/" + item.imgName + ".png" : item.img;
  // At the table's size, yet never wider or taller than the panel's left half holds.
  const double longer = std::max(item.width, item.height), s = longer > 85 ? 85 / longer : 1;
  // One factor serves both sides, which keeps the proportions: 100 x 200 gives 85 / 200 = 0.425
  // and is drawn at 42.5 x 85. Smaller items are not enlarged.
  auto picture = platform::display::newImage(v, path, cx - 80, cy - 5, item.width * s, item.height * s);
  picture->name = "itemPicture";
}

ICardPtr cardParam(const platform::ValueMap& params, const char* dialog) {
  auto card = params.object<ICard>("iCard");
  // The item is checked along with the card, so callers can dereference card->item after testing
  // the result alone.
  if (card && card->item) return card;
  platform::logMessage(platform::LogCategory::App, "%s: no card to show", dialog);
  return nullptr;
}

}  // namespace shopDialog
