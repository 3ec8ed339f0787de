/*
 * Keeps two welcome records in a chain: record 0 names 1 as its follower, and record 1 ends it.
 */
#include "notifications.h"

namespace notifications {

const std::vector<NotificationRecord>& list() {
  static const std::vector<NotificationRecord> records = {
      {0, std::nullopt, "Welcome!", "Welcome to your new pizza shop, chef!", 1},
      {1, std::nullopt, "", "Your first customer is hungry: let's make your first pizza!", std::nullopt},
  };
  return records;
}

const NotificationRecord* byId(int id) {
  // The pointer leads into the static vector, so it stays valid for the run.
  for (const auto& r : list())
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace notifications
