/*
 * Fetches lists of house ads in three sizes, keeps their rows in index files and their pictures in
 * the Documents folder, and shows them. A prepare call leads through onList, startDownloads and
 * counted, which clears the size's prepare flag. A show call waits for that flag in whenReady,
 * then reads the index file, takes the next ad and places its picture once it is decoded. A raised
 * generation voids the answers to an earlier prepare call; the show flags and smallRound_ stop
 * pictures that finish loading after a hide.
 */
#include "vendors/orvikad.h"

#include <filesystem>

#include "config/global.h"
#include "config/keys.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/folders/Folders.h"
#include "platform/native/Native.h"
#include "platform/net/Network.h"
#include "platform/render/Pictures.h"
#include "platform/system/Screen.h"
#include "platform/time/Transition.h"
#include "platform/util/Json.h"
#include "platform/util/TextFile.h"

namespace vendors {
namespace {

// The step at which whenReady looks again. Even with everything prepared, an ad appears one step
// after the show call at the earliest.
constexpr uint64_t kWaitMs = 1000;

bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A field of the list answer as text: strings as they are, whole numbers written out.
std::optional<std::string> field(const platform::json::Value& ad, const char* key) {
  // A uid of 42 and one of "42" both give "42". A fraction, a boolean or a null counts as absent,
  // which makes onList leave the ad out.
  if (!ad.contains(key)) return std::nullopt;
  const auto& v = ad[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  return std::nullopt;
}

// The store identifier the list is asked for; the Samsung edition sells the Android package.
std::string storeId() {
  const auto& k = config::keys();
  if (const std::string* id = config::lookup(k.UNIQUEAPPID, k.platform)) return *id;
  if (const std::string* id = config::lookup(k.UNIQUEAPPID, std::string("Android"))) return *id;
  return "";
}

void fadeTo(const platform::DisplayObjectPtr& o, double alpha, uint64_t ms,
            std::function<void()> done = nullptr, platform::Easing easing = platform::easing::linear) {
  platform::TweenParams p;
  p.alpha = alpha;
  p.time = ms;
  p.transition = easing;
  p.onComplete = std::move(done);
  platform::transition::to(o, p);
}

void fadeOutAndRemove(const platform::DisplayObjectPtr& o, uint64_t ms,
                      platform::Easing easing = platform::easing::linear) {
  if (!o) return;
  // The object may be removed by someone else during the fade; the weak pointer lets the end of
  // the fade find that out instead of keeping the object alive.
  std::weak_ptr<platform::DisplayObject> weak = o;
  fadeTo(
      o, 0, ms,
      [weak] {
        if (auto self = weak.lock()) self->removeSelf();
      },
      easing);
}

}  // namespace

orvikad& orvikad::instance() {
  static orvikad* o = new orvikad;  // lives for the process: timers may still point at it at exit
  return *o;
}

void orvikad::reset() {
  hideSmallAds();
  hideMediumAd();
  hideLargeAd();
  for (Size* s : {&small, &medium, &large}) {
    s->prepare = false;
    s->show = false;
    s->currentNo = 0;
    s->download_count = 0;
    s->prepareWaitTimer.cancel();
    stopDownloads(*s);
    s->dropWhenDone.clear();
    // List requests are not cancelled, so this makes an answer still on its way compare unequal
    // and be dropped.
    ++s->generation;
  }
  logged_.clear();
}

// --- the index ---

std::vector<std::string> orvikad::split(const std::string& text, char separator) {
  // A separator at the very start or end adds no piece, while two in a row inside the text add an
  // empty one: ",a,,b," gives "a", "" and "b". decodeIndex counts on the inner empty pieces to
  // keep fields in their places.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    if (!(at == 0 && start == 0)) pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return pieces;
}

// Writes records such as "7_small.png@image@market@3", joined by commas. Nothing is escaped, so
// the fields must hold neither "," nor "@"; onList turns away ads that break this.
std::string orvikad::encodeIndex(const std::vector<HouseAd>& ads) {
  std::string text;
  for (const auto& ad : ads) {
    if (!text.empty()) text += ",";
    text += ad.fileName + "@" + ad.imageUrl + "@" + ad.marketUrl + "@" + ad.updatedAt;
  }
  return text;
}

// Reads back what encodeIndex wrote. A record needs four fields, a plain file name and the ending
// of its size, so that a damaged file can't point outside the folder or at another size's
// pictures. The large index accepts either orientation, because the orientation follows "_large_"
// in the name. A bad record is skipped and the others are kept.
std::vector<HouseAd> orvikad::decodeIndex(const std::string& text, const std::string& sizeName) {
  std::vector<HouseAd> ads;
  for (const auto& record : split(text, ',')) {
    auto f = split(record, '@');
    // An empty stamp cannot come back from the file (a separator at the end adds no piece), so a
    // record that has one was not written here.
    const bool named =
        f.size() == 4 && !f[3].empty() && platform::Folders::isPlainFileName(f[0]) &&
        (sizeName == "large" ? f[0].find("_large_") != std::string::npos && endsWith(f[0], ".png")
                             : endsWith(f[0], "_" + sizeName + ".png"));
    if (!named) {
      logOnce(sizeName + ":" + record, "orvikad: a damaged record in " + sizeName + "_ads.txt is left out");
      continue;
    }
    ads.push_back({f[0], f[1], f[2], f[3]});
  }
  return ads;
}

bool orvikad::existsFile(const std::string& name) {
  const std::string path = platform::Folders::pathFor(platform::Folder::Documents, name);
  std::error_code ec;
  // With the error code passed in, a file system failure reads as "no such file" instead of
  // throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void orvikad::logOnce(const std::string& key, const std::string& line) {
  // insert reports true only for a new key, so an ad that comes round again and again leaves one
  // line until reset clears the set.
  if (logged_.insert(key).second) platform::logMessage(platform::LogCategory::Ads, "%s", line.c_str());
}

// --- preparing ---

void orvikad::prepareSmallAds() {
  prepare(small, "small", "_small.png");
}
void orvikad::prepareMediumAds() {
  prepare(medium, "medium", "_medium.png");
}
void orvikad::prepareLargeAds(const std::string& orientation) {
  const bool landscape = orientation == "landscape";
  // The orientation goes into the file name as given: uid 7 with "portrait" is kept as
  // "7_large_portrait.png".
  prepare(large, landscape ? "large_landscape" : "large", "_large_" + orientation + ".png");
}

// Starts a run for one size and replaces a run still under way: its downloads are stopped and its
// generation is outdated. While prepare is true, whenReady holds back the show.
void orvikad::prepare(Size& size, const std::string& type, const std::string& suffix) {
  size.prepare = true;
  size.download_count = 0;
  stopDownloads(size);
  const unsigned generation = ++size.generation;
  using platform::network::urlEncode;
  const std::string url = settings.adServerUrl + "?locale=" + urlEncode(settings.language) +
                          "&platform=" + urlEncode(settings.platform) + "&type=" + urlEncode(type) +
                          "&from_app_id=" + urlEncode(storeId());
  Size* s = &size;
  platform::network::Params params;
  params.timeoutMs = listTimeoutMs;
  auto onAnswer = callbacks_.guarded([this, s, generation, suffix](const platform::network::Event& e) {
    // Checked before anything is touched: an answer to an older request must neither clear the
    // flag of the newer run nor overwrite its index.
    if (generation != s->generation) return;
    if (e.isError || e.status != 200) {
      platform::logMessage(
          platform::LogCategory::Ads, "orvikad: the %s ad list could not be fetched (%s)", s->name.c_str(),
          e.isError ? e.errorMessage.c_str() : ("status " + std::to_string(e.status)).c_str());
      // Clearing the flag lets a waiting show go on with the index file of an earlier run.
      s->prepare = false;
      return;
    }
    onList(*s, generation, suffix, e.response.text);
  });
  platform::network::request(url, "GET", onAnswer, params);
}

// Turns the server's answer into the new index and the download queue. The steps depend on their
// order: the rows are checked, the old index is read, the new one is written, the pictures to drop
// are worked out, and then the pictures already present are counted and the rest queued.
void orvikad::onList(Size& size, unsigned generation, const std::string& suffix, const std::string& answer) {
  auto list = platform::json::decode(answer);
  if (!list || !list->is_array()) {
    platform::logMessage(platform::LogCategory::Ads,
                         "orvikad: the %s ad list is no list of ads; the last one stays", size.name.c_str());
    size.prepare = false;
    return;
  }
  std::vector<HouseAd> fresh;
  size_t unusable = 0, beyond = 0;
  for (const auto& ad : *list) {
    if (!ad.is_object()) continue;
    auto uid = field(ad, "uid"), image = field(ad, "image_url"), market = field(ad, "market_url"),
         stamp = field(ad, "updated_at");
    HouseAd row{uid ? *uid + suffix : "", image.value_or(""), market.value_or(""), stamp.value_or("")};
    const auto clean = [](const std::string& s) { return s.find_first_of(",@") == std::string::npos; };
    // An empty stamp would end its record with a separator, and the record would not read back.
    if (!uid || !image || !market || !stamp || stamp->empty() ||
        !platform::Folders::isPlainFileName(row.fileName) || !clean(row.fileName) || !clean(row.imageUrl) ||
        !clean(row.marketUrl) || !clean(row.updatedAt)) {
      ++unusable;
      continue;
    }
    // The limit applies to usable ads in list order, so a faulty ad takes no place from a good
    // one.
    if (fresh.size() == kMaxAds) {
      ++beyond;
      continue;
    }
    fresh.push_back(std::move(row));
  }
  if (unusable)
    platform::logMessage(platform::LogCategory::Ads,
                         "orvikad: %zu ads of the %s list lack a field or cannot be kept; left out", unusable,
                         size.name.c_str());
  if (beyond)
    platform::logMessage(platform::LogCategory::Ads,
                         "orvikad: the %s list names %zu ads more than the %zu kept; left out",
                         size.name.c_str(), beyond, kMaxAds);

  // Must be read before the save below replaces it: the old stamps decide which pictures on disk
  // are still current.
  const auto oldText = platform::loadTextFile(size.indexFile).value_or("");
  const auto old = decodeIndex(oldText, size.name);
  auto oldStamp = [&](const std::string& fileName) -> const std::string* {
    for (const auto& o : old)
      if (o.fileName == fileName) return &o.updatedAt;
    return nullptr;
  };
  bool save = true;
  if (&size == &large) {
    bool changed = false;
    for (const auto& n : fresh)
      if (const std::string* s = oldStamp(n.fileName); s && *s != n.updatedAt) changed = true;
    save = fresh.size() != old.size() || changed;
  }
  bool saved = false;
  if (save) {
    saved = platform::saveTextFile(size.indexFile, encodeIndex(fresh));
    if (!saved)
      platform::logMessage(platform::LogCategory::Ads, "orvikad: %s could not be written",
                           size.indexFile.c_str());
  }

  // Pictures of the old index or of this list that the index file does not name (now) are never
  // shown: they go once the downloads end, so the folder holds no more than one index's pictures.
  std::set<std::string> named;
  // If the old index names A and B and the saved one B and C, then A is dropped and B and C stay.
  // If nothing was saved, the old names are the ones to keep.
  for (const auto& ad : saved ? fresh : old) named.insert(ad.fileName);
  size.dropWhenDone.clear();
  for (const auto* ads : std::initializer_list<const std::vector<HouseAd>*>{&old, &fresh})
    for (const auto& ad : *ads)
      if (!named.count(ad.fileName)) {
        // Adding the name here keeps a picture that appears in both lists from being queued for
        // removal twice.
        named.insert(ad.fileName);
        size.dropWhenDone.push_back(ad.fileName);
      }

  const size_t total = fresh.size();
  if (total == 0) {
    removePictures(size.dropWhenDone);
    size.dropWhenDone.clear();
  }
  for (const auto& ad : fresh) {
    const std::string* stamp = oldStamp(ad.fileName);
    // A picture is reused only if the file is there and its stamp has not changed. It is counted
    // at once, since no download will report it.
    if (existsFile(ad.fileName) && stamp && *stamp == ad.updatedAt) {
      counted(size, generation, total);
      continue;
    }
    size.waiting.push_back(ad);
  }
  startDownloads(size, generation, total);
}

// Fills the free download places from the front of the queue. Every finished download of the
// current generation calls this again, so the queue drains without exceeding kParallelDownloads.
void orvikad::startDownloads(Size& size, unsigned generation, size_t total) {
  Size* s = &size;
  while (size.downloading.size() < kParallelDownloads && !size.waiting.empty()) {
    const HouseAd ad = size.waiting.front();
    size.waiting.erase(size.waiting.begin());
    platform::network::Params params;
    params.maxBytes = kMaxPictureBytes;
    // The callback has to take its own id off the list, but the id is known only after download()
    // returns; the shared cell carries it over.
    auto id = std::make_shared<uint64_t>(0);
    auto done = callbacks_.guarded(
        [this, s, generation, total, id, name = ad.fileName](const platform::network::Event& e) {
          std::erase(s->downloading, *id);
          if (e.isError || e.status < 200 || e.status >= 300)
            platform::logMessage(platform::LogCategory::Ads,
                                 "orvikad: the picture %s could not be downloaded", name.c_str());
          // A failed picture counts as well, otherwise one broken address would keep the size in
          // preparation for ever. readable() later passes over an ad whose file is missing.
          counted(*s, generation, total);
          if (generation == s->generation) startDownloads(*s, generation, total);
        });
    *id = platform::network::download(ad.imageUrl, "GET", done, params, ad.fileName,
                                      platform::Folder::Documents);
    size.downloading.push_back(*id);
  }
}

// Both callers raise the generation straight after this, so a late report from a cancelled
// download is not counted for the next run.
void orvikad::stopDownloads(Size& size) {
  for (uint64_t id : size.downloading) platform::network::cancel(id);
  size.downloading.clear();
  size.waiting.clear();
}

void orvikad::removePictures(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    const std::string path = platform::Folders::pathFor(platform::Folder::Documents, name);
    // Errors are ignored: a file that is already gone or can't be removed does not hold up the
    // rest.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
  }
}

void orvikad::counted(Size& size, unsigned generation, size_t total) {
  if (generation != size.generation) return;
  // With five ads of which two are current, the count stands at 2 after onList, and the three
  // downloads bring it to 5. The old pictures go at that moment, together with the end of the
  // preparation.
  if (++size.download_count >= total) {
    size.prepare = false;
    removePictures(size.dropWhenDone);
    size.dropWhenDone.clear();
  }
}

// --- showing ---

void orvikad::whenReady(Size& size, std::function<void()> then) {
  // Each size has a single wait timer, so a second show call replaces the first one's wait and its
  // `then`.
  size.prepareWaitTimer.cancel();
  Size* s = &size;
  size.prepareWaitTimer = callbacks_.performWithDelay(
      kWaitMs,
      [s, then](const platform::TimerEvent& e) {
        // Covers a hide that came during the wait; the timer ends without showing anything.
        if (!s->show) {
          e.source.cancel();
          return;
        }
        if (s->prepare) return;
        // The timer repeats without limit, so it must be cancelled here for `then` to run just
        // once.
        e.source.cancel();
        then();
      },
      0);
}

const HouseAd* orvikad::nextAd(Size& size, const std::vector<HouseAd>& ads) {
  if (ads.empty()) return nullptr;
  // currentNo counts from 1 and persists between shows, so three ads come as 1, 2, 3, 1. If a new
  // list has shrunk below the counter, it starts at 1 again. The returned pointer lies inside
  // `ads` and is valid only as long as that vector is unchanged.
  ++size.currentNo;
  if (size.currentNo > static_cast<int>(ads.size())) size.currentNo = 1;
  return &ads[static_cast<size_t>(size.currentNo - 1)];
}

// Only the picture's first bytes are read here: its kind and announced size decide, so a picture
// that claims more than the loader takes is never decoded.
bool orvikad::readable(const HouseAd& ad) {
  const std::string path = platform::Folders::pathFor(platform::Folder::Documents, ad.fileName);
  if (path.empty() || !existsFile(ad.fileName)) {
    logOnce("missing:" + ad.fileName, "orvikad: no picture for the ad " + ad.fileName + "; not shown");
    return false;
  }
  std::string why;
  if (!platform::acceptableOutsidePicture(path, &why)) {
    logOnce("unreadable:" + ad.fileName,
            "orvikad: the picture " + ad.fileName + " is refused (" + why + "); not shown");
    return false;
  }
  return true;
}

// Calls `then` only after the background load succeeded. For a refused or broken picture the
// caller hears nothing, and its place stays empty.
void orvikad::whenDecoded(const HouseAd& ad, std::function<void()> then) {
  if (!readable(ad)) return;
  const std::string name = ad.fileName;
  auto decoded = callbacks_.guarded([this, name, then](bool ready) {
    if (!ready) {
      logOnce("unreadable:" + name, "orvikad: the picture " + name + " is no picture; not shown");
      return;
    }
    then();
  });
  platform::loadOutsidePictureInBackground(platform::Folders::pathFor(platform::Folder::Documents, name),
                                           decoded);
}

void orvikad::picture(const HouseAd& ad, double w, double h, std::function<void(platform::ImagePtr)> then) {
  const std::string path = platform::Folders::pathFor(platform::Folder::Documents, ad.fileName);
  // Copied because the ad record may be gone by the time the picture is decoded or tapped.
  const std::string market = ad.marketUrl;
  whenDecoded(ad, [path, w, h, market, then] {
    auto img = platform::Image::create(path, w, h);
    // Starts invisible; the caller inserts the picture and fades it in.
    img->alpha = 0;
    img->addTapListener([market](platform::TapEvent&) {
      open(market);
      return true;
    });
    then(img);
  });
}

void orvikad::open(const std::string& url) {
  // The address comes from the server's list, so other schemes are logged and not handed to the
  // system. The test is case-sensitive.
  if (isWebAddress(url))
    platform::native::openURL(url);
  else
    platform::logMessage(platform::LogCategory::Ads, "orvikad: not opening %s: not a web address",
                         url.c_str());
}

void orvikad::showSmallAds(const platform::GroupPtr& group, const SmallOptions& options) {
  small.show = true;
  smallGroup_ = group;
  smallOptions_ = options;
  whenReady(small, [this] {
    smallAds_ = decodeIndex(platform::loadTextFile(small.indexFile).value_or(""), "small");
    // Pictures still loading for an earlier show belong to an older round and are dropped when
    // they arrive.
    ++smallRound_;
    for (auto& s : slots_)
      if (s) s->removeSelf();
    slots_.assign(smallOptions_.positions.size(), nullptr);
    for (size_t i = 0; i < slots_.size(); ++i) fillSlot(i);
    rotation_.cancel();
    rotation_ = callbacks_.performWithDelay(
        static_cast<uint64_t>(settings.adIntervalTime), [this] { rotate(); }, 0);
  });
}

void orvikad::fillSlot(size_t slot) {
  auto group = smallGroup_.lock();
  if (!group || slot >= slots_.size()) return;
  if (slots_[slot]) slots_[slot]->removeSelf();
  slots_[slot] = nullptr;
  const HouseAd* ad = nextAd(small, smallAds_);
  if (!ad) return;
  // Remembered for the callback, which may run after a hide or a new show has changed the slots.
  const unsigned round = smallRound_;
  picture(*ad, smallOptions_.width, smallOptions_.height, [this, slot, round](platform::ImagePtr img) {
    auto group = smallGroup_.lock();
    // Everything checked before the load is checked again, because the group, the round and the
    // number of slots can all have changed in the meantime.
    if (!group || round != smallRound_ || !small.show || slot >= slots_.size()) return;
    // Two loads for one slot can finish in the same round; the later one takes the place of the
    // earlier.
    if (slots_[slot]) slots_[slot]->removeSelf();
    img->name = "smallAd";
    img->setReferencePoint(platform::ReferencePoint::TopLeft);
    img->x = smallOptions_.positions[slot].x;
    img->y = smallOptions_.positions[slot].y;
    group->insert(img);
    slots_[slot] = img;
    fadeTo(img, 1, 1000);
  });
}

void orvikad::rotate() {
  if (!small.show) {
    rotation_.cancel();
    return;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    auto refill = callbacks_.guarded([this, i] {
      if (small.show) fillSlot(i);
    });
    if (slots_[i])
      fadeTo(slots_[i], 0, 1000, refill);
    else
      callbacks_.performWithDelay(1000, refill);
  }
}

void orvikad::hideSmallAds() {
  small.show = false;
  // The flag alone would not do: a new show soon after sets it again, and a picture of the old
  // show could then slip in.
  ++smallRound_;
  small.prepareWaitTimer.cancel();
  rotation_.cancel();
  for (auto& s : slots_) fadeOutAndRemove(s, 1, platform::easing::inQuad);
  slots_.clear();
}

void orvikad::showMediumAd(const platform::GroupPtr& group, const std::string& position) {
  medium.show = true;
  // The wait and the decoding can outlast the group, so neither keeps it alive.
  std::weak_ptr<platform::Group> weakGroup = group;
  whenReady(medium, [this, weakGroup, position] {
    auto g = weakGroup.lock();
    if (!g) return;
    const auto ads = decodeIndex(platform::loadTextFile(medium.indexFile).value_or(""), "medium");
    const HouseAd* ad = nextAd(medium, ads);
    if (!ad) return;
    picture(*ad, 320, 100, [this, weakGroup, position](platform::ImagePtr img) {
      auto g = weakGroup.lock();
      if (!g || !medium.show) return;
      img->name = "mediumAd";
      img->setReferencePoint(platform::ReferencePoint::TopLeft);
      img->x = 0;
      // Any position but "top" means the bottom edge: with a content height of 480 the 100 high
      // picture starts at 380.
      img->y = position == "top" ? 0 : platform::screen().contentHeight - 100;
      if (mediumPicture_) mediumPicture_->removeSelf();
      mediumPicture_ = img;
      g->insert(img);
      fadeTo(img, 1, 1000);
    });
  });
}

void orvikad::hideMediumAd() {
  medium.show = false;
  medium.prepareWaitTimer.cancel();
  fadeOutAndRemove(mediumPicture_, 300, platform::easing::inQuad);
  // Released at once while the fade still runs, so a new show can set its own picture without
  // touching the old one.
  mediumPicture_.reset();
}

// onClose is called from the close button alone. It stays silent if there is no ad to show, if the
// picture is refused or if hideLargeAd takes the ad away, so a caller must not wait for it to
// continue.
void orvikad::showLargeAd(const platform::GroupPtr& group, const std::string& orientation,
                          std::function<void()> onClose) {
  large.show = true;
  const bool landscape = orientation == "landscape";
  const double w = landscape ? 480 : 265, h = landscape ? 265 : 480;
  std::weak_ptr<platform::Group> weakGroup = group;
  whenReady(large, [this, weakGroup, w, h, onClose] {
    auto g = weakGroup.lock();
    if (!g) return;
    const auto ads = decodeIndex(platform::loadTextFile(large.indexFile).value_or(""), "large");
    const HouseAd* ad = nextAd(large, ads);
    if (!ad) return;
    // `ad` points into the local list, which is gone when the decoding ends, so the callback needs
    // a copy.
    const HouseAd chosen = *ad;
    whenDecoded(chosen, [this, weakGroup, w, h, onClose, chosen] {
      auto g = weakGroup.lock();
      if (!g || !large.show) return;
      const auto& sc = platform::screen();
      const double W = sc.contentWidth, H = sc.contentHeight;
      // Takes down an ad still on screen before the three members are overwritten; without this
      // the old objects would stay in their group with nothing left here to remove them.
      hideLargeAdNow();

      // Over the bands of a letterboxed screen too.
      background_ =
          platform::display::newRect(g, W / 2, H / 2, sc.actualContentWidth, sc.actualContentHeight);
      background_->setFillColor(0, 0, 0);
      background_->name = "largeAdBackground";
      background_->alpha = 0;
      background_->addTouchListener([](platform::TouchEvent&) { return true; });  // the ad is modal
      fadeTo(background_, 0.8, 1000);

      platform::ButtonOptions a;
      a.id = "largeAd";
      a.defaultFile = platform::Folders::pathFor(platform::Folder::Documents, chosen.fileName);
      a.width = w;
      a.height = h;
      a.emboss = true;
      const std::string market = chosen.marketUrl;
      a.onRelease = [market](platform::TouchEvent&) { open(market); };
      largeAd_ = platform::Button::create(a);
      largeAd_->x = W / 2;
      largeAd_->y = H / 2;
      largeAd_->alpha = 0;
      g->insert(largeAd_);
      fadeTo(largeAd_, 1, 1000);

      platform::ButtonOptions c;
      c.id = "closeButton";
      c.defaultFile = "media/fullscreenAds/x.png";
      c.width = 50;
      c.height = 50;
      c.onRelease = callbacks_.guarded([this, onClose](platform::TouchEvent&) {
        // The button can still be pressed while it fades. The empty member marks the ad as closed,
        // so onClose is not called a second time.
        if (!closeButton_) return;
        for (const platform::DisplayObjectPtr& o :
             std::initializer_list<platform::DisplayObjectPtr>{background_, largeAd_, closeButton_})
          fadeOutAndRemove(o, 200);
        // Emptied before onClose runs, so that it can ask for the next large ad from a clean
        // state.
        background_.reset();
        largeAd_.reset();
        closeButton_.reset();
        if (onClose) onClose();
      });
      closeButton_ = platform::Button::create(c);
      // Positions are centres: with a width of 320 the centre is 295 and the button spans 270 to
      // 320; vertically it spans 10 to 60.
      closeButton_->x = W - 50 + 25;  // left edge 50 in from the right edge
      closeButton_->y = 10 + 25;
      g->insert(closeButton_);
    });
  });
}

// Removes the ad without a fade and leaves large.show alone, because it runs in the middle of a
// show that is still wanted.
void orvikad::hideLargeAdNow() {
  for (const platform::DisplayObjectPtr& o :
       std::initializer_list<platform::DisplayObjectPtr>{background_, largeAd_, closeButton_})
    if (o) o->removeSelf();
  background_.reset();
  largeAd_.reset();
  closeButton_.reset();
}

void orvikad::hideLargeAd() {
  // Stops a show at either stage: the wait timer is cancelled, and a picture still being decoded
  // finds the flag cleared.
  large.show = false;
  large.prepareWaitTimer.cancel();
  // The background is created with the other two, so it stands for the whole ad being on screen.
  if (background_) {
    for (const platform::DisplayObjectPtr& o :
         std::initializer_list<platform::DisplayObjectPtr>{background_, largeAd_, closeButton_})
      fadeOutAndRemove(o, 500);
  }
  background_.reset();
  largeAd_.reset();
  closeButton_.reset();
}

}  // namespace vendors
