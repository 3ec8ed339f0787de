#pragma once
// 2D physics over Box2D. Positions are in screen (content) units with y pointing down, angles in
// degrees growing clockwise on screen; one fixed scale turns units into metres. A World steps with
// the frame clock while started and not paused; collision events arrive after each step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Tweenable.h"
#include "platform/time/CallbackOwner.h"

namespace platform::physics {

// Content units per metre, fixed for every world.
constexpr double kUnitsPerMetre = 30.0;

enum class BodyType { Static, Dynamic };

struct BodyOptions {
  BodyType type = BodyType::Dynamic;
  double density = 1.0;  // kg per square metre
  double friction = 0.3;
  double bounce = 0.0;
  bool isSensor = false;  // reports contacts, never pushes
  // A circle when radius > 0, else a convex polygon of at most 8 corners (units, about the body's
  // position). Neither given: a 1 x 1 unit box.
  double radius = 0.0;
  std::vector<std::pair<double, double>> shape;
  double angle = 0.0;  // starting rotation, degrees
  // How fast motion dies away by itself, per second (0: never, as in a vacuum).
  double linearDamping = 0.0;
  double angularDamping = 0.0;
};

class World;

class Body : public std::enable_shared_from_this<Body> {
 public:
  ~Body();
  const std::string& name() const { return name_; }
  BodyType type() const { return type_; }
  bool isSensor() const { return sensor_; }
  bool isRemoved() const { return body_ == nullptr; }

  double x() const;
  double y() const;
  double rotation() const;  // degrees
  void setPosition(double x, double y);
  void setRotation(double degrees);
  // Units per second; degrees per second.
  std::pair<double, double> linearVelocity() const;
  void setLinearVelocity(double vx, double vy);
  double angularVelocity() const;
  void setAngularVelocity(double degreesPerSecond);
  double mass() const;  // kg

  // Force in newtons, impulse in newton-seconds, at a point in world units.
  void applyForce(double fx, double fy, double atX, double atY);
  void applyLinearImpulse(double ix, double iy, double atX, double atY);
  void applyTorque(double newtonMetres);
  // Continuous collision detection against other moving bodies.
  void setBullet(bool on);
  bool isBullet() const;
  bool isAwake() const;

  // A display object that follows the body: its x, y and rotation are set after every step.
  void follow(std::weak_ptr<Tweenable> object);

  // Takes the body out of its world, with its joints. Safe inside a collision listener.
  void removeSelf();

 private:
  friend class World;
  Body(World* world, void* body, std::string name, BodyType type, bool sensor);
  void sync();
  World* world_;
  void* body_;  // b2Body*
  std::string name_;
  BodyType type_;
  bool sensor_;
  std::weak_ptr<Tweenable> follower_;
  bool hasFollower_ = false;
};

class Joint {
 public:
  enum class Kind { Pivot, Weld };
  Kind kind() const { return kind_; }
  bool isRemoved() const { return joint_ == nullptr; }
  // Pivot only: limits the rotation of body b relative to body a, in degrees.
  void setRotationLimits(double lowerDegrees, double upperDegrees);
  void setLimitsEnabled(bool on);
  bool limitsEnabled() const;
  // Pivot only: relative angle of body b to body a, in degrees, since the joint was made.
  double jointAngle() const;
  void removeSelf();

 private:
  friend class World;
  Joint(World* world, void* joint, Kind kind) : world_(world), joint_(joint), kind_(kind) {}
  World* world_;
  void* joint_;  // b2Joint*
  Kind kind_;
};

struct Collision {
  std::string phase;  // "began" or "ended"
  std::shared_ptr<Body> object1;
  std::shared_ptr<Body> object2;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Starts stepping with the frame clock (and unpauses). Stepping may also be driven by step().
  void start();
  void pause();
  void resume();
  bool isRunning() const { return started_ && !paused_; }
  // Stops stepping with the frame clock; bodies stay.
  void stop();

  // Metres per second squared, y down (default 0, 9.8).
  void setGravity(double gx, double gy);
  std::pair<double, double> gravity() const;

  std::shared_ptr<Body> addBody(const std::string& name, double x, double y, const BodyOptions& options);
  // A pivot (revolute) joint: a and b turn about the anchor point.
  std::shared_ptr<Joint> newPivotJoint(const std::shared_ptr<Body>& a, const std::shared_ptr<Body>& b,
                                       double anchorX, double anchorY);
  // Holds a and b together at the anchor as one rigid piece.
  std::shared_ptr<Joint> newWeldJoint(const std::shared_ptr<Body>& a, const std::shared_ptr<Body>& b,
                                      double anchorX, double anchorY);

  // Every contact's start ("began") and end ("ended"), delivered after the step that saw it.
  using CollisionListener = std::function<void(const Collision&)>;
  int addCollisionListener(CollisionListener listener);
  void removeCollisionListener(int id);

  // Advances the simulation by ms in fixed 1/60 s steps (the remainder carries over). Does nothing
  // while paused. A collision listener may pause, stop or even destroy the world.
  void step(uint64_t ms);
  size_t bodyCount() const;

 private:
  friend class Body;
  friend class Joint;
  struct Impl;
  void destroyBody(Body& body);
  void destroyJoint(Joint& joint);
  void runStep(uint64_t nowMs);
  std::unique_ptr<Impl> impl_;
  bool started_ = false;
  bool paused_ = false;
  int frameStep_ = 0;
  uint64_t lastFrameMs_ = 0;
  bool haveLastFrame_ = false;
  CallbackOwner callbacks_;  // tells a step whether a collision listener destroyed the world
};

}  // namespace platform::physics
