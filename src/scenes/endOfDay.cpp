/*
 * Closes a played day. create reads the day number, records a met day, builds every piece out of
 * sight, starts the sound and runs the ad step; enter then brings the pieces in with timed tweens
 * and binds the back key. The chart is drawn from the store, first while the board is built and
 * again on each toggle. Without a store create builds nothing, and enter takes the null board_ as
 * the sign to do nothing. exit silences the scene and closes the post box, destroy drops the
 * display handles, and a post's callback holds the store rather than the scene.
 */
#include "scenes/endOfDay.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "commonFunctions.h"
#include "config/global.h"
#include "config/keys.h"
#include "config/settings.h"
#include "core/i18n.h"
#include "dbManager.h"
#include "helpers/adHelper.h"
#include "helpers/audiohelper.h"
#include "helpers/buttonhelper.h"
#include "helpers/socialhelper.h"
#include "platform/core/Log.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/gamenetwork/GameNetwork.h"
#include "platform/system/Screen.h"
#include "platform/time/Easing.h"
#include "platform/time/Transition.h"
#include "platform/util/NumberFormat.h"
#include "startup.h"
#include "vendors/device.h"

namespace {

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

// The board's inner layout, in the board's coordinates (its centre at 0, 0).
constexpr double kToggleY = -82;
// Centres the 90-unit chart on the board, from x -45 to 45; with its base at 32 it reaches up to
// -58. The 20-unit toggle around -82 stays above it and the two text lines at 58 and 82 below,
// within a board picture that spans -115 to 115.
constexpr double kChartOriginX = -endOfDay::kChartSize / 2;
constexpr double kChartBaseY = 32;
constexpr double kSalesY = 58;
constexpr double kDayY = 82;
// The gap between two buttons of the column.
constexpr double kColumnGap = 6;

// Changes ASCII letters alone. Bytes from 0x80 up are parts of multi-byte UTF-8 characters, and
// altering one could break the character, so an accented letter keeps its case. The cast to
// unsigned char is needed because toupper is undefined for negative values other than EOF.
std::string upper(std::string s) {
  for (char& c : s) {
    if (static_cast<unsigned char>(c) < 0x80)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return s;
}

// Puts the number in place of the first "%s": "Day %s" with 12 gives "Day 12". A translation
// without the marker comes back unchanged.
std::string fillDay(std::string pattern, long long d) {
  const auto at = pattern.find("%s");
  if (at != std::string::npos) pattern.replace(at, 2, std::to_string(d));
  return pattern;
}

// Constructed during static initialisation, which ties the class to the scene name before any
// scene change can ask for it.
platform::SceneRegistrar<endOfDay> registration("endOfDay");

}  // namespace

endOfDay::endOfDay() = default;

endOfDay::~endOfDay() = default;

// Dereferences the shared store without a test, so it may be called only while a store exists;
// create checks that before its first use.
dbManager& endOfDay::db() const {
  return *dbManager::shared();
}

// The limits are tested in rising order, so each later line sees only larger days. Day 49 is sent,
// 55 is not, 60 is, 150 is not, 200 is, 1500 is not and 2000 is.
bool endOfDay::logsFinishedDay(long long d) {
  if (d < 50) return true;
  if (d <= 100) return d % 10 == 0;
  if (d < 1000) return d % 100 == 0;
  return d % 1000 == 0;
}

void endOfDay::create(const platform::ValueMap& params) {
  // Returning here leaves board_ and chart_ null, which is what enter and toggleSpan test before
  // they touch the display.
  if (!dbManager::shared()) {
    platform::logMessage(platform::LogCategory::App, "endOfDay: no store in the shared state");
    return;
  }
  auto& store = db();
  // social_ is made with the scene object and kept through destroy, which takes its view away;
  // each building has to hand it the new one.
  social_->view = view();
  dailyEarning = static_cast<long long>(params.number("dailyEarning"));
  isMissionComplete = params.flag("isMissionComplete");
  // A new building starts at 5 days again, in step with the "switchtomonthly" label that
  // buildBoard gives the toggle.
  span_ = 5;

  // 1. The day just played, read before anything is recorded.
  day = store.getDay();
  if (logsFinishedDay(day)) logEvent("Finished Day " + std::to_string(day));

  // 2. The day-end sound.
  daySound_ = platform::Audio::loadSound("media/audio/day-end.mp3");

  // 3. The lifetime earning goes to the leaderboard, met day or not.
  const long long lifetime = store.getTotalEarning();
  // The score is sent only when the shared state has an entry for the network. If the entry holds
  // no object, the platform's own network takes the call.
  if (scenes().state().has(startup::kGameNetwork)) {
    auto network = scenes().state().object<platform::GameNetwork>(startup::kGameNetwork);
    (network ? *network : platform::gameNetwork()).setHighScore(kLeaderboard, lifetime);
  }

  // 4. Only a met day is recorded, so a missed one is played again under the same number.
  if (isMissionComplete) store.insertDailySales(dailyEarning);
  // What the day wrote goes into the save file itself.
  store.checkpoint();

  // 5. The display, all of it out of view, and the sound once.
  const auto& sc = platform::screen();
  const double W = sc.contentWidth, H = sc.contentHeight;
  const double left = sc.screenOriginX, right = sc.screenOriginX + sc.actualContentWidth;
  const auto& v = view();

  // Each door is half the visible width and starts just past its side of the screen. enter moves
  // the centres to W / 2 minus and plus half a door, so the inner edges meet at W / 2.
  const double doorW = sc.actualContentWidth / 2, doorH = sc.actualContentHeight;
  doorLeft_ =
      platform::display::newImage(v, "media/dayEnd/door_left.png", left - doorW / 2, H / 2, doorW, doorH);
  doorLeft_->name = "doorLeft";
  doorRight_ =
      platform::display::newImage(v, "media/dayEnd/door_right.png", right + doorW / 2, H / 2, doorW, doorH);
  doorRight_->name = "doorRight";

  dark_ = platform::display::newRect(v, W / 2, H / 2, sc.actualContentWidth, sc.actualContentHeight);
  dark_->setFillColor(30, 30, 30);
  dark_->alpha = 0;
  dark_->name = "darkLayer";

  buildBoard(v);

  const bool met = isMissionComplete;
  chef_ = platform::display::newImage(v, met ? "media/dayEnd/chef.png" : "media/dayEnd/sadchef.png", 0, 0,
                                      130, 190);
  chef_->name = "chef";
  chef_->x = left - 70;
  chef_->y = H - 95;

  buildColumn(v);

  // The bubble is turned so that its tail points at the chef below it on the right.
  // Right of the centre, clear of the button column on the narrowest screens.
  const double bubbleX = std::min(W / 2 + 70, W - 195);
  bubble_ = platform::display::newImage(v, met ? "media/dayEnd/bubble.png" : "media/dayEnd/bubblefail.png",
                                        bubbleX, 45, 220, 90);
  bubble_->name = "bubble";
  // The mirroring applies to the picture alone; the text is a separate object at the same x and
  // stays readable.
  bubble_->xScale = -1;
  bubble_->alpha = 0;
  bubbleText_ =
      platform::display::newText(v, i18n(met ? "congratulation" : "tryagain"), bubbleX, 37, hoboFont, 22);
  bubbleText_->setTextColor(84, 31, 17);
  bubbleText_->name = "bubbleText";
  bubbleText_->alpha = 0;

  platform::PlayOptions once;
  once.channel = SOUND_CHANNEL;
  platform::Audio::play(daySound_, once);

  // 6. The ad step, by the count of ends of day before this one, and one more end of day.
  adStep(store.getEndOfDayCount());
  store.incrementEndOfDayCount();
}

void endOfDay::adStep(long long count) {
  if (config::settings().japan_version) {
    if (count % 2 == 0)
      adHelper::showFullscreenAd("admob", [] {});
    else
      adHelper::showMediumAds();
    return;
  }
  if (count % 3 == 0) {
    platform::OverlayOptions o;
    o.effect = "zoomOutIn";
    o.time = 200;
    scenes().showOverlay("overlays.discountOverlay", o);
  } else {
    adHelper::showFullscreenAd("admob", [] {});
  }
}

void endOfDay::buildBoard(const platform::GroupPtr& v) {
  const auto& sc = platform::screen();
  board_ = platform::display::newGroup(v);
  board_->name = "board";
  // The picture is 300 wide around the board's centre, so 160 past the right edge leaves its left
  // side 10 units out of view until enter moves it in.
  board_->x = sc.screenOriginX + sc.actualContentWidth + 160;
  board_->y = sc.contentHeight / 2 + 10;
  auto picture = platform::display::newImage(board_, "media/dayEnd/board.png", 0, 0, 300, 230);
  picture->name = "boardPicture";

  buttonhelper::Plate o{.id = "chartToggle",
                        .picture = "media/dayEnd/toggle.png",
                        .width = 90,
                        .height = 20,
                        .label = upper(i18n("switchtomonthly")),
                        .fontSize = 8};
  toggle_ = buttonhelper::plateButton(
      o, 0, kToggleY, [this] { toggleSpan(); }, board_);

  // Two thin axes frame the chart; the line goes over them.
  auto axes = platform::Line::create({{0, -kChartSize}, {0, 0}, {kChartSize, 0}});
  axes->name = "chartAxes";
  axes->strokeWidth = 1;
  axes->setStrokeColor(120, 80, 40, 160);
  axes->x = kChartOriginX;
  axes->y = kChartBaseY;
  board_->insert(axes);

  chart_ = platform::display::newGroup(board_);
  chart_->name = "chart";
  chart_->x = kChartOriginX;
  chart_->y = kChartBaseY;
  drawChart();

  auto sales = platform::display::newText(
      board_,
      i18n("dailysales") + ": €" + platform::numbers::withSeparators(static_cast<int64_t>(dailyEarning)), 0,
      kSalesY, hoboFont, 18);
  sales->setTextColor(0, 0, 0);
  sales->name = "salesText";
  auto dayText = platform::display::newText(board_, fillDay(i18n("day"), day), 0, kDayY, hoboFont, 15);
  dayText->setTextColor(0, 0, 0);
  dayText->name = "dayText";
}

void endOfDay::drawChart() {
  // There is no line on the first call. On later calls the old one must leave the group, or both
  // spans would be seen on top of each other.
  if (line_) line_->removeSelf();

  // The newest recorded days, oldest first; a missed day's earning comes last but sets no scale.
  std::vector<double> values;
  for (const auto& row : db().getTopDaysSales(span_)) values.push_back(static_cast<double>(row.sales));
  // The rows come newest first, while the chart runs from left to right in time.
  std::reverse(values.begin(), values.end());
  double top = 0;
  for (double s : values) top = std::max(top, s);
  if (!isMissionComplete) values.push_back(static_cast<double>(dailyEarning));

  // The best recorded day takes the full 90 units and the rest follow in proportion. With no
  // records, or nothing but zero sales, top is 0 and the test avoids a division by zero by laying
  // the line flat.
  auto height = [&](double value) { return top > 0 ? kChartSize * value / top : 0.0; };
  std::vector<platform::Vec2> points;
  // The line needs a point at x 0 before the first day. With fewer than 5 values it climbs from
  // the origin; from 5 on it starts level with the first value. For 40, 80 and 60 in the 5-day
  // span the points are (0, 0), (18, -45), (36, -90) and (54, -67.5).
  points.push_back({0, values.size() < 5 ? 0.0 : -height(values.front())});
  for (size_t i = 0; i < values.size(); ++i) {
    // A day takes 90 / span_ units, 18 or 3, so a short history fills only the left part. Heights
    // are negated because y grows downwards.
    points.push_back({kChartSize * static_cast<double>(i + 1) / span_, -height(values[i])});
  }
  line_ = platform::Line::create(std::move(points));
  line_->name = "chartLine";
  line_->strokeWidth = 3;
  line_->setStrokeColor(0, 110, 10);
  chart_->insert(line_);
}

void endOfDay::toggleSpan() {
  if (!chart_) return;
  span_ = span_ == 5 ? 30 : 5;
  // The label names the span the next tap will show, not the present one; span_ has already
  // changed here.
  if (toggle_) toggle_->setLabel(upper(i18n(span_ == 5 ? "switchtomonthly" : "switchtoweekly")));
  drawChart();
}

// Makes a button that calls the given member function on release. It is neither placed nor
// inserted into a group; buildColumn does both after it knows all the heights.
std::shared_ptr<platform::Button> endOfDay::columnButton(const std::string& id, const std::string& file,
                                                         double w, double h, void (endOfDay::*action)()) {
  platform::ButtonOptions o;
  o.id = id;
  o.defaultFile = file;
  o.width = w;
  o.height = h;
  o.onRelease = [this, action](platform::TouchEvent&) { (this->*action)(); };
  return platform::Button::create(o);
}

void endOfDay::buildColumn(const platform::GroupPtr& v) {
  const auto& sc = platform::screen();
  const bool japan = config::settings().japan_version;
  column_ = platform::display::newGroup(v);
  column_->name = "buttonColumn";

  // Buttons stand by their right edges on the column's x, top to bottom.
  std::vector<std::shared_ptr<platform::Button>> buttons;
  if (!japan) {
    buttons.push_back(columnButton("fbPostButton", "media/dayEnd/fb.png", 50, 50, &endOfDay::postToFacebook));
    buttons.push_back(
        columnButton("tweetButton", "media/dayEnd/tweet.png", 50, 50, &endOfDay::postToTwitter));
  }
  auto shopBtn = columnButton("shopButton", "media/dayEnd/store.png", 56, 56, &endOfDay::shop);
  buttons.push_back(shopBtn);
  auto homeBtn = columnButton("homeButton", "media/dayEnd/btn_home.png", 56, 56, &endOfDay::home);
  buttons.push_back(homeBtn);
  // The scale has to be set before the layout below, which measures the buttons to stack them.
  if (japan) shopBtn->xScale = shopBtn->yScale = homeBtn->xScale = homeBtn->yScale = 1.25;
  // Both buttons run nextDay. Which day gets played follows from the store: a met day has been
  // recorded by create, a missed one has not.
  if (isMissionComplete) {
    auto next = columnButton("continueButton", "media/dayEnd/btn_continue.png", 140, 44, &endOfDay::nextDay);
    next->setLabel(i18n("continue"));
    if (auto label = next->labelText()) {
      label->setFont(hoboFont);
      label->setSize(18);
    }
    next->setLabelColor({255, 255, 255, 255}, {255, 255, 255, 255});
    buttons.push_back(next);
  } else {
    buttons.push_back(columnButton("replayButton", "media/dayEnd/replay.png", 56, 56, &endOfDay::nextDay));
  }

  // First pass: the height of the whole stack, to centre it vertically. With five buttons of 50,
  // 50, 56, 56 and 44 and four gaps of 6 that is 280, so on a content height of 320 the first one
  // starts at 20.
  double total = 0;
  for (const auto& b : buttons) total += b->contentHeight();
  total += kColumnGap * static_cast<double>(buttons.size() - 1);
  double y = (sc.contentHeight - total) / 2;
  double widest = 0;
  for (const auto& b : buttons) {
    const double w = b->contentWidth(), h = b->contentHeight();
    b->x = -w / 2;
    b->y = y + h / 2;
    y += h + kColumnGap;
    widest = std::max(widest, w);
    column_->insert(b);
  }
  column_->x = sc.screenOriginX + sc.actualContentWidth + widest + 40;  // the badge sticks out on the left

  // The badge of affordable shop items sits at the shop button's top left.
  commonFunctions::showAffordCount(std::nullopt, db(), shopBtn, -28, -28);
}

void endOfDay::enter(const platform::ValueMap&) {
  if (!board_) return;  // nothing was built
  listenForBack([this] {
    audiohelper::playButtonSound();
    logEvent("Go to MainMenu from EndOfDay using Android Back Button");
    scenes().gotoScene("mainMenu", "fade", 400);
  });
  // The finished day and an earlier shop are dropped once this scene has taken over.
  scenes().purgeScene("game");
  scenes().purgeScene("enhance");

  // The entrance; coming back from the shop finds everything in place already.
  const auto& sc = platform::screen();
  const double W = sc.contentWidth;
  // One move of the entrance: to x (or alpha, when x is not given) after `delay` ms.
  auto move = [this](const platform::DisplayObjectPtr& o, std::optional<double> x,
                     std::optional<double> alpha, uint64_t delay, uint64_t time,
                     platform::Easing easing = platform::easing::linear,
                     std::function<void()> done = nullptr) {
    if (!o) return;
    platform::TweenParams p;
    p.x = x;
    p.alpha = alpha;
    p.delay = delay;
    p.time = time;
    p.transition = easing;
    p.onComplete = std::move(done);
    transitionTo(o, std::move(p));
  };
  const double doorW = sc.actualContentWidth / 2;
  // The pieces follow each other by their delays: doors until 500 ms, the dark layer until 700,
  // the board until 1000, the chef until 1100, the buttons until 1200 and the bubble with its text
  // until 1400.
  move(doorLeft_, W / 2 - doorW / 2, std::nullopt, 0, 500, platform::easing::inOutExpo);
  move(doorRight_, W / 2 + doorW / 2, std::nullopt, 0, 500, platform::easing::inOutExpo);
  move(dark_, std::nullopt, 0.4, 500, 200);
  move(board_, 170, std::nullopt, 700, 300);
  move(chef_, 0.78 * W, std::nullopt, 800, 300);
  // Stays empty after a met day, so no callback is set. After a missed one the tip appears when
  // the button column has arrived.
  std::function<void()> arrived;
  if (!isMissionComplete) {
    arrived = [] { commonFunctions::showToast(kMissedDayTip, true); };
  }
  move(column_, W - 25, std::nullopt, 1000, 200, platform::easing::linear, std::move(arrived));
  move(bubble_, std::nullopt, 1.0, 1200, 200);
  move(bubbleText_, std::nullopt, 1.0, 1200, 200);
}

void endOfDay::exit() {
  removeKeyListeners();
  socialhelper::removePostBox(social_);
  if (config::settings().japan_version) adHelper::hideMediumAds();
  // Stopped before the sound is disposed of. create is the one place that plays it, so a later
  // enter does not need it loaded again.
  platform::Audio::stop(SOUND_CHANNEL);
  platform::Audio::dispose(daySound_);
}

// The handles are shared pointers, so they have to be let go for the display objects to be freed.
// A null board_ and chart_ also turn enter and toggleSpan into no-ops until the next create.
void endOfDay::destroy() {
  socialhelper::removePostBox(social_);
  social_->view.reset();
  board_.reset();
  chart_.reset();
  column_.reset();
  line_.reset();
  toggle_.reset();
  doorLeft_.reset();
  doorRight_.reset();
  chef_.reset();
  bubble_.reset();
  dark_.reset();
  bubbleText_.reset();
}

void endOfDay::nextDay() {
  audiohelper::playButtonSound();
  logEvent("Start Next Day from EndOfDay");
  scenes().gotoScene("game", "fade", 500);
}

void endOfDay::home() {
  audiohelper::playButtonSound();
  logEvent("Go to MainMenu from EndOfDay using button");
  scenes().gotoScene("mainMenu", "fade", 500);
}

void endOfDay::shop() {
  audiohelper::playButtonSound();
  logEvent("Go To Enhance from EndOfDay");
  scenes().gotoScene("enhance", "fromRight", 300);
}

// Fills in the lifetime earning as plain digits, without the separators the board uses. A message
// without "%s" is sent as it stands.
std::string endOfDay::earningMessage() const {
  std::string text = i18n("fbearnmessage");
  if (auto at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, std::to_string(db().getTotalEarning()));
  return text;
}

// The callback captures a weak pointer to the store and nothing of the scene. onPostResult is
// static and hears failures too, because it is called before the error test; the reward is paid
// for a post without error while the store still exists.
socialhelper::PostCallback endOfDay::postReward() const {
  // The store outlives the scene: a post answered after the player moved on still pays.
  std::weak_ptr<dbManager> store = dbManager::shared();
  return [store](const socialhelper::PostResult& r) {
    if (onPostResult) onPostResult(r);
    if (r.isError) return;
    if (auto s = store.lock()) s->setPost(r.platform);
  };
}

void endOfDay::postToFacebook() {
  audiohelper::playButtonSound();
  logEvent("Tap Facebook Like in EndOfDay");
  socialhelper::PostData data{earningMessage(), i18n("brindosa"), config::keys().STORELINK, i18n("fbcaption"),
                              ""};
  socialhelper::postToFb(social_, data, postReward());
}

void endOfDay::postToTwitter() {
  audiohelper::playButtonSound();
  logEvent("Tap Twitter Like in EndOfDay");
  // The conditional covers the whole "or", so the link is left empty on a Kindle as well as on
  // iOS; the account name is added in every case.
  const std::string link = isKindle || vendors::device().ios ? "" : config::keys().STORELINK;
  socialhelper::postToTwitter(social_, earningMessage() + " " + link + " @" + config::keys().TWITTER.ACCOUNT,
                              postReward());
}
