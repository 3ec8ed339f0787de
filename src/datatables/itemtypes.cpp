/*
 * Builds the list of shop tabs once, completing each icon path and looking up each title on the
 * first call, so the titles are those of the language in force at that moment.
 */
#include "datatables/itemtypes.h"

#include "core/i18n.h"

namespace datatables {

const std::vector<ItemTypeEntry>& itemtypes() {
  static const std::vector<ItemTypeEntry> list = [] {
    struct Tab {
      const char* id;
      const char* icon;
      double width;
      double height;
      const char* titleKey;
    };
    // The id and the title key are separate and need not agree: spaghetti is titled by "pasta" and
    // background by "restaurant". Sizes vary to suit the icon, such as 19.5 by 31.5 for wine.
    const Tab tabs[] = {
        {"ingredient", "pepperoni.png", 33, 33, "ingredient"},
        {"wine", "wine1.png", 19.5, 31.5, "wine"},
        {"spaghetti", "spaghetti1.png", 33, 33, "pasta"},
        {"soup", "soup1.png", 33, 33, "soup"},
        {"mat", "mat1.png", 33, 33, "mat"},
        {"plate", "plate1.png", 33, 33, "plate"},
        {"cutlery", "cutlery1.png", 33, 33, "cutlery"},
        {"napkin", "napkin3_store.png", 32.96, 28.16, "napkin"},
        {"glass", "glass1.png", 24.09, 33, "glass"},
        {"pepper", "pepper5.png", 26.95, 32.2, "pepper"},
        {"salt", "salt5.png", 26.95, 32.2, "salt"},
        {"background", "bg1.png", 33, 33, "restaurant"},
        {"cheftable", "table1.png", 33, 33, "cheftable"},
        {"operationtime", "operationtime1.png", 26.4, 26.4, "operationtime"},
    };
    std::vector<ItemTypeEntry> out;
    // For the first tab this yields the path media/store/pepperoni.png.
    for (const Tab& t : tabs)
      out.push_back({t.id, std::string("media/store/") + t.icon, t.width, t.height, i18n(t.titleKey), ""});
    return out;
  }();
  return list;
}

}  // namespace datatables
