/*
 * Carries a post from a tap on the board to its result. The board's handler shows a loading toast
 * and starts postToFb or postToTwitter, which wait for the sign-in to open the post box; the box's
 * send button passes the edited text to send, and the outcome comes back through the listener or
 * delegate set up at the start. SocialView is the state these steps share: its socialBox tells a
 * delayed handler whether its box is still the open one. Timers and network handlers hold weak
 * pointers, so a view that has gone ends the flow quietly.
 */
#include "helpers/socialhelper.h"

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/services/social/SocialNetwork.h"
#include "platform/system/Screen.h"
#include "platform/time/Timer.h"
#include "platform/time/Transition.h"
#include "platform/util/Json.h"
#include "platform/widgets/Button.h"
#include "vendors/Twitter.h"

namespace socialhelper {
namespace {

// The window's size also places the close button: cx + 166.4 - 24 = cx + 142.4 and cy - 108.4 + 20
// = cy - 88.4, just inside the top right corner.
constexpr double kWindowW = 332.8, kWindowH = 216.8;
constexpr double kBoardW = 252, kBoardH = 165;
// Sending and closing both remove the box that contains the pressed button, so they run from a
// timer, after the release handler has returned.
constexpr uint64_t kButtonDelayMs = 10;
// The posting flow starts this long after the loading toast is created, not in the same call.
constexpr uint64_t kBoardDelayMs = 50;
constexpr uint64_t kNoteFadeMs = 400;

double centreX() {
  return platform::screen().contentWidth / 2;
}
double centreY() {
  return platform::screen().contentHeight / 2;
}

// A white-labelled plate, `over` while pressed.
buttonhelper::Plate plate(const std::string& id, const std::string& file, double w, double h,
                          const std::string& label, double fontSize, platform::Color over) {
  buttonhelper::Plate p{.id = id,
                        .picture = file,
                        .width = w,
                        .height = h,
                        .label = label,
                        .fontSize = fontSize,
                        .pressedColor = over};
  return p;
}

// The feed answer counts only when it is JSON and carries no error.
bool feedPosted(const platform::SocialEvent& e) {
  // The transport error is tested first, so the response is parsed only when the request itself
  // went through.
  if (e.isError) {
    platform::logMessage(platform::LogCategory::Social, "social: the post to the feed failed");
    return false;
  }
  auto decoded = platform::json::decode(e.response);
  if (!decoded) {
    platform::logMessage(platform::LogCategory::Social,
                         "social: the feed answer is not JSON; taken as a failure");
    return false;
  }
  // An answer such as {"id": "1"} counts as posted and {"error": {}} does not. JSON that is no
  // object, such as a list, has no error key and counts as posted too.
  if (decoded->is_object() && decoded->contains("error")) {
    platform::logMessage(platform::LogCategory::Social, "social: the feed answer carries an error");
    return false;
  }
  return true;
}

// Any name but "facebook" takes the Twitter branch. Nothing is returned here: the feed answer
// reaches the listener that postToFb gave to login, and the Twitter outcome the delegate set in
// postToTwitter. The caller has already read `text` out of the text field, so it outlives the box
// removed here.
void send(const SocialViewPtr& host, const std::string& platformName, const PostData& data,
          const std::string& text) {
  if (platformName == "facebook") {
    logEvent("Post Status to Facebook");
    platform::socialNetwork().request("me/feed", "POST",
                                      {{"name", data.name},
                                       {"link", data.link},
                                       {"caption", data.caption},
                                       {"message", text},
                                       {"description", data.description}});
    removePostBox(host);
  } else {
    logEvent("Post Status to Twitter");
    removePostBox(host);
    vendors::Twitter::sendRequest(text);
  }
}

}  // namespace

// The text field is no child of this group, so removing the group does not take it along. After
// removePostBox the pointer is already null and nothing is removed twice.
PostBox::~PostBox() {
  if (textBox) textBox->removeField();
}

void rewardFbLike(dbManager& store) {
  // A missing setting, or one that is not a boolean, counts as not liked yet and leads to the
  // reward.
  const auto liked = store.settings.find("fbLike");
  if (liked != store.settings.end() && liked->is_boolean() && liked->get<bool>()) return;
  store.setLike();
  commonFunctions::showToast(commonFunctions::i18n("reward2k"), true);
}

// Does nothing without a host or an open box, so it may be called twice in a row. The text field
// is removed here and not left to the destructor, because a running send or close handler still
// holds the box at this moment and would delay it.
void removePostBox(const SocialViewPtr& host) {
  if (!host || !host->socialBox) return;
  auto box = std::dynamic_pointer_cast<PostBox>(host->socialBox);
  if (box && box->textBox) {
    box->textBox->removeField();
    box->textBox.reset();
  }
  host->socialBox->removeSelf();
  host->socialBox.reset();
}

// Builds the whole box first and publishes it in the host last. Without a view it returns before
// touching an open box or the toast.
void printPostTextbox(const SocialViewPtr& host, const std::string& platformName, const PostData& data) {
  if (!host || !host->view) return;
  removePostBox(host);  // at most one box per view
  if (host->loadingToast) host->loadingToast->removeSelf();
  host->loadingToast.reset();
  const bool fb = platformName == "facebook";
  const double cx = centreX(), cy = centreY();
  const auto& sc = platform::screen();

  auto box = std::make_shared<PostBox>();
  box->name = "postBox";
  auto window = platform::display::newImage(
      box, fb ? "media/store/ui/fbwindow.png" : "media/store/ui/tweetwindow.png", cx, cy, kWindowW, kWindowH);
  window->name = "postWindow";
  auto title = platform::display::newText(box, i18n(fb ? "posttofacebook" : "tweettotwitter"), cx, cy - 80,
                                          hoboFont, 18);
  title->name = "postTitle";
  title->setTextColor(0, 0, 0);
  const double iconX = cx - 100, iconY = cy - 15;
  auto icon = platform::display::newImage(box, isHD ? "media/icons/iconHD.png" : "media/icons/icon.png",
                                          iconX, iconY, 72, 72);
  icon->name = "postIcon";

  // The box's left edge 40 right of the icon's centre, its top 36 above it.
  constexpr double kTextW = 200, kTextH = 70;
  // The field is placed by its centre: the left edge is cx - 100 + 40 = cx - 60, so the centre is
  // cx + 40; the top is cy - 15 - 36 = cy - 51, so the centre is cy - 16.
  box->textBox =
      platform::TextField::createBox(iconX + 40 + kTextW / 2, iconY - 36 + kTextH / 2, kTextW, kTextH);
  box->textBox->name = "postText";
  box->textBox->setFont(hoboFont, 14);
  box->textBox->setText(data.message);

  // The button's handler is kept inside the box, so a strong pointer to the box would make it own
  // itself and never be freed.
  std::weak_ptr<SocialView> weakHost = host;
  std::weak_ptr<PostBox> weakBox = box;
  buttonhelper::plateButton(
      plate("postSend", fb ? "media/store/ui/fbbutton.png" : "media/store/ui/tweetbutton.png", 125, 45,
            fb ? "POST" : "TWEET", 18, {100, 100, 100, 255}),
      cx, cy + 60,
      [weakHost, weakBox, platformName, data] {
        platform::timer::performWithDelay(kButtonDelayMs, [weakHost, weakBox, platformName, data] {
          auto h = weakHost.lock();
          auto b = weakBox.lock();
          // Also makes a double tap post once: the first timer sends and empties socialBox, and
          // the second finds that it no longer equals its box. A newer box opened in between is
          // left alone for the same reason.
          if (!h || !b || h->socialBox != b) return;  // closed meanwhile
          const std::string text = b->textBox ? b->textBox->text() : data.message;
          send(h, platformName, data, text);
        });
      },
      box);

  // The button has no picture: its fill is fully transparent at rest and a faint black, alpha 40
  // of 255, while pressed.
  platform::ButtonOptions c;
  c.id = "postClose";
  c.shape = platform::ButtonShape::Rect;
  c.fillDefault = {0, 0, 0, 0};
  c.fillOver = {0, 0, 0, 40};
  c.width = 30;
  c.height = 30;
  c.label = "X";
  c.font = hoboFont;
  c.fontSize = 22;
  c.labelColorDefault = {0, 0, 0, 255};
  c.labelColorOver = {0, 0, 0, 255};
  c.onRelease = [weakHost, weakBox](platform::TouchEvent&) {
    platform::timer::performWithDelay(kButtonDelayMs, [weakHost, weakBox] {
      auto h = weakHost.lock();
      auto b = weakBox.lock();
      // The same test as for sending, so a late close cannot remove a box that has replaced this
      // one.
      if (h && b && h->socialBox == b) removePostBox(h);
    });
  };
  auto close = platform::Button::create(std::move(c));
  close->x = cx + kWindowW / 2 - 24;
  close->y = cy - kWindowH / 2 + 20;
  box->insert(close);

  // In front of everything: taps stop here (and put the keyboard away); the buttons, which
  // answer touches, still work.
  auto layer = platform::display::newRect(box, sc.screenOriginX + sc.actualContentWidth / 2,
                                          sc.screenOriginY + sc.actualContentHeight / 2,
                                          sc.actualContentWidth, sc.actualContentHeight);
  layer->name = "postTapLayer";
  layer->setFillColor(0, 0, 0, 1);
  layer->addTapListener([](platform::TapEvent&) {
    platform::setKeyboardFocus(nullptr);
    return true;
  });

  host->view->insert(box);
  // Needed by both buttons: their handlers act only while socialBox is this very box.
  host->socialBox = box;
}

// One listener serves the whole flow. A "session" event opens the box, and the "request" event
// that follows from send brings the feed answer.
void postToFb(const SocialViewPtr& host, const PostData& data, PostCallback callback) {
  std::weak_ptr<SocialView> weakHost = host;
  platform::socialNetwork().login(config::keys().FACEBOOK.APPID,
                                  [weakHost, data, callback](const platform::SocialEvent& e) {
                                    if (e.type == "session") {
                                      if (e.phase != "login") return;  // failed or cancelled: nothing
                                      if (auto h = weakHost.lock()) printPostTextbox(h, "facebook", data);
                                      return;
                                    }
                                    if (e.type != "request") return;
                                    const bool posted = feedPosted(e);
                                    // The callback does not depend on the host and runs even when
                                    // the view has gone; the note needs the view.
                                    if (callback) callback({!posted, "facebook"});
                                    if (posted)
                                      if (auto h = weakHost.lock()) showPostedNote(h, "Facebook");
                                  },
                                  {"publish_actions"});
}

// The client drives the order through the delegate: showTweetBox opens the box, send passes the
// text to sendRequest, and one of the other handlers reports. Cancel and failure give the caller
// the same result.
void postToTwitter(const SocialViewPtr& host, const std::string& message, PostCallback callback) {
  std::weak_ptr<SocialView> weakHost = host;
  vendors::Twitter::TweetDelegate d;
  d.twitterCancel = [callback] {
    if (callback) callback({true, "twitter"});
  };
  d.twitterFailed = [callback] {
    if (callback) callback({true, "twitter"});
  };
  d.twitterSuccess = [weakHost, callback] {
    if (auto h = weakHost.lock()) showPostedNote(h, "Twitter");
    if (callback) callback({false, "twitter"});
  };
  // The message alone is filled in, because the Twitter branch of send uses nothing but the text.
  d.showTweetBox = [weakHost, message] {
    if (auto h = weakHost.lock()) printPostTextbox(h, "twitter", PostData{message, "", "", "", ""});
  };
  vendors::Twitter::tweet(d, message);
}

void showPostedNote(const SocialViewPtr& host, const std::string& network) {
  if (!host || !host->view) return;
  const double cx = centreX(), cy = centreY();
  auto note = platform::display::newGroup(host->view);
  note->name = "postedNote";
  // Created before the text so that it lies behind it; its width of 20 is provisional until the
  // text can be measured.
  auto band = platform::display::newRect(note, cx, cy, 20, 20);
  band->name = "postedBand";
  band->setFillColor(173, 216, 230, 180);
  auto text = platform::display::newText(note, "Posted to " + network, cx, cy, hoboFont, 16);
  text->name = "postedText";
  text->setTextColor(0, 0, 0);
  // Leaves 10 on either side: a text 90 wide gets a band of 110.
  band->setWidth(text->width() + 20);
  // The note may be removed with its view before the timer or the fade ends, so both look it up
  // again. Undisturbed, it is gone after 2000 + 400 = 2400 ms.
  std::weak_ptr<platform::Group> weak = note;
  platform::timer::performWithDelay(kNoteMs, [weak] {
    auto n = weak.lock();
    if (!n) return;
    platform::TweenParams p;
    p.alpha = 0;
    p.time = kNoteFadeMs;
    p.onComplete = [weak] {
      if (auto gone = weak.lock()) gone->removeSelf();
    };
    platform::transition::to(n, std::move(p));
  });
}

// In the Kindle edition the result reads: message, "@ Kindle Fire", then "@" and the account.
std::string boardTweet() {
  const std::string link = isKindle ? "@ Kindle Fire" : config::keys().STORELINK;
  return i18n("managemessage") + " " + link + " @" + config::keys().TWITTER.ACCOUNT;
}

platform::GroupPtr drawSocialBoard(const SocialViewPtr& host, PostCallback callback) {
  auto board = platform::display::newGroup();
  board->name = "socialBoard";
  // The frame's centre stands 100, 65 into the board's parent: the middle of the shop's card area
  // once the shop has placed the board page.
  const double fx = 35, fy = 25;
  auto frame = platform::display::newImage(board, "media/game/ui/pause_border.png", fx, fy, kBoardW, kBoardH);
  frame->name = "boardFrame";
  // Together with the frame's own place this gives 35 + 65 = 100 and 25 + 40 = 65.
  board->x = 65;
  board->y = 40;

  struct Busy {
    bool facebook = false;
    bool twitter = false;
  };
  // Shared by both handlers and the pending timers, so the flags stay valid even if the board is
  // removed within the waiting time. A newly drawn board starts with both free.
  auto busy = std::make_shared<Busy>();
  std::weak_ptr<SocialView> weakHost = host;

  // Returns true when the tap is accepted and then blocks that one button. After a tap at 0 ms,
  // one at 3000 is refused and does not prolong the wait; one after 5000 is accepted again.
  auto take = [busy](bool Busy::*flag) {
    if ((*busy).*flag) return false;
    (*busy).*flag = true;
    platform::timer::performWithDelay(kBusyMs, [busy, flag] { (*busy).*flag = false; });
    return true;
  };

  buttonhelper::plateButton(
      plate("fbBoardButton", "media/store/ui/facebookbutton.png", 125, 39, "Facebook", 18,
            {200, 200, 200, 255}),
      fx, fy - 30,
      [take, weakHost, callback] {
        if (!take(&Busy::facebook)) return;
        PostData data{i18n("managemessage"), i18n("brindosa"), config::keys().FACEBOOK.PAGE,
                      i18n("fbcaption"), ""};
        // Kept in the host so that printPostTextbox can take the toast away when the box opens.
        if (auto h = weakHost.lock()) h->loadingToast = commonFunctions::showToast(i18n("loading"), true);
        platform::timer::performWithDelay(kBoardDelayMs, [weakHost, data, callback] {
          if (auto h = weakHost.lock()) postToFb(h, data, callback);
        });
      },
      board);
  auto fbCaption = platform::display::newText(board, i18n("posteveryday"), fx, fy - 30 + 28, hoboFont, 12);
  fbCaption->name = "fbBoardCaption";
  fbCaption->setTextColor(0, 0, 0);

  buttonhelper::plateButton(
      plate("twitterBoardButton", "media/store/ui/twitterbutton.png", 125, 39, "Twitter", 18,
            {200, 200, 200, 255}),
      fx, fy + 30,
      [take, weakHost, callback] {
        if (!take(&Busy::twitter)) return;
        if (auto h = weakHost.lock()) h->loadingToast = commonFunctions::showToast("Loading..", true);
        // The host is looked up again when the timer fires: if the shop has been left by then, no
        // sign-in starts.
        platform::timer::performWithDelay(kBoardDelayMs, [weakHost, callback] {
          if (auto h = weakHost.lock()) postToTwitter(h, boardTweet(), callback);
        });
      },
      board);
  auto twCaption = platform::display::newText(board, i18n("tweeteveryday"), fx, fy + 30 + 28, hoboFont, 12);
  twCaption->name = "twitterBoardCaption";
  twCaption->setTextColor(0, 0, 0);
  return board;
}

}  // namespace socialhelper
