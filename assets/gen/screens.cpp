#include "gen.h"
namespace gen {
void addScreens(Registry&) {}
}  // namespace gen
