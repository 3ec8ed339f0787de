#include "helpers/socialhelper.h"

#include "commonFunctions.h"
#include "dbManager.h"

namespace socialhelper {

void rewardFbLike(dbManager& store) {
  const auto liked = store.settings.find("fbLike");
  if (liked != store.settings.end() && liked->is_boolean() && liked->get<bool>()) return;
  store.setLike();
  commonFunctions::showToast(commonFunctions::i18n("reward2k"), true);
}

}  // namespace socialhelper
