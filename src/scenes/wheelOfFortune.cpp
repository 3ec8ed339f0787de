/*
 * Runs a prize wheel as a physics simulation: pegs and invisible segment sensors are welded to a
 * turning disc, and a hinged needle touches them as they pass. A tap on the board calls spin(),
 * which pushes the wheel and starts a repeating timer. Meanwhile onCollision() keeps the last
 * segment touched in value and the time of the last counted peg hit. tick() ends the spin once the
 * hits stop or the time limit is passed, and endSpin() then pays the prize and offers the way to
 * the game. The flags spinning and ended allow one spin for each time the view is created.
 */
#include "scenes/wheelOfFortune.h"

#include <algorithm>
#include <cmath>

#include "commonFunctions.h"
#include "config/global.h"
#include "core/i18n.h"
#include "datatables/catalog.h"
#include "dbManager.h"
#include "helpers/buttonhelper.h"
#include "helpers/rewardHelper.h"
#include "overlays/socialMultiplierOverlay.h"
#include "platform/core/Clock.h"
#include "platform/display/Display.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/util/NumberFormat.h"
#include "platform/util/Random.h"
#include "platform/widgets/Button.h"
#include "shopRules.h"

namespace {

platform::SceneRegistrar<wheelOfFortune> registration("wheelOfFortune");

platform::SceneManager& scenes() {
  return platform::sceneManager();
}

constexpr const char* kShareDialog = "overlays.socialMultiplierOverlay";
constexpr double kPi = 3.14159265358979323846;
constexpr int kPegs = 32;
// Longer than kRestMs on purpose of the rest test: a wheel rocking on one peg yields no new
// counted hit before the rest time has run out.
constexpr uint64_t kPegQuietMs = 1500;  // a peg touching again within this counts no hit
constexpr uint64_t kRestMs = 1000;      // no counted hit for this long: the wheel is at rest
constexpr double kWheelDamping = 0.3;

// True for a non-empty string of digits only, so "250" is cash while "try" and "item" are not.
// givePrize() relies on this before it converts the text to a number.
bool isCash(const std::string& v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), ::isdigit);
}

struct Layout {
  double diameter, centreX, pegRadius, pivotX, scale, boardX;
};

// On a 480-wide screen the wheel's centre stands 370 (tablets 250) right of the needle's pivot,
// which puts the needle's tip just inside the pegs' circle. The wheel keeps that distance on wider
// screens too: placed by the screen's width alone, it would move away faster than the needle and
// the needle would touch no peg and no segment there.
Layout layout() {
  const auto& sc = platform::screen();
  const double W = sc.contentWidth;
  if (isHD) return {435, W / 2 - 90 + 250, 5, W / 2 - 90, 0.728, 90};
  return {659, W / 2 - 40 + 370, 7, W / 2 - 40, 1, 130};
}

// Which body of a contact is the needle's partner, if the needle takes part.
std::shared_ptr<platform::physics::Body> partnerOf(const platform::physics::Collision& c,
                                                   const std::shared_ptr<platform::physics::Body>& needle) {
  if (c.object1 == needle) return c.object2;
  if (c.object2 == needle) return c.object1;
  return nullptr;
}

}  // namespace

// Entry k - 1 belongs to the sensors named "segment<k>", which follow one another clockwise on
// screen from the wheel's right-hand side. The order has to match the wheel's picture, or the
// prize paid differs from the one shown.
const std::vector<std::string>& wheelOfFortune::segments() {
  static const std::vector<std::string> s = {"try",  "100", "1000",       "500", "item", "100", "250", "100",
                                             "1000", "try", "ingredient", "500", "100",  "250", "100", "250"};
  return s;
}

wheelOfFortune::wheelOfFortune() = default;

wheelOfFortune::~wheelOfFortune() = default;

dbManager& wheelOfFortune::store() const {
  return *dbManager::shared();
}

