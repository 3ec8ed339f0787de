#pragma once
// The languages the language picker offers, with their flags.
#include "datatables/catalog.h"

namespace datatables {
const LanguagesTable& languages();
}  // namespace datatables
