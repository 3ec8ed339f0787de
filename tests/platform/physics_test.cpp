#include "platform/services/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Frame.h"

using namespace platform;
using namespace platform::physics;

namespace {
BodyOptions ball(double radius, double density = 1.0) {
  BodyOptions o;
  o.radius = radius;
  o.density = density;
  return o;
}
BodyOptions box(double w, double h, BodyType type = BodyType::Dynamic) {
  BodyOptions o;
  o.type = type;
  o.shape = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  return o;
}

struct Follower : Tweenable {
  double x = 0, y = 0, rotation = 0;
  double getTweenProp(TweenProp p) const override {
    return p == TweenProp::X ? x : p == TweenProp::Y ? y : rotation;
  }
  void setTweenProp(TweenProp p, double v) override {
    if (p == TweenProp::X) x = v;
    if (p == TweenProp::Y) y = v;
    if (p == TweenProp::Rotation) rotation = v;
  }
  bool isRemoved() const override { return false; }
};
}  // namespace

TEST(Physics, BodyFallsUnderGravityWithTheFrameClockAndStopsWhilePaused) {
  Clock::useVirtual(0);
  World world;
  auto body = world.addBody("ball", 100, 50, ball(10));
  auto sprite = std::make_shared<Follower>();
  body->follow(sprite);
  world.start();
  for (int i = 0; i <= 60; ++i) {  // one second of frames
    Frame::run(Clock::now());
    Clock::advance(1000 / 60 + (i % 3 == 0));
  }
  // Free fall: 0.5 * 9.8 m/s^2 * 1 s^2 = 4.9 m = 147 units at 30 units per metre.
  double fallen = body->y() - 50;
  EXPECT_NEAR(fallen, 147, 10);
  EXPECT_NEAR(body->x(), 100, 1e-3);
  EXPECT_DOUBLE_EQ(sprite->y, body->y());  // the display object follows

  world.pause();
  double pausedAt = body->y();
  for (int i = 0; i < 30; ++i) {
    Clock::advance(16);
    Frame::run(Clock::now());
  }
  world.step(500);
  EXPECT_DOUBLE_EQ(body->y(), pausedAt);
  world.resume();
  world.step(100);
  EXPECT_GT(body->y(), pausedAt);
  world.stop();
}

TEST(Physics, GravityPointsWhereItIsSet) {
  World world;
  world.setGravity(10, 0);  // a pull to the right
  auto body = world.addBody("b", 0, 0, ball(5));
  world.step(1000);
  EXPECT_NEAR(body->x(), 0.5 * 10 * 30, 10);
  EXPECT_NEAR(body->y(), 0, 1e-3);
}

TEST(Physics, SensorReportsContactNamingBothBodiesAndPushesNothing) {
  World world;
  BodyOptions sensor = box(200, 20, BodyType::Static);
  sensor.isSensor = true;
  auto gate = world.addBody("gate", 100, 150, sensor);
  auto floor = world.addBody("floor", 100, 400, box(400, 20, BodyType::Static));
  auto falling = world.addBody("ball", 100, 50, ball(10));

  std::vector<std::string> seen;
  world.addCollisionListener([&](const Collision& c) {
    seen.push_back(c.phase + ":" + c.object1->name() + "+" + c.object2->name());
  });
  world.step(3000);

  auto has = [&](const std::string& phase, const std::string& a, const std::string& b) {
    for (const auto& s : seen)
      if (s == phase + ":" + a + "+" + b || s == phase + ":" + b + "+" + a) return true;
    return false;
  };
  EXPECT_TRUE(has("began", "gate", "ball"));
  EXPECT_TRUE(has("ended", "gate", "ball"));
  EXPECT_TRUE(has("began", "floor", "ball"));
  // It fell through the sensor and came to rest on the floor (top at 390, radius 10).
  EXPECT_NEAR(falling->y(), 380, 2);
}

TEST(Physics, RemovingABodyInsideAListenerIsSafe) {
  World world;
  auto floor = world.addBody("floor", 0, 100, box(400, 20, BodyType::Static));
  auto falling = world.addBody("ball", 0, 0, ball(10));
  int began = 0;
  world.addCollisionListener([&](const Collision& c) {
    if (c.phase != "began") return;
    ++began;
    (c.object1->name() == "ball" ? c.object1 : c.object2)->removeSelf();
  });
  world.step(2000);
  EXPECT_EQ(began, 1);
  EXPECT_TRUE(falling->isRemoved());
  EXPECT_EQ(world.bodyCount(), 1u);
  falling->applyForce(1, 1, 0, 0);  // a removed body ignores calls

  // A listener may also end the whole world (a scene going away on a contact).
  auto owned = std::make_unique<World>();
  owned->addBody("floor", 0, 100, box(400, 20, BodyType::Static));
  auto ball2 = owned->addBody("ball", 0, 0, ball(10));
  World* raw = owned.get();
  owned->addCollisionListener([&](const Collision&) { owned.reset(); });
  raw->step(2000);
  EXPECT_FALSE(owned);
  EXPECT_TRUE(ball2->isRemoved());
}

