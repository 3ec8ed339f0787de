/*
 * Each flow here starts with a sign-in whose guarded listener sends the real request once the
 * session reports "login", then handles the answer as a later event of the same listener. Profile
 * and friend answers are decoded and written to the store, and later questions about friends or
 * sign-in are answered from there without the network. Pictures take another path: a file in the
 * caches folder answers at once, otherwise requests for the same friend share one download. The
 * toast of the sign-in flows is a single slot they all replace.
 */
#include "facebookUtil.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "platform/folders/Folders.h"
#include "platform/system/DeviceProfile.h"
#include "platform/time/Timer.h"
#include "platform/util/Json.h"

namespace {

// Whether the picture race of one request is decided.
struct PictureRace {
  // Set by whichever comes first, the timer or the download. Both look at it before answering, so
  // the callback runs once.
  bool answered = false;
  platform::Timer timer;
  facebookUtil::ImageListener callback;
};

}  // namespace

// One picture download and every request that waits for it.
struct facebookUtil::PictureFetch {
  // Stays empty when the picture is only being fetched, since a request without a callback has
  // nobody to answer.
  std::vector<std::shared_ptr<PictureRace>> waiting;
};

namespace {

// Names no file, so a listener has to look at isError before it reads the response.
platform::network::Event errorEvent() {
  platform::network::Event e;
  e.isError = true;
  return e;
}

bool isSession(const platform::SocialEvent& e, const char* phase) {
  return e.type == "session" && e.phase == phase;
}

// A "logout" phase does not count as a failure here; fetchOwnInfo tests for that one itself.
bool isSessionFailure(const platform::SocialEvent& e) {
  return isSession(e, "loginFailed") || isSession(e, "loginCancelled");
}

}  // namespace

const std::vector<std::string> facebookUtil::readPermissions = {"public_profile", "user_friends", "email"};
const std::vector<std::string> facebookUtil::publishPermissions = {"publish_actions"};

facebookUtil::facebookUtil(dbManager& store, std::string appId)
    : db(store), facebookAppId(std::move(appId)) {}

facebookUtil::~facebookUtil() {
  // The listeners capture `this`, so they are ended before the toast and the fields go.
  cancelOwned();
  if (loginText) loginText->removeSelf();
}

platform::SocialNetwork& facebookUtil::facebook() const {
  return platform::socialNetwork();
}

void facebookUtil::getFriendImage(const std::string& friendId, ImageListener callback) {
  const std::string fileName = friendId + ".png";
  const std::string path = platform::Folders::pathFor(platform::Folder::Caches, fileName);
  if (!dbManager::isFriendId(friendId) || path.empty()) {
    // An id that is no short plain file name never reaches the file system.
    if (callback) callback(errorEvent());
    return;
  }
  std::error_code ec;
  // With an error code the check does not throw; a path that cannot be examined counts as not
  // cached and goes on to the download.
  if (std::filesystem::exists(path, ec)) {
    if (callback) {
      // Shaped like a successful download, so the listener need not tell the two apart. It runs
      // before getFriendImage returns.
      platform::network::Event e;
      e.status = 200;
      e.response.filename = fileName;
      e.response.directory = platform::Folders::caches();
      callback(e);
    }
    return;
  }

  std::shared_ptr<PictureRace> race;
  if (callback) {
    race = std::make_shared<PictureRace>();
    race->callback = std::move(callback);
    // The wait counts from this request, not from the start of the download. If a download begins
    // at 0 ms and a second request joins at 2000 ms, the first gives up at 3000 ms and the second
    // at 5000 ms.
    race->timer = platform::timer::performWithDelay(kPictureWaitMs, [race] {
      if (race->answered) return;
      race->answered = true;
      // Moved out before the call, so that whatever the callback captured is released when the
      // call ends and not kept by the race.
      auto cb = std::move(race->callback);
      cb(errorEvent());
    });
  }
  // Many customers may wait for one friend's picture: it is downloaded once, and each waiting
  // request keeps its own time limit.
  auto& fetches = *pictureFetches_;
  if (auto it = fetches.find(friendId); it != fetches.end()) {
    if (race) it->second->waiting.push_back(race);
    return;
  }
  auto fetch = std::make_shared<PictureFetch>();
  if (race) fetch->waiting.push_back(race);
  // Entered before the download starts, so that the completion finds the entry to remove however
  // early it comes. A leftover entry would make later requests join a download that has already
  // ended.
  fetches[friendId] = fetch;

  const int side = isHD ? 200 : 100;
  const std::string url = facebook().pictureUrl(friendId, side);
  platform::network::Params params;
  params.timeoutMs = platform::network::kDefaultTimeoutMs;
  params.maxBytes = kMaxPictureBytes;
  // The download may outlive this object, so its completion holds the map weakly and never touches
  // `this`. It owns `fetch`, so waiting requests are still answered when the map is gone.
  std::weak_ptr<std::map<std::string, std::shared_ptr<PictureFetch>>> registry = pictureFetches_;
  platform::network::download(
      url, "GET",
      [registry, friendId, fetch](const platform::network::Event& e) {
        // The entry goes before anyone is answered. From then on nobody can join this list, so a
        // callback may ask for the same friend again without changing the vector being walked.
        if (auto map = registry.lock()) {
          auto it = map->find(friendId);
          if (it != map->end() && it->second == fetch) map->erase(it);
        }
        for (auto& waiting : fetch->waiting) {
          if (waiting->answered) continue;  // too late: the file stays for the next request
          waiting->answered = true;
          waiting->timer.cancel();
          auto cb = std::move(waiting->callback);
          // A failed download is passed on as it came, so listeners may see isError here as well
          // as from the timer.
          cb(e);
        }
      },
      std::move(params), fileName, platform::Folder::Caches);
}