void wheelOfFortune::create(const platform::ValueMap&) {
  // value stays empty until the needle touches a segment, which givePrize() takes as no prize.
  value.reset();
  bonus = 1;
  spinning = ended = false;
  pushStrength = 0;
  lastHit_ = spinStart_ = 0;
  hitSound_ = platform::Audio::loadSound("media/audio/wheel-hit.mp3");
  winSound_ = platform::Audio::loadSound("media/audio/wheel-win.mp3");

  const auto& sc = platform::screen();
  const double H = sc.contentHeight, cy = H / 2;
  const Layout L = layout();
  scale_ = L.scale;
  const auto& v = view();
  auto bg = platform::display::newImage(v, "media/wheel/bg.png", sc.contentWidth / 2, cy,
                                        sc.actualContentWidth, sc.actualContentHeight);
  bg->name = "wheelBackground";

  world_ = std::make_unique<platform::physics::World>();
  world_->setGravity(10, 0);  // a pull to the right: it holds the needle against the wheel
  world_->start();
  using platform::physics::BodyOptions;
  using platform::physics::BodyType;

  BodyOptions anchorOpt;
  anchorOpt.type = BodyType::Static;
  auto anchor = world_->addBody("anchor", L.centreX, cy, anchorOpt);
  BodyOptions wheelOpt;
  // Smaller than the rim the pegs stand on (0.4 against 0.465 of the diameter), so that the pegs
  // stick out beyond the solid disc and the needle can reach between them.
  wheelOpt.radius = 0.4 * L.diameter;
  // The pegs alone brake the wheel too little for it ever to stop in this engine: the bearing's
  // drag brings it to rest within seconds.
  wheelOpt.angularDamping = kWheelDamping;
  wheelBody_ = world_->addBody("wheel", L.centreX, cy, wheelOpt);
  world_->newPivotJoint(anchor, wheelBody_, L.centreX, cy);

  // The face reaches out to the pegs, so that they stand on its rim.
  const double rim = 0.465 * L.diameter;
  auto face = platform::display::newImage(v, "media/wheel/wheel.png", L.centreX, cy,
                                          2 * (rim + L.pegRadius + 4), 2 * (rim + L.pegRadius + 4));
  face->name = "wheel";
  wheelBody_->follow(face);

  // One slot more than there are pegs, so that the peg's number is the index; slot 0 stays unused.
  // A time of 0 means the peg has not been hit yet.
  pegHitAt_.assign(kPegs + 1, 0);
  for (int i = 1; i <= kPegs; ++i) {
    // 32 pegs at 11.25 degrees make the full circle, the last one standing at 360 degrees. Since y
    // grows downward, growing angles run clockwise on screen.
    const double a = (11.25 * i) * kPi / 180;
    const double x = L.centreX + rim * std::cos(a), y = cy + rim * std::sin(a);
    BodyOptions o;
    o.radius = L.pegRadius;
    o.density = 0.3;
    auto peg = world_->addBody("block" + std::to_string(i), x, y, o);
    world_->newWeldJoint(wheelBody_, peg, x, y);
    auto pic = platform::display::newImage(v, "media/wheel/peg.png", x, y, 2 * L.pegRadius, 2 * L.pegRadius);
    pic->name = "peg";
    peg->follow(pic);
  }
  for (int i = 1; i <= kPegs; ++i) {
    // The sensors sit halfway between pegs, and two neighbours share a segment: i = 1 and 2, at
    // 5.625 and 16.875 degrees, both become "segment1", and i = 31 and 32 become "segment16". They
    // report contacts without pushing the needle, and their tiny density adds little to the
    // wheel's mass.
    const double a = (11.25 * i - 5.625) * kPi / 180;
    const double x = L.centreX + rim * std::cos(a), y = cy + rim * std::sin(a);
    BodyOptions o;
    // Neighbouring centres are about 60 apart on a phone, so circles 46 wide leave a gap and do
    // not overlap. A larger radius could let the needle touch two segments at once.
    o.radius = 23 * L.scale;
    o.isSensor = true;
    o.density = 0.01;
    auto sensor = world_->addBody("segment" + std::to_string((i + 1) / 2), x, y, o);
    world_->newWeldJoint(wheelBody_, sensor, x, y);
  }

  BodyOptions pivotOpt;
  pivotOpt.type = BodyType::Static;
  auto pivot = world_->addBody("needlePivot", L.pivotX, cy, pivotOpt);
  BodyOptions needleOpt;
  needleOpt.density = 3.5;
  const double s = L.scale;
  needleOpt.shape = {{-35 * s, -20 * s}, {35 * s, 0}, {-35 * s, 20 * s}};
  needleBody_ = world_->addBody("needle", L.pivotX + 35 * s, cy, needleOpt);
  // Continuous collision checks keep a fast peg from jumping past the needle between two
  // simulation steps.
  needleBody_->setBullet(true);
  auto joint = world_->newPivotJoint(pivot, needleBody_, L.pivotX, cy);
  // The hinge lets a peg push the needle aside by up to 30 degrees, after which the sideways
  // gravity swings it back towards the wheel.
  joint->setRotationLimits(-30, 30);
  joint->setLimitsEnabled(true);
  auto needle =
      platform::display::newImage(v, "media/wheel/needle.png", L.pivotX + 35 * s, cy, 70 * s, 40 * s);
  needle->name = "needle";
  needleBody_->follow(needle);

  world_->addCollisionListener(guarded([this](const platform::physics::Collision& c) { onCollision(c); }));

  board_ = platform::display::newGroup(v);
  board_->name = "resultBoard";
  board_->x = L.boardX;
  board_->y = cy;
  platform::display::newImage(board_, "media/wheel/board.png", 0, 0, 160 * s, 110 * s);
  spinText_ = platform::display::newText(board_, i18n("spin") + "!", 0, 0, hoboFont, 24 * s);
  spinText_->name = "spinText";
  spinText_->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  board_->addTapListener([this](platform::TapEvent&) {
    spin();
    return true;
  });
}

