#include "config/global.h"

std::optional<std::string> language;
bool isHD = false;

namespace {
std::string& edition() {
  static std::string e = BRINDOSA_EDITION;
  return e;
}
}  // namespace

const std::string& editionName() { return edition(); }
void setEdition(const std::string& e) { edition() = e; }
