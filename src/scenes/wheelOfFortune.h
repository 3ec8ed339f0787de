#pragma once
// The scene "wheelOfFortune": a prize wheel on the 2D physics engine. One push sets the wheel
// turning; pegs on its rim knock a needle, and the segment the needle last touched when the wheel
// has come to rest gives cash, an item, a topping or nothing. On days 6, 16 and 26 the share dialog
// ("overlays.socialMultiplierOverlay") comes first and may raise a bonus multiplier. One spin per
// visit; the continue button leads to "game". No screen of the game enters it.
//
// Display names: "wheelBackground", "wheel", "peg", "needle", "resultBoard" (the spin button) with
// "spinText"; after the spin "prizeTitle", "prizePicture", "prizeCaption", the bonus board
// "bonusBoard" with "bonusTitle", "bonusSum", "bonusExtra", and "continueButton".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/display/Group.h"
#include "platform/display/Text.h"
#include "platform/scene/Scene.h"
#include "platform/services/physics/Physics.h"
#include "platform/time/Timer.h"

class dbManager;

class wheelOfFortune : public platform::Scene {
 public:
  // The 16 segments in wheel order: a cash amount, "item", "ingredient" or "try".
  static const std::vector<std::string>& segments();
  // A spin that keeps the needle busy this long after the push ends all the same.
  static constexpr uint64_t kMaxSpinMs = 30000;

  wheelOfFortune();
  ~wheelOfFortune() override;

  void create(const platform::ValueMap& params) override;
  void enter(const platform::ValueMap& params) override;
  void exit() override;
  void destroy() override;
  void overlayEnded(const std::string& overlayName) override;

  // The push (a tap on the result board; only the first counts). The strength is drawn from
  // 6000 to 12000 (times the layout's scale).
  void spin();
  // Gives the prize of a segment value (nothing for none), then the bonus; what the spin's end does.
  void givePrize(const std::optional<std::string>& value);

  // The needle's value: the last segment sensor it touched.
  std::optional<std::string> value;
  double bonus = 1;  // from the share dialog
  bool spinning = false, ended = false;
  int pushStrength = 0;
  platform::physics::World* world() const { return world_.get(); }
  const std::shared_ptr<platform::physics::Body>& wheelBody() const { return wheelBody_; }

 private:
  dbManager& store() const;
  void onCollision(const platform::physics::Collision& c);
  void tick();
  void endSpin();
  void showPrize(const std::string& title, const std::string& picture, double w, double h,
                 const std::string& caption);
  void showBonus(long long basis);

  std::unique_ptr<platform::physics::World> world_;
  std::shared_ptr<platform::physics::Body> wheelBody_, needleBody_;
  std::vector<uint64_t> pegHitAt_;  // per peg: when it last counted (0: never)
  uint64_t lastHit_ = 0, spinStart_ = 0;
  platform::Timer timer_;
  platform::GroupPtr board_;
  platform::TextPtr spinText_;
  platform::Sound hitSound_, winSound_;
  double scale_ = 1;
};
