// The built catalogue, read back against the game's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "datatables/background.h"
#include "datatables/catalog.h"
#include "datatables/cheftable.h"
#include "datatables/coin.h"
#include "datatables/coupons.h"
#include "datatables/cutlery.h"
#include "datatables/express.h"
#include "datatables/hint.h"
#include "datatables/ingredient.h"
#include "datatables/itemtypes.h"
#include "datatables/languages.h"
#include "datatables/napkin.h"
#include "datatables/operationtime.h"
#include "datatables/pizza.h"

namespace {

// Cuts the text at each separator. A trailing separator adds no empty part, so "a\nb\n" gives two
// lines and the tables above can end every record with a newline. Two separators in a row do give
// an empty part, and an empty text gives an empty list.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

// Reads numbers parted by spaces and stops at the first thing that is not a number. An empty text
// gives an empty list, which the effects column below uses to say that a table has no effects.
std::vector<double> numbers(const std::string& s) {
  std::vector<double> out;
  std::stringstream in(s);
  for (double d; in >> d;) out.push_back(d);
  return out;
}

// itemId, short name, price, unlock price, Japanese name
const char* const kToppings =
    "ingredient_1 ham-champagne 8 0 ベーコン\n"
    "ingredient_2 capsicum-green 14 28000 青唐辛子\n"
    "ingredient_3 capsicum-red 12 2000 赤唐辛子\n"
    "ingredient_4 chicken 10 9000 チキン\n"
    "ingredient_5 fetacheese 23 120000 フェタチーズ\n"
    "ingredient_6 groundedbeef 14 6000 ビーフ\n"
    "ingredient_7 ham-slice 15 21000 スライスハム\n"
    "ingredient_8 jalapenos 22 70000 ハラペーニョ\n"
    "ingredient_9 mushroom 9 7500 マッシュルーム\n"
    "ingredient_10 olive 21 50000 オリーブ\n"
    "ingredient_11 onion-red 11 12000 赤タマネギ\n"
    "ingredient_12 onion-spanish 16 42000 スパニッシュオニオン\n"
    "ingredient_13 onion-white 20 30000 白タマネギ\n"
    "ingredient_14 pepperoni 10 1000 ペパローニ\n"
    "ingredient_15 pineapple 0 0 パイナップル\n"
    "ingredient_16 rasherbacon 10 10500 薄切りベーコン\n"
    "ingredient_17 sausage 17 24000 ソーセージ\n"
    "ingredient_18 shrimp 20 45000 エビ\n"
    "ingredient_19 spinach 13 4000 ほうれん草\n"
    "ingredient_20 steak 25 100000 ステーキ\n"
    "ingredient_21 tomato 11 3000 トマト\n"
    "ingredient_22 asparagus 23 320000 アスパラガス\n"
    "ingredient_23 brocolli 40 550000 ブロッコリー\n"
    "ingredient_24 chicken-roasted 20 250000 ローストチキン\n"
    "ingredient_25 chicken-teriyaki 25 100000 照り焼きチキン\n"
    "ingredient_26 chilli 10 8000 唐辛子\n"
    "ingredient_27 corn 15 200000 コーン\n"
    "ingredient_28 squid 35 480000 イカ\n"
    "ingredient_29 tuna 30 380000 ツナ\n";

// itemId, short name, price, toppings ("-" for none)
const char* const kRecipes =
    "pizza_1 cheese 10 -\n"
    "pizza_2 hawaiian 30 ham-champagne,pineapple\n"
    "pizza_3 pepperoni 20 pepperoni\n"
    "pizza_4 bangers-beef 40 groundedbeef,sausage\n"
    "pizza_5 bbqchicken-rasherbacon 50 chicken,rasherbacon,onion-red\n"
    "pizza_6 cappricciosa 65 pepperoni,ham-slice,mushroom,olive\n"
    "pizza_7 cayennechicken 85 chicken,mushroom,onion-red,shrimp,spinach,tomato\n"
    "pizza_8 chicken-feta 105 chicken,fetacheese,olive,onion-spanish,spinach,tomato\n"
    "pizza_9 creamychicken-cherrytomato 55 chicken,rasherbacon,spinach,tomato\n"
    "pizza_10 extravaganza 115 "
    "capsicum-green,groundedbeef,ham-champagne,mushroom,olive,onion-white,pepperoni\n"
    "pizza_11 garlicprawn 70 onion-spanish,shrimp,spinach,tomato\n"
    "pizza_12 ham-cheese 25 ham-slice\n"
    "pizza_13 hot-spicy-beef 80 groundedbeef,jalapenos,onion-white,tomato\n"
    "pizza_14 margherita 25 tomato\n"
    "pizza_15 mustard-beef-bacon 45 groundedbeef,pepperoni,rasherbacon\n"
    "pizza_16 spanish-feta 80 fetacheese,onion-white,spinach,tomato\n"
    "pizza_17 spinachalfredo 25 spinach\n"
    "pizza_18 steakhouse 50 capsicum-red,mushroom,steak\n"
    "pizza_19 vegetarian 85 capsicum-green,mushroom,onion-white,pineapple,tomato\n"
    "pizza_20 alfredo 50 mushroom,rasherbacon,tomato\n"
    "pizza_21 bbqbeef 25 groundedbeef\n"
    "pizza_22 bbqchicken 70 chicken-roasted,mushroom,onion-spanish\n"
    "pizza_23 beef 30 groundedbeef,mushroom\n"
    "pizza_24 chickenbacon 80 chicken-roasted,rasherbacon,tomato,onion-spanish\n"
    "pizza_25 chillibeef 45 chilli,groundedbeef,onion-red\n"
    "pizza_26 countrystyle 55 capsicum-green,onion-white,tomato\n"
    "pizza_27 farmerschoice 35 capsicum-green,mushroom,tomato\n"
    "pizza_28 freshveggie 45 capsicum-green,onion-white\n"
    "pizza_29 gigameat 48 rasherbacon,pepperoni,sausage\n"
    "pizza_30 hot-spicypepperoni 65 jalapenos,onion-white,pepperoni,tomato\n"
    "pizza_31 italianchicken 115 capsicum-red,chicken-roasted,olive,spinach,tomato\n"
    "pizza_32 tuna 72 corn,rasherbacon,onion-spanish,tuna\n"
    "pizza_33 italianese 52 capsicum-green,onion-white,sausage\n"
    "pizza_34 mexican 100 capsicum-green,chicken,jalapenos,mushroom,onion-white,tomato\n"
    "pizza_35 mexicanwave 80 capsicum-green,jalapenos,onion-white,tomato\n"
    "pizza_36 seafoodmix 155 brocolli,onion-white,shrimp,squid,tuna\n"
    "pizza_37 spicy 65 groundedbeef,jalapenos,mushroom,pepperoni\n"
    "pizza_38 steakprawn 90 onion-spanish,shrimp,steak,tomato\n"
    "pizza_39 teriyakichicken 78 asparagus,chicken-teriyaki,corn,mushroom\n";
// id, suffix, dollars, tier, tier before the discount, value, hidden

const char* const kPacks =
    "coin_3_1 cash3.popup 4.99 inapp_tier5 none 200000 yes\n"
    "coin_3_2 cash3.popup.promo 3.99 inapp_tier4 inapp_tier5 200000 yes\n"
    "coin_6 cash6 19.99 inapp_tier20 none 1600000 no\n"
    "coin_5 cash5 12.99 inapp_tier13 none 800000 no\n"
    "coin_4 cash4 9.99 inapp_tier10 none 400000 no\n"
    "coin_3 cash3 4.99 inapp_tier5 none 200000 no\n"
    "coin_2 cash2 1.99 inapp_tier2 none 60000 no\n"
    "coin_1 cash1 0.99 inapp_tier1 none 20000 no\n"
    "hint_3_1 hint3.popup 4.99 inapp_tier5 none 25 yes\n"
    "hint_3_2 hint3.popup.promo 3.99 inapp_tier4 inapp_tier5 25 yes\n"
    "hint_6 hint6 19.99 inapp_tier20 none 125 no\n"
    "hint_5 hint5 12.99 inapp_tier13 none 75 no\n"
    "hint_4 hint4 9.99 inapp_tier10 none 50 no\n"
    "hint_3 hint3 4.99 inapp_tier5 none 25 no\n"
    "hint_2 hint2_a 1.99 inapp_tier2 none 10 no\n"
    "hint_1 hint1_a 0.99 inapp_tier1 none 5 no\n"
    "express_6 express6 49.99 inapp_tier50 none 500 no\n"
    "express_5 express5 19.99 inapp_tier20 none 100 no\n"
    "express_4 express4 9.99 inapp_tier10 none 50 no\n"
    "express_3 express3 4.99 inapp_tier5 none 25 no\n"
    "express_2 express2 2.99 inapp_tier3 none 10 no\n"
    "express_1 express1 1.99 inapp_tier2 none 5 no\n";

}  // namespace

