#pragma once
// The overlay "overlays.tagFriends": a modal dialog over the restaurant day that takes a picture of
// the screen, shows it as a tilted photo, lets the player tick the seated friends to tag, and
// uploads the photo with the tags to the social network. The day opens it paused and resumes when
// it ends; nothing of the day shows a control for it.
//
// Params: "seats" (std::vector<SeatPtr>, the day's seats) and "friendData" (FriendRow, optional:
// the friend who starts ticked). While it is on screen the shared state holds "isTagFriend".
//
// Display names: "darkBg", "photoFrame" (the tilted frame, with "photo" holding the screen picture,
// "photoLogo" and "photoLink"), "checkbox" with "tagName" beside each, "connectButton" and
// "connectText" when signed out, "tagAndPostButton", "closeButton".
#include <memory>
#include <string>
#include <vector>

#include "dbManager.h"
#include "overlays/dialogOverlay.h"
#include "platform/display/Group.h"
#include "vendors/checkbox.h"

struct Seat;

class tagFriends : public dialogOverlay {
 public:
  static constexpr const char* kName = "overlays.tagFriends";
  // Set in the shared state while the dialog is shown: the day's back key closes it then.
  static constexpr const char* kIsTagFriend = "isTagFriend";
  // A friend to tag: the record and where the tag goes (content units).
  struct TagFriend {
    FriendRow row;
    double x = 0;
    double y = 0;
  };

  tagFriends();
  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;

  // Closes the dialog as its close button does (the day's back key calls it).
  void onCancelTap();
  // The tag list of the ticked boxes, in the order of the boxes: a JSON array of
  // {"tag_uid", "x", "y"} with x and y in percent of the content width and height, as text.
  std::string tagList() const;

  std::string photoName;  // the saved photo, in the temporary folder
  std::vector<vendors::checkbox::CheckboxPtr> checkboxes;

 private:
  void tagAndPost();
  platform::GroupPtr uploading_;
};