void wheelOfFortune::enter(const platform::ValueMap&) {
  removeKeyListeners();
  // The back key does nothing while the wheel is shown.
  addKeyListener([](const platform::KeyEvent& e) { return e.keyName == "back"; });
  // exit() disposes of both sounds, so a view that is shown again has to load them here; on the
  // first entry create() has already done it.
  if (!hitSound_) hitSound_ = platform::Audio::loadSound("media/audio/wheel-hit.mp3");
  if (!winSound_) winSound_ = platform::Audio::loadSound("media/audio/wheel-win.mp3");
  const long long day = store().getDay();
  // On these three days the dialog comes up before the spin. Once the wheel turns or has paid out
  // it is not offered again, since the bonus is applied when the prize is given.
  if (!spinning && !ended && (day == 6 || day == 16 || day == 26)) {
    platform::OverlayOptions o;
    o.effect = "zoomOutIn";
    o.time = 300;
    o.isModal = true;
    scenes().showOverlay(kShareDialog, std::move(o));
  }
}

// Picks up the multiplier the dialog left in the shared scene state and clears it, so that it
// cannot count for a later wheel. If the dialog left none, bonus keeps its value, 1 after
// create().
void wheelOfFortune::overlayEnded(const std::string& overlayName) {
  if (overlayName != kShareDialog) return;
  auto& state = scenes().state();
  if (state.has(socialMultiplierOverlay::kBonusMultiplier)) {
    bonus = state.number(socialMultiplierOverlay::kBonusMultiplier, 1);
    state.clear(socialMultiplierOverlay::kBonusMultiplier);
  }
}

// Further taps do nothing while the wheel turns or after it has paid, and neither does a tap once
// destroy() has released the wheel.
void wheelOfFortune::spin() {
  if (spinning || ended || !wheelBody_) return;
  spinning = true;
  // The push is random within a range scaled to the wheel: 6000 to 12000 on phones, 4368 to 8736
  // on tablets at scale 0.728.
  pushStrength = static_cast<int>(platform::Random::integer(
      static_cast<int64_t>(std::lround(6000 * scale_)), static_cast<int64_t>(std::lround(12000 * scale_))));
  // Upward, 100 to the left of the centre: the wheel turns clockwise on screen.
  wheelBody_->applyLinearImpulse(0, -pushStrength, wheelBody_->x() - 100, wheelBody_->y());
  // The rest time is counted from the push. With lastHit_ left at an old value, the first tick
  // could take the wheel for resting and end the spin at once.
  lastHit_ = spinStart_ = platform::Clock::now();
  // A count of 0 repeats the timer without end; endSpin() or destroy() cancels it.
  timer_ = performWithDelay(
      500, [this] { tick(); }, 0);
  if (spinText_) spinText_->setText(i18n("goodluck"));
}