// One row of expectations for each table drives the same checks over its six items. The parts
// after that loop cover fields that only some tables fill in: the side dishes' serving data, then
// the extra pictures of cutlery, napkins, eating tables and backgrounds.
TEST(Catalogue, AccessoriesSidesAndUpgrades) {
  struct Expected {
    const char* type;
    double width, height;
    const char* titleKey;
    const char* effectKey;  // "" for none
    // This column and dY must hold six numbers, one for each item in list order, because the loop
    // indexes them without looking at their length.
    const char* unlockPrices;
    const char* effects;  // "" for none
    const char* dY;
    const char* imgPattern;  // "%" stands for n
    const char* textPrefix;  // "" for the shared opening-hours keys
  } tables[] = {
      {"cutlery", 34, 47, "cutlery", "pizzaeffect", "0 500 2500 5000 10000 50000", "0 1 2 3 4 5",
       "0 0 0 0 0 0", "media/store/cutlery%.png", "cutlery"},
      {"plate", 180, 95, "plate", "pizzaeffect", "0 500 2500 5000 10000 50000", "0 1 2 3 4 5", "0 0 0 0 0 0",
       "media/store/plate%.png", "plate"},
      {"glass", 34, 47, "glass", "tipseffect", "0 500 2500 5000 10000 50000", "0 1 2 3 4 5", "0 0 0 0 0 0",
       "media/store/glass%.png", "glass"},
      {"mat", 260, 92, "mat", "tipseffect", "0 500 2500 5000 10000 50000", "0 1 2 3 4 5", "0 0 0 0 0 0",
       "media/store/mat%.png", "mat"},
      {"salt", 77, 92, "salt", "tipseffect", "0 1000 3000 5000 10000 20000", "0 1 2 3 4 5", "0 0 0 0 3 0",
       "media/store/salt%.png", "salt"},
      {"pepper", 77, 92, "pepper", "tipseffect", "0 1000 3000 5000 10000 20000", "0 1 2 3 4 5", "0 0 0 0 3 0",
       "media/store/pepper%.png", "pepper"},
      {"napkin", 103, 88, "napkin", "satisfactioneffect", "0 1000 3000 5000 10000 20000", "0 1 2 3 4 5",
       "0 0 0 0 0 0", "media/store/napkin%.png", "napkin"},
      {"cheftable", 90, 74.7, "eatingtable", "timeeffect", "0 10000 30000 50000 75000 100000",
       "0 5 10 15 20 25", "0 0 0 0 0 0", "media/store/table%.png", "table"},
      {"background", 95, 78.85, "restaurant", "", "0 10000 30000 50000 75000 100000", "", "0 0 0 0 0 0",
       "media/store/bg%.png", "background"},
      {"operationtime", 87, 73.95, "operationtime", "", "500 1000 5000 10000 50000 100000", "",
       "-2 -2 -2 -2 -2 -2", "media/store/operationtime1.png", ""},
      {"wine", 39, 63, "wine", "", "0 800 2500 5000 6500 10000", "", "5 5 5 5 5 5", "media/store/wine%.png",
       "wine"},
      {"spaghetti", 66, 40.8, "pasta", "", "0 800 2500 5000 6500 10000", "", "5 5 5 5 5 5",
       "media/store/spaghetti%.png", "spaghetti"},
      {"soup", 60, 52.8, "soup", "", "300 1000 4500 7000 15000 20000", "", "5 5 5 5 5 5",
       "media/store/soup%.png", "soup"},
  };
  for (const Expected& e : tables) {
    SCOPED_TRACE(e.type);
    const CatalogTable* t = datatables::byType(e.type);
    // A failed ASSERT leaves the whole test, so a missing table also skips the tables after it.
    // Going on would dereference the null pointer on the next line.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, e.type);
    // Names are fixed when a table first loads, so the language must not change between that load
    // and this i18n call.
    EXPECT_EQ(t->name, i18n(e.titleKey));
    EXPECT_DOUBLE_EQ(t->width, e.width);
    EXPECT_DOUBLE_EQ(t->height, e.height);
    if (*e.effectKey) {
      EXPECT_EQ(t->effectDesc, i18n(e.effectKey));
    } else {
      EXPECT_FALSE(t->effectDesc);
    }
    auto prices = numbers(e.unlockPrices), effects = numbers(e.effects), dys = numbers(e.dY);
    // The loop below indexes items 0 to 5, so the size has to be right before it starts.
    ASSERT_EQ(t->list.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
      // Items are numbered from 1 in their identifiers but from 0 in the list: salt_5 is list[4],
      // with unlock price 10000 and dY 3.
      const CatalogItem& r = *t->list[n - 1];
      const std::string i = std::to_string(n);
      SCOPED_TRACE(r.itemId);
      EXPECT_EQ(r.itemId, std::string(e.type) + "_" + i);
      EXPECT_DOUBLE_EQ(r.unlockPrice, prices[n - 1]);
      EXPECT_DOUBLE_EQ(r.dY, dys[n - 1]);
      // No numbers in the effects column means that no item may carry an effect. Otherwise the
      // values go by position, so cheftable_3 expects 10.
      if (effects.empty()) {
        EXPECT_FALSE(r.effect);
      } else {
        EXPECT_EQ(r.effect, static_cast<int>(effects[n - 1]));
      }
      std::string img = e.imgPattern;
      // For cheftable_4 the pattern media/store/table%.png becomes media/store/table4.png. The
      // operationtime pattern has no percent sign, so its six items share one picture.
      if (auto p = img.find('%'); p != std::string::npos) img.replace(p, 1, i);
      EXPECT_EQ(r.img, img);
      // The third mat reads its texts from mat3_name and mat3_desc. An empty prefix drops the
      // number as well, so all six operationtime items use operationtime_name and
      // operationtime_desc.
      const std::string prefix = *e.textPrefix ? e.textPrefix + i : std::string("operationtime");
      EXPECT_EQ(r.name, i18n(prefix + "_name"));
      EXPECT_EQ(r.desc, i18n(prefix + "_desc"));
      // Only the eating table the game starts with is declared owned and in use.
      const bool declared = r.itemId == "cheftable_1";
      EXPECT_EQ(r.unlocked, declared);
      EXPECT_EQ(r.inUse, declared);
      EXPECT_FALSE(r.unlockMethod);
    }
  }

  // Side dishes: short names, prices and the desk's serving sizes.
  struct Side {
    const char* type;
    double servingWidth, servingHeight, matY;
    const char* prices;
  } sides[] = {
      {"wine", 45.5, 73.5, 35, "3 5 8 10 12 15"},
      {"spaghetti", 66, 40.8, 90, "3 5 8 10 12 15"},
      {"soup", 60, 52.8, 140, "2 5 10 12 15 20"},
  };
  // These three types already went through the common loop above, which checked that they exist
  // and hold six items, so the table is dereferenced here without another check.
  for (const Side& s : sides) {
    SCOPED_TRACE(s.type);
    const CatalogTable& t = *datatables::byType(s.type);
    EXPECT_EQ(t.servingWidth, s.servingWidth);
    EXPECT_EQ(t.servingHeight, s.servingHeight);
    EXPECT_EQ(t.matY, s.matY);
    auto prices = numbers(s.prices);
    for (int n = 1; n <= 6; ++n) {
      // The picture name has no underscore, unlike the identifier: item wine_3 has the picture
      // name wine3.
      EXPECT_EQ(t.list[n - 1]->imgName, s.type + std::to_string(n));
      EXPECT_DOUBLE_EQ(t.list[n - 1]->price, prices[n - 1]);
    }
  }

  // Covers the picture fields that the common loop leaves out because only one table has them.
  for (int n = 1; n <= 6; ++n) {
    const std::string i = std::to_string(n);
    const CatalogItem& c = *datatables::cutlery().list[n - 1];
    EXPECT_EQ(c.imgFork, "media/store/fork" + i + ".png");
    EXPECT_EQ(c.imgSpoon, "media/store/spoon" + i + ".png");
    EXPECT_EQ(c.imgKnife, "media/store/knife" + i + ".png");
    // Napkin 3 is the exception: its imgStore is a file of its own, while its img stays
    // napkin3.png. For the other five both fields name the same file.
    EXPECT_EQ(datatables::napkin().list[n - 1]->imgStore,
              n == 3 ? "media/store/napkin3_store.png" : "media/store/napkin" + i + ".png");
    // usageImg points into media/game, whereas img for the same item points into media/store.
    EXPECT_EQ(datatables::cheftable().list[n - 1]->usageImg, "media/game/cheftables/table" + i + ".png");
    EXPECT_EQ(datatables::background().list[n - 1]->usageImg, "media/game/backgrounds/bg" + i + ".png");
  }
  // Lookup goes by the exact type of a table and gives null for anything else. Forks are only a
  // picture field of the cutlery items, so they have no table either.
  EXPECT_EQ(datatables::byType("condiment"), nullptr);
  EXPECT_EQ(datatables::byType("fork"), nullptr);
}

