#pragma once
// What the shop family's dialogs (the item dialog; the gift, item-purchase, more-cash and
// item-detail dialogs) share on the dialog base: a dimmer at 130 on entry, the buy plate, and the
// item's name, description and picture.
#include <string>

#include "datas/ICard.h"
#include "datatables/catalog.h"
#include "helpers/buttonhelper.h"
#include "overlays/dialogOverlay.h"
#include "platform/scene/ValueMap.h"

namespace shopDialog {

// Black at 130 of 255, from the entry on, removed as the dialog goes.
dialogOverlay::Dimmer dimmer();
// Purged, "zoomOutIn" 200 ms.
dialogOverlay::Leave leave();
// 10 ms later, purged, without an effect.
dialogOverlay::Leave soon();

// The buy plate (114 x 25) with a white embossed label, size 13.
buttonhelper::Plate buyPlate(const std::string& id, const std::string& label);

// The item's name (black), its description (grey, wrapped at 150) when it has a name, and its
// picture `img` at the table's size (fitted into 85 x 85) left of the centre (cx, cy) (a topping:
// its shop picture). Display names "itemName", "itemDesc", "itemPicture".
void showItem(const platform::GroupPtr& view, const CatalogItem& item, double cx, double cy);

// The card a dialog is shown for (parameter "iCard"), or nullptr with a line on the log.
ICardPtr cardParam(const platform::ValueMap& params, const char* dialog);

}  // namespace shopDialog
