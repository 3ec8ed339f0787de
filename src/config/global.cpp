#include "config/global.h"

std::optional<std::string> language;