// Compares the toppings with kToppings line by line, so the order of the list counts as well as
// its contents. Fields are read up to the next space, which means that no name in that text may
// contain one.
TEST(Catalogue, ToppingsAsListed) {
  const CatalogTable& t = datatables::ingredient();
  EXPECT_EQ(t.type, "ingredient");
  EXPECT_EQ(t.name, i18n("ingredient"));
  EXPECT_EQ(t.width, 110);
  EXPECT_EQ(t.height, 110);
  EXPECT_FALSE(t.effectDesc);
  auto lines = split(kToppings, '\n');
  ASSERT_EQ(t.list.size(), lines.size());
  // Pins the number itself. Comparing the two sizes alone would still pass if the same topping
  // were dropped from both the catalogue and the text.
  ASSERT_EQ(lines.size(), 29u);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::stringstream in(lines[i]);
    std::string id, name, jp;
    double price, unlock;
    in >> id >> name >> price >> unlock >> jp;
    const CatalogItem& r = *t.list[i];
    SCOPED_TRACE(id);
    EXPECT_EQ(r.itemId, id);
    EXPECT_EQ(r.name, name);  // the short name stays a key
    // Name and picture name are the same short word, and it is by this word that recipes refer to
    // a topping.
    EXPECT_EQ(r.imgName, name);
    EXPECT_EQ(r.price, price);
    EXPECT_EQ(r.unlockPrice, unlock);
    EXPECT_EQ(r.jpName, jp);
    EXPECT_TRUE(r.img.empty());
    EXPECT_FALSE(r.effect);
    // This holds for the two toppings with unlock price 0 as well, ingredient_1 and ingredient_15:
    // costing nothing does not mark them as unlocked in the catalogue.
    EXPECT_FALSE(r.unlocked);
    EXPECT_FALSE(r.inUse);
  }
}

