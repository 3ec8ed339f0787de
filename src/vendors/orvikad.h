#pragma once
// vendors.orvikad: the maker's own house ads in three sizes, rotating small tiles, one medium strip
// and one large full-screen ad with a close button. Each size fetches its list from the house-ad
// endpoint (settings.adServerUrl), keeps it in an index file of the documents folder and caches
// each ad's picture there, downloading again only what changed. A tapped ad opens its store page
// in the system browser (http and https addresses only). Nothing in the game shows house ads.
//
// Index file ("small_ads.txt", "medium_ads.txt", "large_ads.txt"): records joined by ",", each
// four fields joined by "@": picture file name, picture address, store address, change stamp.
// A damaged record (wrong field count, or a file name that is no picture file of that size in the
// documents folder) and an ad whose picture is missing or unreadable show nothing, with one log
// line per run. A picture is judged by its first bytes (kind and size, as for every picture from
// outside) and decoded away from the main thread before it is shown; pictures that no index names
// any more are removed once a preparation ends.
//
// Display names: "smallAd" (each tile), "mediumAd", "largeAdBackground", "largeAd", "closeButton".
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Group.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/time/CallbackOwner.h"
#include "platform/time/Timer.h"
#include "platform/widgets/Button.h"

namespace vendors {

// One ad of an index file.
struct HouseAd {
  std::string fileName;  // the picture's name in the documents folder
  std::string imageUrl;
  std::string marketUrl;
  std::string updatedAt;
};

class orvikad {
 public:
  // The state of one size.
  struct Size {
    Size(std::string sizeName, std::string index) : name(std::move(sizeName)), indexFile(std::move(index)) {}
    std::string name;       // "small", "medium", "large"
    std::string indexFile;  // "small_ads.txt", ...
    bool prepare = false;   // a preparation is running
    bool show = false;      // between a show and the next hide
    int currentNo = 0;      // the ad shown last, from 1; shared by every slot of the size
    size_t download_count = 0;
    platform::Timer prepareWaitTimer;
    unsigned generation = 0;                // a preparation's answers are dropped once a newer one started
    std::vector<HouseAd> waiting;           // pictures still to download, a few at a time
    std::vector<uint64_t> downloading;      // the downloads running now
    std::vector<std::string> dropWhenDone;  // pictures no index names once the preparation ends
  };

  // The most ads taken from one list (the rest are left out), the most one picture may bring, and
  // how many pictures download at once: the documents folder keeps at most kMaxAds pictures of
  // kMaxPictureBytes each per index file.
  static constexpr size_t kMaxAds = 8;
  static constexpr uint64_t kMaxPictureBytes = 512 * 1024;
  static constexpr size_t kParallelDownloads = 2;

  struct SmallOptions {
    double width = 0;  // of each tile
    double height = 0;
    std::vector<platform::Vec2> positions;  // top-left corner of each slot
  };

  static orvikad& instance();
  // Forgets what this run did (tests): sizes idle and hidden, counters back to 0.
  void reset();

  void prepareSmallAds();
  void prepareMediumAds();
  // "landscape", or any other word for portrait.
  void prepareLargeAds(const std::string& orientation);

  void showSmallAds(const platform::GroupPtr& group, const SmallOptions& options);
  // "top", or any other word for the bottom edge.
  void showMediumAd(const platform::GroupPtr& group, const std::string& position);
  void showLargeAd(const platform::GroupPtr& group, const std::string& orientation,
                   std::function<void()> onClose = nullptr);
  void hideSmallAds();
  void hideMediumAd();
  void hideLargeAd();

  // How long a list request may take before it counts as failed.
  int listTimeoutMs = 15000;

  Size small{"small", "small_ads.txt"};
  Size medium{"medium", "medium_ads.txt"};
  Size large{"large", "large_ads.txt"};

  // --- the index format ---
  // The pieces of `text` between separators: an empty piece at the very start is dropped, a
  // separator at the very end adds none, the empty text gives none.
  static std::vector<std::string> split(const std::string& text, char separator);
  static std::string encodeIndex(const std::vector<HouseAd>& ads);
  // The usable records of an index text whose picture names end in `suffix` ("_small.png", ...;
  // for the large size any "_large_<orientation>.png").
  std::vector<HouseAd> decodeIndex(const std::string& text, const std::string& sizeName);
  // Whether a picture of that name exists in the documents folder.
  static bool existsFile(const std::string& name);

 private:
  void prepare(Size& size, const std::string& type, const std::string& suffix);
  void onList(Size& size, unsigned generation, const std::string& suffix, const std::string& answer);
  void counted(Size& size, unsigned generation, size_t total);
  void startDownloads(Size& size, unsigned generation, size_t total);
  void stopDownloads(Size& size);
  static void removePictures(const std::vector<std::string>& names);
  // Calls `then` once the size is ready, checking every second while it stays shown.
  void whenReady(Size& size, std::function<void()> then);
  const HouseAd* nextAd(Size& size, const std::vector<HouseAd>& ads);
  // The ad's picture from the documents folder, at w x h and fully transparent, handed to `then`
  // once it is decoded (away from the main thread); `then` is not called (and one line is logged)
  // when it cannot be shown.
  void picture(const HouseAd& ad, double w, double h, std::function<void(platform::ImagePtr)> then);
  // Gets the ad's picture ready to draw and calls `then` on the main thread; not when it cannot be shown.
  void whenDecoded(const HouseAd& ad, std::function<void()> then);
  bool readable(const HouseAd& ad);
  void logOnce(const std::string& key, const std::string& line);
  static void open(const std::string& url);
  void fillSlot(size_t slot);
  void rotate();
  void hideLargeAdNow();

  // Small tiles.
  std::weak_ptr<platform::Group> smallGroup_;
  SmallOptions smallOptions_;
  std::vector<HouseAd> smallAds_;
  std::vector<platform::ImagePtr> slots_;
  platform::Timer rotation_;
  // Medium strip.
  platform::ImagePtr mediumPicture_;
  // Large ad.
  std::shared_ptr<platform::Rect> background_;
  std::shared_ptr<platform::Button> largeAd_, closeButton_;

  unsigned smallRound_ = 0;  // bumped by every show and hide of the tiles: late pictures are dropped
  std::set<std::string> logged_;
  // Last: cancelled first as the object goes, before anything they could touch.
  platform::CallbackOwner callbacks_;
};

}  // namespace vendors
