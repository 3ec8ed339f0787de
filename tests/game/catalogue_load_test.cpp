// What a catalogue table takes from the moment it first loads: the language of its texts and the
// tablet edition's iOS identifiers. This program loads them itself, after setting both.
#include <gtest/gtest.h>

#include "config/global.h"
#include "core/i18n.h"
#include "datatables/coin.h"
#include "datatables/express.h"
#include "datatables/hint.h"
#include "datatables/itemtypes.h"
#include "datatables/wine.h"

TEST(CatalogueLoad, TextsAndIdentifiersAreFixedAtFirstLoad) {
  isHD = true;
  language = "ja";
  const std::string wineTitle = i18n("wine");
  ASSERT_NE(wineTitle, (language.reset(), i18n("wine")));  // the key has a Japanese text to tell apart
  language = "ja";

  const CatalogTable& wine = datatables::wine();
  const CatalogTable& coins = datatables::coin();
  const CatalogTable& hints = datatables::hint();
  const CatalogTable& express = datatables::express();
  const auto& tabs = datatables::itemtypes();
  language = "en";
  isHD = false;
  EXPECT_EQ(wine.name, wineTitle);
  EXPECT_EQ(tabs[1].name, wineTitle);
  EXPECT_EQ(datatables::wine().name, wineTitle);

  const CatalogRow cash1 = coins.find("coin_1");
  EXPECT_EQ(*cash1->productId("iPhone OS"), "net.quillmarsh.brindosa.hd.cash1");
  EXPECT_EQ(*cash1->productId("Android"), "net.quillmarsh.brindosa.cash1");
  for (const CatalogTable* t : {&coins, &hints, &express})
    for (const auto& r : t->list) {
      const std::string ios = *r->productId("iPhone OS");
      const std::string android = *r->productId("Android");
      EXPECT_EQ(ios.rfind("net.quillmarsh.brindosa.hd.", 0), 0u) << ios;
      EXPECT_EQ(android.find(".hd."), std::string::npos) << android;
      EXPECT_EQ(ios, "net.quillmarsh.brindosa.hd." +
                         android.substr(std::string("net.quillmarsh.brindosa.").size()));
    }
  EXPECT_EQ(datatables::packByProductId("net.quillmarsh.brindosa.hd.hint2_a", "iPhone OS")->itemId, "hint_2");
  EXPECT_EQ(datatables::packByProductId("net.quillmarsh.brindosa.hint2_a", "Android")->itemId, "hint_2");
  EXPECT_FALSE(datatables::packByProductId("net.quillmarsh.brindosa.hint2_a", "iPhone OS"));
  language.reset();
}