// First compares the recipes with kRecipes line by line, then checks rules that tie recipes to
// toppings. A new topping or recipe has to satisfy both parts, so it needs a line in the text
// above and must keep the rules below.
TEST(Catalogue, RecipesAsListedAndTheirRules) {
  const CatalogTable& t = datatables::pizza();
  EXPECT_EQ(t.type, "pizza");
  EXPECT_EQ(t.name, i18n("pizza"));
  EXPECT_EQ(t.width, 150);
  EXPECT_EQ(t.height, 120);
  auto lines = split(kRecipes, '\n');
  // The pizza_10 record is written as two string literals, which the compiler joins into one line,
  // so it still counts once.
  ASSERT_EQ(lines.size(), 39u);
  ASSERT_EQ(t.list.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::stringstream in(lines[i]);
    std::string id, img, toppings;
    double price;
    in >> id >> img >> price >> toppings;
    const CatalogItem& r = *t.list[i];
    SCOPED_TRACE(id);
    EXPECT_EQ(r.itemId, id);
    EXPECT_EQ(r.imgName, img);
    EXPECT_EQ(r.price, price);
    // The dash stands in for an empty list and is used by pizza_1 alone; split would turn it into
    // a topping named "-". Vectors compare element by element, so the toppings must also be in the
    // order listed.
    EXPECT_EQ(r.ingredients, toppings == "-" ? std::vector<std::string>{} : split(toppings, ','));
    // Recipes carry neither a display name nor an unlock price, unlike toppings, so only the
    // picture name tells what kind of pizza a row is.
    EXPECT_TRUE(r.name.empty());
    EXPECT_EQ(r.unlockPrice, 0);
  }

  // Every recipe topping is exactly one topping; every topping is used; no two recipes share a set.
  std::map<std::string, int> toppingNames;
  // Counts names instead of just collecting them, so that a name given to two toppings shows up as
  // 2 in the check below.
  for (auto& r : datatables::ingredient().list) ++toppingNames[r->name];
  std::set<std::string> used;
  // Each recipe is kept as a set, so the same toppings in another order still count as the same
  // recipe.
  std::set<std::set<std::string>> sets;
  for (auto& r : t.list) {
    std::set<std::string> set(r->ingredients.begin(), r->ingredients.end());
    // A set drops repeats, so it comes out smaller than the list when a recipe names a topping
    // twice.
    EXPECT_EQ(set.size(), r->ingredients.size()) << r->itemId;
    // The limit is reached by pizza_10, which has exactly seven toppings.
    EXPECT_LE(set.size(), 7u);
    // The second part of the result of insert is false when an equal set is already there. The
    // empty set takes part too, so no more than one recipe can be without toppings.
    EXPECT_TRUE(sets.insert(set).second) << r->itemId;
    for (auto& name : r->ingredients) {
      // A name that no topping has gives 0 here, because operator[] adds a missing key with a zero
      // count. Both 0 and 2 fail the check.
      EXPECT_EQ(toppingNames[name], 1) << r->itemId << " " << name;
      used.insert(name);
    }
  }
  // The check above ties each used name to a topping, so reaching 29, the number of toppings,
  // means that none is left out.
  EXPECT_EQ(used.size(), 29u);
}