// A bar hinged at its left end swings down under gravity; with limits it stops at +30 degrees
// (clockwise on screen), without them it swings on past.
TEST(Physics, PivotWithLimitsStopsTheBodyAtItsLimit) {
  struct Case {
    bool limited;
    double lowest, highest;
  } cases[] = {{true, 28.5, 31.5}, {false, 60, 1000}};
  for (const auto& c : cases) {
    World world;
    auto anchor = world.addBody("anchor", 100, 100, box(4, 4, BodyType::Static));
    auto bar = world.addBody("bar", 140, 100, box(80, 6));
    auto pivot = world.newPivotJoint(anchor, bar, 100, 100);
    ASSERT_TRUE(pivot);
    if (c.limited) pivot->setRotationLimits(-30, 30);
    EXPECT_EQ(pivot->limitsEnabled(), c.limited);
    double maxAngle = 0;
    for (int i = 0; i < 120; ++i) {
      world.step(1000 / 60 + 1);
      maxAngle = std::max(maxAngle, bar->rotation());
    }
    EXPECT_GE(maxAngle, c.lowest) << "limited=" << c.limited;
    EXPECT_LE(maxAngle, c.highest) << "limited=" << c.limited;
    if (c.limited) {
      EXPECT_NEAR(bar->rotation(), 30, 1.5);
      EXPECT_NEAR(pivot->jointAngle(), 30, 1.5);
      // The hinge holds: the bar's left end stays at the anchor.
      double rad = bar->rotation() * 3.14159265358979 / 180;
      EXPECT_NEAR(bar->x() - 40 * std::cos(rad), 100, 1);
      EXPECT_NEAR(bar->y() - 40 * std::sin(rad), 100, 1);
    }
  }
}

TEST(Physics, WeldedPegTurnsWithAWheelPushedOffCentre) {
  World world;
  world.setGravity(0, 0);
  auto anchor = world.addBody("anchor", 200, 200, box(4, 4, BodyType::Static));
  auto wheel = world.addBody("wheel", 200, 200, ball(100));
  world.newPivotJoint(anchor, wheel, 200, 200);
  BodyOptions pegOptions = ball(5, 0.3);
  auto peg = world.addBody("peg", 300, 200, pegOptions);
  auto weld = world.newWeldJoint(wheel, peg, 300, 200);
  ASSERT_TRUE(weld);

  // An upward push left of the centre turns the wheel clockwise on screen.
  wheel->applyLinearImpulse(0, -50, 100, 200);
  world.step(500);
  EXPECT_GT(wheel->angularVelocity(), 0);
  EXPECT_NEAR(wheel->x(), 200, 0.5);  // held by the pivot
  double dx = peg->x() - 200, dy = peg->y() - 200;
  EXPECT_NEAR(std::hypot(dx, dy), 100, 1.5);
  double pegAngle = std::atan2(dy, dx) * 180 / 3.14159265358979;
  EXPECT_NEAR(pegAngle, std::fmod(wheel->rotation(), 360.0), 2);
  EXPECT_GT(pegAngle, 1);

  anchor->removeSelf();  // takes the pivot with it
  EXPECT_FALSE(weld->isRemoved());
  wheel->removeSelf();
  EXPECT_TRUE(weld->isRemoved());
}

TEST(Physics, AngularDampingBringsASpinningWheelToRestAndNoneKeepsItTurning) {
  World world;
  world.setGravity(0, 0);
  BodyOptions damped = ball(100);
  damped.angularDamping = 0.5;
  auto free = world.addBody("free", 100, 100, ball(100));
  auto braked = world.addBody("braked", 400, 100, damped);
  free->setAngularVelocity(180);
  braked->setAngularVelocity(180);
  world.step(10000);
  EXPECT_NEAR(free->angularVelocity(), 180, 0.5);
  EXPECT_LT(braked->angularVelocity(), 180 * std::exp(-0.5 * 10) * 1.2);
}

// A fast small body meets a thin moving plate: without continuous collision detection it
// tunnels through in one step; as a bullet it is stopped.
TEST(Physics, BulletDoesNotTunnelThroughAThinMovingBody) {
  for (bool bullet : {false, true}) {
    World world;
    world.setGravity(0, 0);
    auto plate = world.addBody("plate", 300, 100, box(2, 200));
    plate->setLinearVelocity(0, 0.01);
    auto shot = world.addBody("shot", 0, 100, ball(2));
    shot->setBullet(bullet);
    EXPECT_EQ(shot->isBullet(), bullet);
    shot->setLinearVelocity(3000, 0);
    world.step(500);
    // The plate may be pushed along; what matters is which side of it the shot ends on.
    if (bullet)
      EXPECT_LT(shot->x(), plate->x()) << "the bullet went through";
    else
      EXPECT_GT(shot->x(), plate->x()) << "a plain body is expected to tunnel at this speed";
  }
}

TEST(Physics, BadPolygonFallsBackToABoxAndBodiesOutliveTheirWorld) {
  std::shared_ptr<Body> keep;
  {
    World world;
    BodyOptions flat;
    flat.shape = {{0, 0}, {10, 0}, {20, 0}};  // collinear
    keep = world.addBody("flat", 0, 0, flat);
    EXPECT_GT(keep->mass(), 0);
  }
  EXPECT_TRUE(keep->isRemoved());
  keep->setPosition(1, 1);
  keep->removeSelf();
}
