#pragma once
// The one object through which the game talks to the social network (posting aside): sign-in, the
// player's own profile, the friend list copied into the store, the friends' profile pictures kept
// as "<id>.png" in the caches folder, and sign-out. Start-up makes one and keeps it in the shared
// state as "fbUtil".
//
// Each flow begins with its own sign-in and its own listener; the SDK sends every answer to the
// listener of the latest sign-in, so an answer may be handled by a newer flow than the one that
// asked for it.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/net/Network.h"
#include "platform/services/social/SocialNetwork.h"
#include "platform/time/CallbackOwner.h"

class dbManager;
struct FriendRow;

// Its SDK listeners are its own guarded callbacks: they do nothing once it is gone.
class facebookUtil : private platform::CallbackOwner {
 public:
  // The run's social-network object sits in the shared state under this key (start-up puts it
  // there).
  static constexpr const char* kStateKey = "fbUtil";
  using Callback = std::function<void()>;
  // A picture answer: `isError`, or `response.filename` ("<id>.png" in the caches folder).
  using ImageListener = std::function<void(const platform::network::Event&)>;

  facebookUtil(dbManager& db, std::string facebookAppId);
  ~facebookUtil();
  facebookUtil(const facebookUtil&) = delete;
  facebookUtil& operator=(const facebookUtil&) = delete;

  // How long a customer waits for a friend's picture before coming as a stranger.
  static constexpr uint64_t kPictureWaitMs = 3000;
  // The most a friend's picture download may bring (pictures of 200 x 200 are a few kB).
  static constexpr uint64_t kMaxPictureBytes = 1024 * 1024;

  // The player's own profile from the answer to "me"; nothing when the answer is no JSON object.
  struct Profile {
    std::string id;  // empty when the answer holds no usable id
    std::string name;
    std::optional<std::string> gender;
  };
  static std::optional<Profile> decodeProfile(const std::string& answer);
  static const std::vector<std::string> readPermissions;
  static const std::vector<std::string> publishPermissions;

  // The SDK of this run.
  platform::SocialNetwork& facebook() const;

  // Answers `callback` exactly once: at once for a cached picture, else with the download's
  // completion or, when that has not come within kPictureWaitMs, with an error (the download
  // still leaves its file for the next request). Without a callback the picture is only fetched.
  void getFriendImage(const std::string& id, ImageListener callback = nullptr);
  // Replaces the sign-in flows' toast on screen; an animated one goes by itself.
  void _postLoginToast(const std::string& text, bool animate);
  // Signs in and reads the own profile, unless friends are stored already.
  void fetchOwnInfo(Callback callback);
  // Signs in and copies the friend list (first page, up to 5000) into the store, unless done.
  void fetchAllFriendsJson(Callback callback);
  // A stored friend chosen at random; none while the friends were never fetched.
  std::optional<FriendRow> getRandomFriend();
  bool isLogin() const;
  std::optional<std::string> getOwnId() const;
  // Withdraws the application's permissions; on success signs out and forgets the friends.
  void logout();
  std::optional<FriendRow> getFriendData(const std::string& id);
  void inviteFriends(Callback callback);
  // `fileName` is a plain file name in the temporary folder.
  void uploadPhoto(const std::string& fileName, const std::string& tags, Callback callback);

  // --- fields ---
  dbManager& db;
  std::string facebookAppId;
  platform::GroupPtr loginText;
  nlohmann::json friends = nlohmann::json::array();
  std::string id, name;
  std::optional<std::string> gender;  // never asked for

 private:
  // Picture downloads under way, by friend id.
  struct PictureFetch;
  std::shared_ptr<std::map<std::string, std::shared_ptr<PictureFetch>>> pictureFetches_ =
      std::make_shared<std::map<std::string, std::shared_ptr<PictureFetch>>>();
};
