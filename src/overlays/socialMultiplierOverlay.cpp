/*
 * Offers two share buttons and turns successful posts into a multiplier. A tap passes through
 * shareTwitter() or shareFacebook() to socialhelper, and the outcome comes back to postResult(),
 * which sets that platform's flag and ticks its button. Once both flags are set, a timer closes
 * the dialog. willClose() reads the flags and puts the multiplier into the shared state.
 */
#include "overlays/socialMultiplierOverlay.h"

#include "config/global.h"
#include "config/keys.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "platform/core/Clock.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/util/NumberFormat.h"
#include "platform/widgets/Button.h"

namespace {

platform::SceneRegistrar<socialMultiplierOverlay> registration("overlays.socialMultiplierOverlay");

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// The earning message with the amount in its placeholder.
std::string earnMessage(long long earning) {
  std::string text = i18n("fbearnmessage");
  const std::string amount = platform::numbers::withSeparators(static_cast<int64_t>(earning));
  // Only the first placeholder is filled, the 2 being its length. A text without one is returned
  // as it is, with no amount.
  if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, amount);
  return text;
}

}  // namespace

// Black at 130 under the whole dialog, from its building on; closing, 10 ms later the dimmer goes
// and the dialog is hidden without an effect.
socialMultiplierOverlay::socialMultiplierOverlay()
    : dialogOverlay({.alpha = 130, .name = "shareDimmer", .withView = true}, {.delayMs = 10}) {}

socialMultiplierOverlay::~socialMultiplierOverlay() = default;

void socialMultiplierOverlay::create(const platform::ValueMap&) {
  // willClose() counts these flags, so shares from an earlier showing must not carry over.
  twitterShared = facebookShared = twitterTaken_ = facebookTaken_ = false;
  const auto& sc = platform::screen();
  cx_ = sc.contentWidth / 2;
  cy_ = sc.contentHeight / 2;
  const auto& v = view();
  social_->view = v;
  // Read once, so both posts quote the same amount even if the total changes while the dialog is
  // open.
  earning_ = dbManager::shared()->getTotalEarning();

  addDimmer();
  addPanel("shareFrame", "media/wheel/share_frame.png");
  // A text wrapped at the frame's inner width, centred.
  auto centred = [&](const std::string& key, double size, double y, bool embossed) {
    platform::TextOptions t;
    t.text = i18n(key);
    t.font = hoboFont;
    t.fontSize = size;
    t.width = 270;
    t.align = platform::TextAlign::Center;
    t.embossed = embossed;
    return platform::display::newText(v, t, cx_, y);
  };
  auto title = centred("sharetogettriple", 20, cy_ - 62, true);  // embossed: gold on the light frame
  title->setTextColor(250, 204, 46);
  title->name = "shareTitle";

  // Taking the action as a member pointer lets both buttons share one layout. At 125 wide and 72
  // either side of the centre they stand 19 apart.
  auto button = [&](const std::string& id, const std::string& picture, const std::string& label, double x,
                    void (socialMultiplierOverlay::*action)()) {
    buttonhelper::Plate p{
        .id = id, .picture = picture, .width = 125, .height = 39, .label = label, .fontSize = 18};
    buttonhelper::plateButton(
        p, x, cy_ + 5, [this, action] { (this->*action)(); }, v);
  };
  button("twitterButton", "media/store/ui/twitterbutton.png", "Twitter", cx_ - 72,
         &socialMultiplierOverlay::shareTwitter);
  button("facebookButton", "media/store/ui/facebookbutton.png", "Facebook", cx_ + 72,
         &socialMultiplierOverlay::shareFacebook);

  auto note = centred("eachsharemultiplied", 14, cy_ + 60, false);
  note->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  note->name = "shareNote";

  // The close area at the upper right corner carries a mark the player can see.
  addCloseArea("shareCloseArea");
  auto mark = platform::display::newImage(v, "media/store/ui/close.png", cx_ + 140, cy_ - 85, 30, 30);
  mark->name = "shareClose";
}

