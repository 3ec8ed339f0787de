#pragma once
// The game's social rewards and posting: the one-time like reward for the game's social page.
#include <string>

class dbManager;

namespace socialhelper {

// The like reward: the first time ever (until a game reset), 2000 cash through the store's
// setLike and the animated toast "reward2k"; once the like is recorded, nothing.
void rewardFbLike(dbManager& store);

}  // namespace socialhelper
