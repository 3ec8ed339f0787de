#include "gen.h"
namespace gen {
void addPages(Registry&) {}
}  // namespace gen