std::string socialMultiplierOverlay::twitterText() const {
  return earnMessage(earning_) + config::keys().STORELINK + " @" + config::keys().TWITTER.ACCOUNT;
}

socialhelper::PostData socialMultiplierOverlay::facebookData() const {
  socialhelper::PostData d;
  d.message = earnMessage(earning_) + " " + config::keys().STORELINK;
  d.name = i18n("brindosa");
  d.link = config::keys().STORELINK;
  d.caption = i18n("fbcaption");
  d.description = "";
  return d;
}

void socialMultiplierOverlay::shareTwitter() {
  audiohelper::playButtonSound();
  const uint64_t now = platform::Clock::now();
  // A tap within kBusyMs of the last accepted one is ignored. After that the button works again,
  // so a post that never reports back does not block it for good.
  if (isClosing() || (twitterTaken_ && now - twitterTakenAt_ < kBusyMs)) return;
  twitterTaken_ = true;
  twitterTakenAt_ = now;
  logEvent("tap twitter for multiplier");
  socialhelper::postToTwitter(social_, twitterText(),
                              guarded([this](const socialhelper::PostResult& r) { postResult(r); }));
}

void socialMultiplierOverlay::shareFacebook() {
  const uint64_t now = platform::Clock::now();
  // Facebook has its own flag and time, so a running Twitter post does not hold it up.
  if (isClosing() || (facebookTaken_ && now - facebookTakenAt_ < kBusyMs)) return;
  facebookTaken_ = true;
  facebookTakenAt_ = now;
  logEvent("tap facebook for multiplier");
  audiohelper::playButtonSound();
  socialhelper::postToFb(social_, facebookData(),
                         guarded([this](const socialhelper::PostResult& r) { postResult(r); }));
}

void socialMultiplierOverlay::tick(const std::string& platform) {
  // Repeats the 72 offset of the buttons in create(); the two must change together. The tick is
  // centred 55 right of the button's centre, at its upper right corner.
  const double x = platform == "twitter" ? cx_ - 72 : cx_ + 72;
  auto t = platform::display::newImage(view(), "media/store/ui/tick.png", x + 55, cy_ - 12, 19, 16);
  t->name = platform + "Tick";
}

void socialMultiplierOverlay::postResult(const socialhelper::PostResult& result) {
  // The post box goes first, so it is also removed after an error or when the dialog is already
  // closing.
  socialhelper::removePostBox(social_);
  if (isClosing() || result.isError) return;
  // Any other platform name binds to facebookShared here, but the next line returns before the
  // flag is written.
  bool& shared = result.platform == "twitter" ? twitterShared : facebookShared;
  if (result.platform != "twitter" && result.platform != "facebook") return;
  // A second successful post on the same platform adds neither another tick nor a higher
  // multiplier.
  if (!shared) tick(result.platform);
  shared = true;
  // Half a second leaves the second tick visible before the dialog goes. The isActive() test keeps
  // a further success in that time from starting another timer.
  if (twitterShared && facebookShared && !autoClose_.isActive()) {
    autoClose_ = performWithDelay(500, [this] { close(); });
  }
}

void socialMultiplierOverlay::willClose() {
  // Closing by hand within the half second must not be followed by the timer's own close().
  autoClose_.cancel();
  socialhelper::removePostBox(social_);
  // No share gives 1, one gives 2, both give 3. The value is written even without a share, so a
  // multiplier left from an earlier showing is replaced.
  scenes().state().set(kBonusMultiplier, 1 + (twitterShared ? 1 : 0) + (facebookShared ? 1 : 0));
}

void socialMultiplierOverlay::destroy() {
  dialogOverlay::destroy();
  // Repeats the cleanup of willClose() for a dialog that is destroyed without having been closed,
  // then lets go of the view that create() put into social_.
  autoClose_.cancel();
  socialhelper::removePostBox(social_);
  social_->view.reset();
}
