#pragma once
// The welcome messages: fixed English texts shown one at a time by overlays.notificationOverlay.
// A record may name the record to show once it has been closed (`followedBy`).
#include <optional>
#include <string>
#include <vector>

struct NotificationRecord {
  int id = 0;
  std::optional<std::string> img;  // a picture of the resource folder, or none
  std::string title;               // "" for none
  std::string message;
  std::optional<int> followedBy;  // the id shown after this one, or none
};

namespace notifications {

const std::vector<NotificationRecord>& list();
// The record with `id`, or nullptr.
const NotificationRecord* byId(int id);

}  // namespace notifications
