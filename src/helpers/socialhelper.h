#pragma once
// The game's social rewards and posting: the one-time like reward for the game's social page, the
// modal post box, posting to the social network and to the microblog, the short "Posted to " note,
// and the shop's free-cash board with one post button per network.
//
// A caller hands its side of a post as a SocialView: the view the box and the note go into, and
// the slot `socialBox` that holds the box while it is open. Callers remove an open box with
// removePostBox when they leave or when a result arrives. Results come as PostResult; a result
// without error is the caller's to turn into the daily post reward (dbManager::setPost).
//
// Display names: "postBox" (the box) with "postWindow", "postTitle", "postIcon", "postSend",
// "postClose" and "postTapLayer"; the box's text box in the native layer is "postText"; the note is
// "postedNote" with "postedText"; the board is "socialBoard" with "boardFrame", "fbBoardButton",
// "fbBoardCaption", "twitterBoardButton", "twitterBoardCaption".
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Group.h"
#include "platform/native/TextField.h"

class dbManager;

namespace socialhelper {

// What a caller posts to the social network.
struct PostData {
  std::string message;      // the text the post box opens with
  std::string name;         // the post's title
  std::string link;         // the link it carries
  std::string caption;      // the caption under the link
  std::string description;  // the link's description ("" from every caller)
};

// What a posting flow tells its caller.
struct PostResult {
  bool isError = false;  // failed or cancelled
  std::string platform;  // "facebook" or "twitter"
};

using PostCallback = std::function<void(const PostResult&)>;

// The caller's side of a post.
struct SocialView {
  platform::GroupPtr view;       // where the box and the note go
  platform::GroupPtr socialBox;  // the open post box, or null
  // The board's "loading" toast: it goes when the box it waits for opens, so that it does not sit
  // over the box or the note.
  platform::GroupPtr loadingToast;
};
using SocialViewPtr = std::shared_ptr<SocialView>;

// The post box: the group in the caller's view, and its text box in the native layer (which goes
// with the box).
class PostBox : public platform::Group {
 public:
  ~PostBox() override;
  platform::TextFieldPtr textBox;
};

// The like reward: the first time ever (until a game reset), 2000 cash through the store's
// setLike and the animated toast "reward2k"; once the like is recorded, nothing.
void rewardFbLike(dbManager& store);

// Shows the post box for "facebook" or "twitter" in the caller's view and holds it in socialBox.
// Its send button posts the text then in the box (the feed request through the social network's
// SDK, or the microblog client's sendRequest) and closes the box; its close button closes it and
// nothing is posted.
void printPostTextbox(const SocialViewPtr& host, const std::string& platform, const PostData& data);
// Removes the host's open post box, if any.
void removePostBox(const SocialViewPtr& host);

// Signs in to the social network with the publish permission; each "login" opens the post box.
// The feed answer goes to `callback` (then, without error, the note "Posted to Facebook" shows).
// A failed or cancelled sign-in calls nothing.
void postToFb(const SocialViewPtr& host, const PostData& data, PostCallback callback);
// Starts the microblog client's post: its sign-in when needed, then the post box with `message`.
// Success shows the note "Posted to Twitter" and then calls back; a cancel or failure calls back
// with an error.
void postToTwitter(const SocialViewPtr& host, const std::string& message, PostCallback callback);

// The note "Posted to <network>" in the middle of the host's view; it fades out after 2000 ms.
void showPostedNote(const SocialViewPtr& host, const std::string& network);
inline constexpr uint64_t kNoteMs = 2000;

// The message the board posts to the microblog: the "managemessage" text, the store link
// ("@ Kindle Fire" in the Kindle edition) and the studio's account.
std::string boardTweet();
// The free-cash board, for the caller to insert: the frame with a Facebook and a Twitter button.
// A tap on a button is ignored for kBusyMs after an accepted one, each button on its own.
platform::GroupPtr drawSocialBoard(const SocialViewPtr& host, PostCallback callback);
inline constexpr uint64_t kBusyMs = 5000;

}  // namespace socialhelper
