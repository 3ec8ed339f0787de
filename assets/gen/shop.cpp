#include "gen.h"
namespace gen {
void addShopItems(Registry&) {}
}  // namespace gen