// A missing "gender" stays absent, while one that is no text becomes an empty string. For example
// {"id":"12","name":5} gives id "12", an empty name and no gender.
std::optional<facebookUtil::Profile> facebookUtil::decodeProfile(const std::string& answer) {
  auto doc = platform::json::decode(answer);
  if (!doc || !doc->is_object()) return std::nullopt;
  Profile p;
  // An id that cannot name a picture file is kept as no id; names that are no text as empty.
  if (doc->contains("id")) p.id = dbManager::friendIdOf((*doc)["id"]).value_or("");
  p.name = platform::json::stringMember(*doc, "name").value_or("");
  if (doc->contains("gender")) p.gender = platform::json::stringMember(*doc, "gender").value_or("");
  return p;
}

void facebookUtil::_postLoginToast(const std::string& text, bool animate) {
  if (loginText) loginText->removeSelf();
  // The group is kept so that the next toast or the destructor can take it off the screen.
  loginText = commonFunctions::showToast(text, animate);
}

// The callback runs at once when there is nothing to fetch, otherwise only after the profile has
// been stored. A failed sign-in, a failed request or an unreadable answer ends the flow without
// calling it.
void facebookUtil::fetchOwnInfo(Callback callback) {
  if (!db.isEmpty()) {
    if (callback) callback();
    return;
  }
  // Once this flow has failed it ignores further session events, so that the "logout" answering
  // its own sign-out neither signs out again nor shows a second toast.
  auto failed = std::make_shared<bool>(false);
  facebook().login(
      facebookAppId, guarded([this, callback, failed](const platform::SocialEvent& e) {
        if (e.type == "session") {
          // The flag is shared through a pointer because the listener is held as a copyable
          // function, and its copies must agree on it.
          if (*failed) return;
          if (e.phase == "login") {
            _postLoginToast(i18n("logintofacebook"), true);
            facebook().request("me", "GET", {{"fields", "id,name,first_name,last_name"}});
          } else if (e.phase == "loginFailed" || e.phase == "loginCancelled" || e.phase == "logout") {
            *failed = true;
            if (!config::settings().device.android) facebook().logout();
            _postLoginToast(i18n("loginfailed"), true);
          }
          return;
        }
        if (e.type != "request" || e.isError) return;
        auto profile = decodeProfile(e.response);
        if (!profile) return;
        id = profile->id;
        name = profile->name;
        gender = profile->gender;
        // Nobody waits for this picture: it only fills the cache, and the profile is stored
        // whether or not it arrives.
        if (!id.empty()) getFriendImage(id);
        // The request above does not ask for gender, so an answer without it stores an empty text.
        db.insertOwnInfo(id, name, gender.value_or(""));
        if (callback) callback();
      }),
      readPermissions);
}

