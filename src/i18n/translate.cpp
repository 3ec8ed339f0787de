/*
 * Builds the translation table from one nested literal and hands out a const reference to it.
 */
#include "i18n/translate.h"

namespace translate {

const Table& table() {
  // A local static is built on the first call and lives until the program ends, so callers can
  // keep the reference. The table is const, which rules out operator[]; use find or at, and allow
  // for a missing key.
  static const Table t = {
      {"servepizza", {{"en", "Serve your Friends the best Pizza"}, {"ja", "ピザを食べよう"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"dailybonusreward", {{"en", "Daily Bonus Reward"}, {"ja", "毎日のボーナス"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"day", {{"en", "Day %s"}, {"ja", "%s 日目"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"tomorrow", {{"en", "Tomorrow"}, {"ja", "明日"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"today", {{"en", "Today"}, {"ja", "今日"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"claimed", {{"en", "Claimed"}, {"ja", "取得済み"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"todayyouget", {{"en", "Today You Get"}, {"ja", "今日の獲得"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
      {"comebacktomorrow", {{"en", "Come Back Tomorrow"}, {"ja", "また明日来てね"}, {"zh-Hant", ""}, {"zh-Hans", ""}}},
  };
  return t;
}

}  // namespace translate