// Joins the three pack tables into one list and compares it with kPacks by position. The text
// therefore has to keep the families in the order coin, hint, express, and the packs in the order
// of their tables: 8, 8 and 6 packs, 22 in all.
TEST(Catalogue, PacksAndProductIdentifiers) {
  struct Family {
    const CatalogTable* table;
    const char* type;
    const char* titleKey;
  } families[] = {{&datatables::coin(), "coin", "coins"},
                  {&datatables::hint(), "hint", "hints"},
                  {&datatables::express(), "express", "express"}};
  std::vector<CatalogRow> all;
  for (const Family& f : families) {
    EXPECT_EQ(f.table->type, f.type);
    EXPECT_EQ(f.table->name, i18n(f.titleKey));
    EXPECT_EQ(f.table->width, 140);
    EXPECT_EQ(f.table->height, 168);
    all.insert(all.end(), f.table->list.begin(), f.table->list.end());
  }
  // Only coin_1 is looked up through i18n. The other names are expected as the plain English text,
  // whatever the language.
  const std::map<std::string, std::string> coinNames = {
      {"coin_3_1", "A bag of Euros"}, {"coin_3_2", "A bag of Euros"},       {"coin_6", "A fortune of Euros"},
      {"coin_5", "A pile of Euros"},  {"coin_4", "A ton of Euros"},         {"coin_3", "A bag of Euros"},
      {"coin_2", "A stash of Euros"}, {"coin_1", i18n("A bundle of Euros")}};
  // Keyed by value and not by identifier, because coin_3, coin_3_1 and coin_3_2 are all worth
  // 200000 and share one description.
  const std::map<long long, std::string> coinDescs = {{1600000, "Buy €1,600,000"}, {800000, "Buy €800,000"},
                                                      {400000, "Buy €400,000"},    {200000, "Buy €200,000"},
                                                      {60000, "Buy €60,000"},      {20000, "Buy €20,000"}};

  auto lines = split(kPacks, '\n');
  // Has to stop the test on a mismatch, since all is indexed by line number below.
  ASSERT_EQ(all.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::stringstream in(lines[i]);
    std::string id, suffix, tier, ori, hidden;
    double dollars;
    long long value;
    in >> id >> suffix >> dollars >> tier >> ori >> value >> hidden;
    const CatalogItem& r = *all[i];
    SCOPED_TRACE(id);
    EXPECT_EQ(r.itemId, id);
    EXPECT_DOUBLE_EQ(r.unlockPrice, dollars);
    EXPECT_EQ(r.displayPrice, tier);
    // Only the two promo packs have an earlier tier: coin_3_2 shows inapp_tier4 and keeps
    // inapp_tier5 as the price before the discount. For the rest the field must be unset, not an
    // empty text.
    EXPECT_EQ(r.displayOriPrice, ori == "none" ? std::nullopt : std::optional<std::string>(ori));
    EXPECT_EQ(r.value, value);
    EXPECT_EQ(r.hidden, hidden == "yes");
    // productId gives a pointer, which is null for a platform without an identifier, so this is
    // checked before the next line dereferences it.
    ASSERT_TRUE(r.productId("Android"));
    EXPECT_EQ(*r.productId("Android"), "net.quillmarsh.brindosa." + suffix);
    EXPECT_EQ(*r.productId("iPhone OS"), "net.quillmarsh.brindosa." + suffix);  // not the tablet edition
    // Platforms are matched by their exact names, so the tablet has no entry of its own; together
    // with the count below this leaves just Android and iPhone OS.
    EXPECT_EQ(r.productId("iPad"), nullptr);
    EXPECT_EQ(r.productIds.size(), 2u);
    EXPECT_EQ(r.dY, 0);
    EXPECT_FALSE(r.unlocked);
    EXPECT_FALSE(r.inUse);
    // The price tier is the dollar price rounded up.
    EXPECT_EQ(tier, "inapp_tier" + std::to_string(static_cast<int>(dollars + 0.999)));
    // Exactly one family word per identifier, and it names the pack's own family.
    const std::string type = id.substr(0, id.find('_'));
    // Coin packs are the odd family out: coin_6 is sold as cash6, while hint_6 and express_6 keep
    // their own word.
    const std::string word = type == "coin" ? "cash" : type;
    int words = 0;
    // Each comparison adds 1 or 0, so words counts the family words found in the suffix. For
    // hint3.popup.promo that is 1.
    for (const char* w : {"cash", "hint", "express"}) words += suffix.find(w) != std::string::npos;
    EXPECT_EQ(words, 1);
    EXPECT_NE(suffix.find(word), std::string::npos);

    const std::string v = std::to_string(value);
    if (type == "coin") {
      EXPECT_EQ(r.name, coinNames.at(id));
      EXPECT_EQ(r.desc, coinDescs.at(value));
      // Dropping the five characters of "coin_" leaves the picture number, 6 for coin_6. For the
      // popup packs it would leave 3_1 or 3_2, so they are given the picture of coin_3 by name.
      EXPECT_EQ(r.img, id == "coin_3_1" || id == "coin_3_2" ? "media/iap/item_coin3.png"
                                                            : "media/iap/item_coin" + id.substr(5) + ".png");
    } else if (type == "hint") {
      // As with the coins, only the smallest pack is translated. The others are built from the
      // value, so hint_6 is "125 Hints".
      EXPECT_EQ(r.name, id == "hint_1" ? i18n("5 Hints") : v + " Hints");
      EXPECT_EQ(r.desc, id == "hint_1" ? i18n("Buy 5 hints") : "Buy " + v + " hints");
      // An identifier such as hint_2 has six characters, so a longer one is a popup pack like
      // hint_3_1, which borrows the picture of hint_3.
      EXPECT_EQ(r.img,
                id.size() > 6 ? "media/iap/item_hint3.png" : "media/iap/item_hint" + id.substr(5) + ".png");
    } else {
      // Express packs are all built from their value, the smallest included, and share a single
      // picture.
      EXPECT_EQ(r.name, v + " x Express");
      EXPECT_EQ(r.desc, "Get " + v + " Express Delivery");
      EXPECT_EQ(r.img, "media/iap/item_express.png");
    }
  }
}

