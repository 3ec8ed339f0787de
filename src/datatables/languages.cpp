/*
 * Holds a constant list of language codes with flag pictures, followed by two sizes shared by the
 * table.
 */
#include "datatables/languages.h"

namespace datatables {

const LanguagesTable& languages() {
  static const LanguagesTable t = {
      {{"en", "media/settings/en.png", false},
       {"ja", "media/settings/jp.png", false},
       {"zh-Hans", "media/settings/zh-Hans.png", false}},
      116,
      89,
  };
  return t;
}

}  // namespace datatables