// Handles only the start of a contact that involves the needle. The number is read from the body's
// name: "segment12" gives 12 and sets value to entry 11, "500", while "block7" gives peg 7.
// Renaming the bodies in create() therefore means changing the prefixes and offsets here. Each new
// segment overwrites the one before, so the last one touched decides the prize.
void wheelOfFortune::onCollision(const platform::physics::Collision& c) {
  if (c.phase != "began" || ended) return;
  auto other = partnerOf(c, needleBody_);
  if (!other) return;
  const std::string& name = other->name();
  if (other->isSensor()) {
    if (name.rfind("segment", 0) == 0) {
      const int k = std::atoi(name.c_str() + 7);
      if (k >= 1 && k <= 16) value = segments()[static_cast<size_t>(k - 1)];
    }
    return;
  }
  if (name.rfind("block", 0) != 0) return;
  const int i = std::atoi(name.c_str() + 5);
  if (i < 1 || i > kPegs) return;
  const uint64_t now = platform::Clock::now();
  auto& last = pegHitAt_[static_cast<size_t>(i)];
  // A repeated touch leaves lastHit_ alone as well as staying silent, so it does not put off the
  // end of the spin.
  if (last != 0 && now - last < kPegQuietMs) return;
  platform::PlayOptions o;
  o.channel = SOUND_CHANNEL;
  platform::Audio::play(hitSound_, o);
  last = now;
  lastHit_ = now;
}

void wheelOfFortune::tick() {
  if (!spinning || ended) return;
  const uint64_t now = platform::Clock::now();
  // A needle that never settles (a wheel rocking on one peg) ends the spin all the same.
  if (now - lastHit_ > kRestMs || now - spinStart_ > kMaxSpinMs) endSpin();
}

// ended is set first: it stops later ticks and contacts, so the prize is given once and value can
// no longer change. The prize is paid here, not when the continue button is pressed. The "good
// luck" text goes before givePrize() writes on the same board.
void wheelOfFortune::endSpin() {
  if (ended) return;
  ended = true;
  spinning = false;
  platform::PlayOptions o;
  o.channel = SOUND_CHANNEL;
  platform::Audio::play(winSound_, o);
  if (world_) world_->pause();
  timer_.cancel();
  if (spinText_) spinText_->removeSelf();
  spinText_.reset();
  givePrize(value);

  const auto& sc = platform::screen();
  buttonhelper::Plate b{.id = "continueButton",
                        .picture = "media/dayEnd/btn_continue.png",
                        .width = 140 * scale_,
                        .height = 44 * scale_,
                        .label = i18n("continuecap"),
                        .fontSize = 18 * scale_};
  buttonhelper::plateButton(
      b, board_ ? board_->x : 130, sc.contentHeight * 0.75, [] { scenes().gotoScene("game", "fade", 300); },
      view());
}

// Writes the result on the board. An empty title or picture is left out, and without a picture the
// caption moves to the middle.
void wheelOfFortune::showPrize(const std::string& title, const std::string& picture, double w, double h,
                               const std::string& caption) {
  if (!board_) return;
  const double s = scale_;
  if (!title.empty()) {
    auto t = platform::display::newText(board_, title, 0, -40 * s, hoboFont, 18 * s);
    t->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
    t->name = "prizeTitle";
  }
  if (!picture.empty()) {
    // Shrinks a picture whose longer side exceeds 80 and never enlarges one: 110 x 110 becomes 80
    // x 80, while the 76 x 50 coin keeps its size. The board's scale is applied afterwards.
    const double longer = std::max(w, h), f = (longer > 80 ? 80 / longer : 1) * s;
    auto p = platform::display::newImage(board_, picture, 0, 0, w * f, h * f);
    p->name = "prizePicture";
  }
  auto c = platform::display::newText(board_, caption, 0, picture.empty() ? 0 : 40 * s, hoboFont, 15 * s);
  c->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  c->name = "prizeCaption";
}