// A pack is found only when the whole identifier and the platform both match. The cases cover
// identifiers that begin alike (cash3.popup and cash3.popup.promo), a shortened one (hint2 for
// hint2_a), one in capitals and an unknown platform.
TEST(Catalogue, PackLookupByProductIdentifier) {
  struct Case {
    const char* productId;
    const char* platform;
    const char* itemId;  // nullptr: no pack
  } cases[] = {
      {"net.quillmarsh.brindosa.hint2_a", "Android", "hint_2"},
      {"net.quillmarsh.brindosa.cash1", "iPhone OS", "coin_1"},
      {"net.quillmarsh.brindosa.cash3.popup", "Android", "coin_3_1"},
      {"net.quillmarsh.brindosa.cash3.popup.promo", "Android", "coin_3_2"},
      {"net.quillmarsh.brindosa.express6", "iPhone OS", "express_6"},
      {"net.quillmarsh.brindosa.cash1", "Kindle", nullptr},
      {"net.quillmarsh.brindosa.hd.cash1", "iPhone OS", nullptr},  // not the tablet edition
      {"net.quillmarsh.brindosa.hint2", "Android", nullptr},
      {"NET.QUILLMARSH.BRINDOSA.CASH1", "Android", nullptr},
  };
  for (const Case& c : cases) {
    // Gives an empty row when nothing matches, so the row is tested before its itemId is read.
    CatalogRow r = datatables::packByProductId(c.productId, c.platform);
    if (c.itemId) {
      ASSERT_TRUE(r) << c.productId;
      EXPECT_EQ(r->itemId, c.itemId);
    } else {
      EXPECT_FALSE(r) << c.productId << " on " << c.platform;
    }
  }
  EXPECT_EQ(datatables::packByProductId("net.quillmarsh.brindosa.hint2_a", "Android")->value, 10);
}

