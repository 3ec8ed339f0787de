/*
 * Turns the topping list into catalogue rows on the first call and returns the same table
 * afterwards. A topping's id comes from its position, while its name links it to the recipes in
 * the pizza table, which list toppings by these same strings.
 */
#include "datatables/ingredient.h"

#include "datatables/rows.h"

namespace datatables {
namespace {

// The price and the unlock price are independent: ham-champagne costs 8 but unlocks for 0, and
// pineapple has 0 for both.
struct Topping {
  const char* name;
  double price;
  double unlockPrice;
  const char* jpName;
};

// In catalogue order: ingredient_1 to ingredient_29.
const Topping kToppings[] = {
    {"ham-champagne", 8, 0, "ベーコン"},
    {"capsicum-green", 14, 28000, "青唐辛子"},
    {"capsicum-red", 12, 2000, "赤唐辛子"},
    {"chicken", 10, 9000, "チキン"},
    {"fetacheese", 23, 120000, "フェタチーズ"},
    {"groundedbeef", 14, 6000, "ビーフ"},
    {"ham-slice", 15, 21000, "スライスハム"},
    {"jalapenos", 22, 70000, "ハラペーニョ"},
    {"mushroom", 9, 7500, "マッシュルーム"},
    {"olive", 21, 50000, "オリーブ"},
    {"onion-red", 11, 12000, "赤タマネギ"},
    {"onion-spanish", 16, 42000, "スパニッシュオニオン"},
    {"onion-white", 20, 30000, "白タマネギ"},
    {"pepperoni", 10, 1000, "ペパローニ"},
    {"pineapple", 0, 0, "パイナップル"},
    {"rasherbacon", 10, 10500, "薄切りベーコン"},
    {"sausage", 17, 24000, "ソーセージ"},
    {"shrimp", 20, 45000, "エビ"},
    {"spinach", 13, 4000, "ほうれん草"},
    {"steak", 25, 100000, "ステーキ"},
    {"tomato", 11, 3000, "トマト"},
    {"asparagus", 23, 320000, "アスパラガス"},
    {"brocolli", 40, 550000, "ブロッコリー"},
    {"chicken-roasted", 20, 250000, "ローストチキン"},
    {"chicken-teriyaki", 25, 100000, "照り焼きチキン"},
    {"chilli", 10, 8000, "唐辛子"},
    {"corn", 15, 200000, "コーン"},
    {"squid", 35, 480000, "イカ"},
    {"tuna", 30, 380000, "ツナ"},
};

}  // namespace

const CatalogTable& ingredient() {
  static const CatalogTable t = [] {
    CatalogTable t = rows::table("ingredient", "ingredient", 110, 110);
    int n = 0;
    for (const Topping& k : kToppings) {
      auto r = std::make_shared<CatalogItem>();
      // Position fixes the id, so new toppings belong at the end. Inserting one earlier would
      // shift the ids after it, and the coupon list refers to ingredient_16 (rasherbacon) and
      // ingredient_24 (chicken-roasted).
      r->itemId = "ingredient_" + std::to_string(++n);
      r->name = k.name;  // a text key, looked up where the topping is shown
      r->imgName = k.name;
      r->price = k.price;
      r->unlockPrice = k.unlockPrice;
      r->jpName = k.jpName;
      t.list.push_back(r);
    }
    return t;
  }();
  return t;
}

}  // namespace datatables