void wheelOfFortune::givePrize(const std::optional<std::string>& prize) {
  dbManager& db = store();
  // No segment touched: no prize and no bonus.
  if (!prize) return;
  const std::string& v = *prize;
  // This basis also holds for "try" and for a reward with nothing left to unlock, so a multiplier
  // of 3 still adds 8000 * 2 = 16000 there.
  long long basis = 8000;  // the bonus's basis for the prizes that are not cash
  if (isCash(v)) {
    const long long amount = std::stoll(v);
    basis = amount;
    db.addCash(amount);
    showPrize(i18n("youget"), "media/store/coin1.png", 76, 50,
              "€" + platform::numbers::withSeparators(static_cast<int64_t>(amount)));
  } else if (v == "item") {
    if (auto item = rewardHelper::getCheapItem(db)) {
      // The purchase is stored and the catalogue row in memory is marked too, so the two agree
      // without reloading the table.
      db.addItem(item->itemId, item->type, false);
      item->unlocked = true;
      showPrize(i18n("youget"), item->img, item->width, item->height, i18n(item->name));
    } else {
      showPrize("", "", 0, 0, "You already unlocked all item");
    }
  } else if (v == "ingredient") {
    if (auto t = rewardHelper::getCheapIngredient(db)) {
      db.addItem(t->itemId, "ingredient", false);
      t->unlocked = true;
      const CatalogTable* table = datatables::byType("ingredient");
      // Takes the row's own size if it is positive, then the table's, and 110 if there is no
      // table.
      const double w = t->width > 0 ? t->width : table ? table->width : 110;
      const double h = t->height > 0 ? t->height : table ? table->height : 110;
      showPrize(i18n("youget"), "media/game/ingredients/fillets/" + t->imgName + ".png", w, h, i18n(t->name));
      // Runs last, when the new topping is already stored and marked, because it may be the one a
      // pizza was waiting for.
      shopRules::unlockPizzas(db);
    } else {
      showPrize("", "", 0, 0, "You already unlocked all ingredient");
    }
  } else {
    showPrize("", "", 0, 0, i18n("tryagain"));
  }
  if (bonus > 1) showBonus(basis);
}

// The prize itself has been paid once already, so only the remaining multiples are added. With a
// cash prize of 500 and a bonus of 3, times is 2 and 1000 is added, 1500 in all. The bonus is
// rounded to a whole number first.
void wheelOfFortune::showBonus(long long basis) {
  const long long times = static_cast<long long>(std::llround(bonus)) - 1;
  const long long extra = basis * times;
  store().addCash(extra);
  const double s = scale_;
  auto g = platform::display::newGroup(view());
  g->name = "bonusBoard";
  // Both boards are 160 wide before scaling, so an offset of 170 leaves a gap of 10 between them.
  g->x = (board_ ? board_->x : 130) + 170 * s;
  g->y = platform::screen().contentHeight / 2;
  platform::display::newImage(g, "media/wheel/board.png", 0, 0, 160 * s, 110 * s);
  auto t = platform::display::newText(g, i18n("bonus"), 0, -32 * s, hoboFont, 18 * s);
  t->setTextColor(255, 153, 0);
  t->name = "bonusTitle";
  auto sum = platform::display::newText(g, "€" + std::to_string(basis) + " x " + std::to_string(times), 0, 0,
                                        hoboFont, 16 * s);
  sum->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  sum->name = "bonusSum";
  auto e = platform::display::newText(g, "€" + std::to_string(extra), 0, 30 * s, hoboFont, 18 * s);
  e->setTextColor(COLOR_DARK_CHOCO[0], COLOR_DARK_CHOCO[1], COLOR_DARK_CHOCO[2]);
  e->name = "bonusExtra";
}

void wheelOfFortune::exit() {
  removeKeyListeners();
  // Playback on the channel is stopped before its sounds are disposed of. Emptying the handles
  // afterwards is what tells enter() to load them again.
  platform::Audio::stop(SOUND_CHANNEL);
  platform::Audio::dispose(hitSound_);
  platform::Audio::dispose(winSound_);
  hitSound_ = winSound_ = {};
}

void wheelOfFortune::destroy() {
  // The timer goes first, so that no tick runs on a view being taken apart. The bodies are let go
  // before the world they belong to.
  timer_.cancel();
  wheelBody_.reset();
  needleBody_.reset();
  world_.reset();
  board_.reset();
  spinText_.reset();
}