// Checks the three lists that are not catalogue tables: the store's categories, the coupons and
// the languages.
TEST(Catalogue, CategoriesCouponsAndLanguages) {
  const char* tabs =
      "ingredient pepperoni.png 33 33 ingredient\n"
      "wine wine1.png 19.5 31.5 wine\n"
      "spaghetti spaghetti1.png 33 33 pasta\n"
      "soup soup1.png 33 33 soup\n"
      "mat mat1.png 33 33 mat\n"
      "plate plate1.png 33 33 plate\n"
      "cutlery cutlery1.png 33 33 cutlery\n"
      "napkin napkin3_store.png 32.96 28.16 napkin\n"
      "glass glass1.png 24.09 33 glass\n"
      "pepper pepper5.png 26.95 32.2 pepper\n"
      "salt salt5.png 26.95 32.2 salt\n"
      "background bg1.png 33 33 restaurant\n"
      "cheftable table1.png 33 33 cheftable\n"
      "operationtime operationtime1.png 26.4 26.4 operationtime\n";
  // Each line holds the identifier, picture file, width, height and text key. The key differs from
  // the identifier for spaghetti (pasta) and background (restaurant). The cheftable category uses
  // the key cheftable, although the table itself is titled with eatingtable.
  auto lines = split(tabs, '\n');
  const auto& list = datatables::itemtypes();
  ASSERT_EQ(list.size(), 14u);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::stringstream in(lines[i]);
    std::string id, icon, key;
    double w, h;
    in >> id >> icon >> w >> h >> key;
    SCOPED_TRACE(id);
    EXPECT_EQ(list[i].id, id);
    // The picture is not always that of the first item: napkin uses number 3, and pepper and salt
    // use number 5.
    EXPECT_EQ(list[i].up, "media/store/" + icon);
    EXPECT_DOUBLE_EQ(list[i].width, w);
    EXPECT_DOUBLE_EQ(list[i].height, h);
    EXPECT_EQ(list[i].name, i18n(key));
    EXPECT_EQ(list[i].desc, "");
    // Each category identifier must also be the type of a table, so a category cannot be added
    // without one.
    EXPECT_NE(datatables::byType(id), nullptr);
  }

  const auto& coupons = datatables::coupons();
  // The 29 entries are two ingredient coupons, then 26 coin coupons, then one of type fixedcoin.
  // The checks below rely on this order.
  ASSERT_EQ(coupons.size(), 29u);
  // A coupon identifier holds either a text or an int. std::get throws if it holds the other kind,
  // so the kind is checked along with the value.
  EXPECT_EQ(std::get<std::string>(coupons[0].id), "BrightMorns");
  EXPECT_EQ(coupons[0].type, "ingredient");
  EXPECT_EQ(coupons[0].itemId, "ingredient_24");
  EXPECT_EQ(std::get<std::string>(coupons[1].id), "BoldTasteOn");
  EXPECT_EQ(coupons[1].itemId, "ingredient_16");
  EXPECT_EQ(std::get<std::string>(coupons[28].id), "crust1987");
  EXPECT_EQ(coupons[28].type, "fixedcoin");
  EXPECT_EQ(coupons[28].value, 2013);
  const long long cash[] = {5000,   10000,   20000,   30000,   40000,   50000,   60000,   70000,  80000,
                            90000,  100000,  200000,  300000,  400000,  500000,  600000,  700000, 800000,
                            900000, 1000000, 1100000, 1200000, 1300000, 1400000, 1500000, 1600000};
  for (int id = 1; id <= 26; ++id) {
    // The two ingredient coupons come first, so coupon 1 is at index 2 and coupon 26 at index 27.
    // The amounts start at index 0: coupon 1 gives 5000, coupon 11 gives 100000 and coupon 26
    // gives 1600000.
    const CouponEntry& c = coupons[id + 1];
    EXPECT_EQ(std::get<int>(c.id), id);
    EXPECT_EQ(c.type, "coin");
    EXPECT_EQ(c.value, cash[id - 1]) << id;
  }

  const auto& langs = datatables::languages();
  EXPECT_EQ(langs.width, 116);
  EXPECT_EQ(langs.height, 89);
  ASSERT_EQ(langs.list.size(), 3u);
  // The Japanese picture is jp.png although the identifier is ja, so a picture path cannot be
  // worked out from the identifier.
  const char* expected[][2] = {{"en", "media/settings/en.png"},
                               {"ja", "media/settings/jp.png"},
                               {"zh-Hans", "media/settings/zh-Hans.png"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(langs.list[i].id, expected[i][0]);
    EXPECT_EQ(langs.list[i].img, expected[i][1]);
    EXPECT_FALSE(langs.list[i].inUse);
  }
}

// Each accessor hands out the same table every time, and byType points to that very object. A
// change to a row is therefore seen by all later callers in the run.
TEST(Catalogue, ModulesAreSharedForTheRun) {
  const CatalogTable& a = datatables::cutlery();
  EXPECT_EQ(&a, &datatables::cutlery());
  EXPECT_EQ(&a, datatables::byType("cutlery"));
  // The table is const, but its list holds pointers to rows that can still be changed.
  a.list[2]->inUse = true;
  EXPECT_TRUE(datatables::byType("cutlery")->find("cutlery_3")->inUse);
  // Put back because the table outlives this test: the accessories test expects cutlery_3 not to
  // be in use and would fail if it ran afterwards.
  a.list[2]->inUse = false;
  // An unknown identifier gives a null row, not an error.
  EXPECT_EQ(a.find("cutlery_9"), nullptr);
}
