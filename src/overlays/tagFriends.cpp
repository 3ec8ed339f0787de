/*
 * Photographs the screen, saves the picture and builds the tagging dialog around it. create keeps
 * a fixed order: the capture comes before the dimmer and the frame are added, so neither is in the
 * photo, and the file is written before the photo is tilted and halved. The tick boxes each carry
 * their own TagFriend; tagList reads them at the moment of posting, and tagAndPost hands that text
 * with photoName to facebookUtil. The upload's answer arrives later and closes the dialog if it is
 * still the current overlay.
 */
#include "overlays/tagFriends.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "datas/IFriend.h"
#include "facebookUtil.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Log.h"
#include "platform/display/Capture.h"
#include "platform/display/Display.h"
#include "platform/folders/Folders.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/widgets/Button.h"
#include "vendors/device.h"

namespace {

platform::SceneRegistrar<tagFriends> registration(tagFriends::kName);

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// The tags share this height and differ in x alone. On a content height of 320 it goes out as
// 35.9375 percent.
constexpr double kTagY = 115;
// The upload's answer removes the dialog; the close button only purges it.
const dialogOverlay::Leave kRemoved{};

// A number as a script's default conversion writes it: "25", "35.9375".
std::string decimal(double v) {
  // With 14 significant digits, sign, point and exponent the text stays under 32 characters. %g
  // also drops trailing zeros, where std::to_string would write 25.000000.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

buttonhelper::Plate dialogPlate(const std::string& id, const std::string& file, const std::string& label) {
  buttonhelper::Plate p{.id = id,
                        .picture = file,
                        .width = 125,
                        .height = 45,
                        .label = label,
                        .fontSize = 18,
                        .pressedColor = platform::Color{100, 100, 100, 255}};
  return p;
}

}  // namespace

// The dimmer (black at 130, with the view) stays until the dialog has gone.
tagFriends::tagFriends()
    : dialogOverlay({.alpha = 130, .name = "darkBg", .withView = true, .goesFirst = false}, {.purge = true}) {
}

void tagFriends::create(const platform::ValueMap& params) {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const auto& v = view();
  // create appends its boxes, so the list has to start empty; boxes of an earlier showing would
  // otherwise turn up in tagList.
  checkboxes.clear();

  // 1. The screen as it stands, with the logo and (off iOS) the store link, as a photo.
  auto photo = platform::display::newGroup();
  photo->name = "photo";
  // Without a capture the photo still gets its logo and the dialog goes on.
  if (auto shot = platform::display::captureScreen()) {
    shot->x = 0;
    shot->y = 0;
    photo->insert(shot);
  }
  // The group's origin is the middle of the picture, so the edges lie at plus and minus half the
  // size. For 480 by 320 the logo's centre is at -205.3, 130.9: ten units in from the left and
  // bottom edges.
  const double pw = sc.actualContentWidth, ph = sc.actualContentHeight;
  auto logo = platform::display::newImage(photo, "media/main_menu/logo.png", -pw / 2 + 10 + 49.4 / 2,
                                          ph / 2 - 10 - 38.2 / 2, 49.4, 38.2);
  logo->name = "photoLogo";
  if (!vendors::device().ios) {
    auto link = platform::display::newEmbossedText(photo, config::keys().STORELINK, 0, 0, hoboFont, 16);
    link->name = "photoLink";
    link->setTextColor(0, 0, 0);
    link->setReferencePoint(platform::ReferencePoint::TopLeft);
    link->x = -pw / 2 + 4;
    link->y = -ph / 2 + 2;
  }

  // 2. Saved into the temporary folder under the time in seconds.
  photoName = std::to_string(static_cast<long long>(std::time(nullptr))) + ".png";
  const std::string file = platform::Folders::pathFor(platform::Folder::Temporary, photoName);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (file.empty() || !platform::display::save(photo, file))
    platform::logMessage(platform::LogCategory::App, "tagFriends: the photo could not be saved");

  // 3. The dimmer behind everything.
  addDimmer();

  // 4. The photo in a cream frame, tilted, at half size.
  auto frame = platform::display::newGroup(v);
  frame->name = "photoFrame";
  auto cream = platform::display::newRect(frame, 0, 0, pw + 30, ph + 30);
  cream->name = "photoCream";
  cream->setFillColor(254, 249, 223);
  // Moved in after the cream, so it is drawn on top of it, and turned and scaled with the frame.
  frame->insert(photo);
  frame->rotation = -2;
  frame->xScale = frame->yScale = 0.5;
  frame->x = W / 4 + 10;
  frame->y = H / 2 - 30;

  auto fb = scenes().state().object<facebookUtil>(facebookUtil::kStateKey);
  if (fb && fb->isLogin()) {
    // 5. A tick box for every seated friend, in the order of the seats.
    auto seats = params.object<std::vector<SeatPtr>>("seats");
    auto chosen = params.object<FriendRow>("friendData");
    double y = 70;
    if (seats) {
      for (const auto& seat : *seats) {
        // The seat holds its customer weakly: an empty seat, a customer already gone and one
        // without friendData are passed over and take up no row.
        auto customer = seat ? seat->occupied.lock() : nullptr;
        if (!customer || !customer->friendData) continue;
        TagFriend tag{*customer->friendData, seat->x, kTagY};
        vendors::checkbox::CheckboxOptions o;
        // tagList casts this back to exactly TagFriend; a box holding another type would be left
        // out of the tags without a word.
        o.value = tag;
        o.isChecked = chosen && chosen->id == tag.row.id;
        auto box = vendors::checkbox::newCheckbox(o);
        box->x = W / 2 + 50;
        box->y = y;
        box->xScale = box->yScale = 0.5;
        v->insert(box);
        checkboxes.push_back(box);
        auto name = platform::display::newEmbossedText(v, tag.row.name, 0, 0, hoboFont, 14);
        name->name = "tagName";
        name->setTextColor(255, 255, 255);
        name->setReferencePoint(platform::ReferencePoint::CenterLeft);
        name->x = box->x + 14;
        name->y = y;
        y += 40;
      }
    }
  } else {
    // 6. Signed out: the way to sign in.
    buttonhelper::Plate p{.id = "connectButton",
                          .picture = "media/main_menu/fblogin.png",
                          .width = 161,
                          .height = 30,
                          .label = "CONNECT TO FACEBOOK",
                          .fontSize = 14,
                          .pressedColor = platform::Color{180, 180, 180, 255}};
    buttonhelper::plateButton(
        p, W / 2 + 30 + 161.0 / 2, 70,
        [] {
          audiohelper::playButtonSound();
          auto util = scenes().state().object<facebookUtil>(facebookUtil::kStateKey);
          if (!util) {
            platform::logMessage(platform::LogCategory::App,
                                 "tagFriends: no social-network object in the shared state");
            return;
          }
          // The callback is handed to util itself, so a strong pointer in it could keep util alive
          // through its own callback. If util is gone when the answer comes, the friends are not
          // fetched.
          std::weak_ptr<facebookUtil> weak = util;
          util->fetchOwnInfo([weak] {
            if (auto u = weak.lock()) u->fetchAllFriendsJson([] {});
          });
        },
        v);
    platform::TextOptions t;
    t.text = "Login to Facebook to serve your friend the best pizza!";
    t.font = hoboFont;
    t.fontSize = 14;
    t.width = 200;
    t.embossed = true;
    auto text = platform::display::newText(v, t, 0.75 * W + 20, 160);
    text->name = "connectText";
    text->setTextColor(255, 255, 255);
  }

  // 7. Tag and post, and close.
  buttonhelper::plateButton(
      dialogPlate("tagAndPostButton", "media/store/ui/fbbutton.png", i18n("tagandpost")), W / 4, 0.77 * H,
      [this] { tagAndPost(); }, v);
  buttonhelper::plateButton(
      dialogPlate("closeButton", "media/store/ui/cancelbutton.png", i18n("close")), 0.75 * W, 0.77 * H,
      [this] { onCancelTap(); }, v);
}

void tagFriends::enter(const platform::ValueMap&) {
  scenes().state().set(kIsTagFriend, true);
}

void tagFriends::exit() {
  scenes().state().clear(kIsTagFriend);
}

void tagFriends::destroy() {
  dialogOverlay::destroy();
  // The toast is taken down here whichever way the dialog ends; the pointer is null if nothing was
  // posted.
  if (uploading_) uploading_->removeSelf();
  uploading_.reset();
  checkboxes.clear();
}

// The name check makes a call do nothing while another overlay is the current one.
void tagFriends::onCancelTap() {
  if (scenes().getOverlayName() == kName) close();
}

// With no box ticked the result is an empty array, "[]". A friend seated at x = 120 on a content
// width of 480 gets "25" as x.
std::string tagFriends::tagList() const {
  const auto& sc = platform::screen();
  nlohmann::json tags = nlohmann::json::array();
  for (const auto& box : checkboxes) {
    if (!box || !box->isChecked) continue;
    const auto* tag = std::any_cast<TagFriend>(&box->value);
    if (!tag) continue;
    tags.push_back({{"tag_uid", tag->row.id},
                    {"x", decimal(tag->x / sc.contentWidth * 100)},
                    {"y", decimal(tag->y / sc.contentHeight * 100)}});
  }
  return tags.dump();
}

void tagFriends::tagAndPost() {
  const std::string tags = tagList();
  // A second tap would otherwise lose the pointer to the first toast and leave it on screen.
  if (uploading_) uploading_->removeSelf();
  uploading_ = commonFunctions::showToast(i18n("uploading"), false);
  auto fb = scenes().state().object<facebookUtil>(facebookUtil::kStateKey);
  if (fb) {
    // Only this showing of the dialog: a later answer closes nothing else.
    auto uploaded = guarded([this] {
      if (scenes().getOverlayName() == kName) close(kRemoved);
    });
    fb->uploadPhoto(photoName, tags, uploaded);
  } else {
    platform::logMessage(platform::LogCategory::App,
                         "tagFriends: no social-network object in the shared state");
  }
  // Counts taps on the button, not finished uploads.
  logEvent("Tag Friends Photo");
}