// Unlike fetchOwnInfo, this one skips the network by the store's sign-in state, not by whether
// friends are stored.
void facebookUtil::fetchAllFriendsJson(Callback callback) {
  if (db.isFacebookLogin()) {
    if (callback) callback();
    return;
  }
  facebook().login(facebookAppId, guarded([this, callback](const platform::SocialEvent& e) {
                     if (e.type == "session") {
                       if (e.phase == "login") {
                         facebook().request(
                             "me/friends", "GET",
                             {{"fields", "name,birthday,first_name,last_name"}, {"limit", "5000"}});
                         // Not animated, so it stays up while the list loads, until the success or
                         // failure toast replaces it.
                         _postLoginToast(i18n("callingallfriends"), false);
                       } else if (isSessionFailure(e)) {
                         _postLoginToast(i18n("loginfailed"), true);
                       }
                       return;
                     }
                     if (e.type != "request") return;
                     // A failed request and a body that is no JSON object end the same way: the
                     // failure toast, nothing stored and no callback.
                     auto doc = e.isError ? std::nullopt : platform::json::decode(e.response);
                     if (!doc || !doc->is_object()) {
                       _postLoginToast(i18n("loginfailed"), true);
                       return;
                     }
                     _postLoginToast(i18n("success"), true);
                     auto data = doc->find("data");
                     // A missing "data" or one that is no array counts as an empty list and still
                     // ends in success. The field keeps the list as received, including records
                     // the store leaves out.
                     friends = (data != doc->end() && data->is_array()) ? *data : nlohmann::json::array();
                     // Friends whose id cannot name a picture file are left out here.
                     db.insertFriends(dbManager::friendRecords(friends));
                     // Called after the insert, so the callback can already read the friends from
                     // the store.
                     if (callback) callback();
                   }));
}

std::optional<FriendRow> facebookUtil::getRandomFriend() {
  if (!db.isFacebookLogin()) return std::nullopt;
  return db.getRandomFriend();
}

bool facebookUtil::isLogin() const {
  return db.isFacebookLogin();
}

// Reads the saved setting, not the field `id`, which is empty until fetchOwnInfo has had an answer
// in this run.
std::optional<std::string> facebookUtil::getOwnId() const {
  auto it = db.settings.find("ownId");
  if (it == db.settings.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The store forgets the friends only once the network has accepted the request; a failed sign-in
// or request leaves the session and the store as they were.
void facebookUtil::logout() {
  facebook().login(facebookAppId, guarded([this](const platform::SocialEvent& e) {
                     if (isSession(e, "login")) {
                       facebook().request("me/permissions", "DELETE");
                     } else if (e.type == "request" && !e.isError) {
                       facebook().logout();
                       db.logout();
                     }
                   }));
  // In the simulator the store is cleared straight away, without waiting for any answer.
  if (platform::currentDevice().environment == "simulator") db.logout();
}

std::optional<FriendRow> facebookUtil::getFriendData(const std::string& friendId) {
  return db.getFriendData(friendId);
}

// Any dialog event runs the callback, so it tells that the dialog has answered, not that an
// invitation was sent.
void facebookUtil::inviteFriends(Callback callback) {
  facebook().login(
      facebookAppId, guarded([this, callback](const platform::SocialEvent& e) {
        if (isSession(e, "login")) {
          facebook().showDialog("apprequests", {{"message", "Come and eat pizza at my restaurant!"}});
        } else if (e.type == "dialog") {
          if (callback) callback();
        }
      }),
      readPermissions);
}

void facebookUtil::uploadPhoto(const std::string& fileName, const std::string& tags, Callback callback) {
  const std::string source = platform::Folders::pathFor(platform::Folder::Temporary, fileName);
  // Checked before the sign-in, so a name without a path ends here with no sign-in and no
  // callback.
  if (source.empty()) return;
  // The path and tags are captured by value, because the answers come after this function has
  // returned.
  facebook().login(facebookAppId, guarded([this, source, tags, callback](const platform::SocialEvent& e) {
                     if (isSession(e, "login")) {
                       facebook().upload("me/photos",
                                         {{"tags", tags},
                                          {"name", i18n("servefriendsat") + " " + config::keys().STORELINK}},
                                         {"source", source, "image"});
                     } else if (e.type == "request" && !e.isError) {
                       if (callback) callback();
                     }
                   }),
                   publishPermissions);
}
