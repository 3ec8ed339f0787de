/*
 * Runs a Box2D world in fixed 60 Hz steps and hands out Body and Joint handles whose raw pointers
 * go null once the Box2D object is gone. Frame time enters through runStep(), which turns clock
 * readings into gaps for step(); step() simulates, moves followers, then delivers the contacts
 * that Impl queued while Box2D was busy. Impl's two maps link raw pointers to handles and keep
 * those handles alive until destruction. Removal runs the other way: removeSelf() on a handle
 * calls into World, which destroys the Box2D object before it erases the map entry.
 */
#include "platform/services/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Frame.h"
#include "platform/core/Log.h"

namespace platform::physics {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStepMs = 1000.0 / 60.0;
// A frame gap longer than this (a stall, a debugger) is not caught up on.
constexpr uint64_t kMaxFrameGapMs = 250;

// Positions and linear speeds cross into Box2D here at 30 units to the metre: 60 units become 2 m,
// and the default gravity of 9.8 m/s² shows on screen as 294 units/s².
float toMetres(double units) {
  return static_cast<float>(units / kUnitsPerMetre);
}
double toUnits(float metres) {
  return static_cast<double>(metres) * kUnitsPerMetre;
}
float toRadians(double degrees) {
  return static_cast<float>(degrees * kPi / 180.0);
}
double toDegrees(float radians) {
  return static_cast<double>(radians) * 180.0 / kPi;
}

// The handles store Box2D pointers as void*, which keeps Box2D out of the header; the cast holds
// because World puts nothing but a b2Body* in body_.
b2Body* asBody(void* p) {
  return static_cast<b2Body*>(p);
}
b2Joint* asJoint(void* p) {
  return static_cast<b2Joint*>(p);
}

// Twice the signed area of the convex hull would be the exact test; a polygon whose corners are
// all but collinear is enough to trip Box2D, so check the shoelace area of the given order.
bool usablePolygon(const std::vector<std::pair<double, double>>& pts) {
  if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  double area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    // The modulo joins the last corner back to the first, closing the outline.
    const auto& b = pts[(i + 1) % pts.size()];
    area += a.first * b.second - b.first * a.second;
  }
  // fabs accepts either winding. Corners (0,0), (10,0), (20,0.001) sum to 0.01, an area of 0.005
  // square units, and are refused; a unit square gives 1 and passes.
  return std::fabs(area) / 2.0 > 0.01;
}

}  // namespace

// Box2D keeps this object's address as both of its listeners, so an Impl must stay where it was
// built; World holds it by unique_ptr.
struct World::Impl : b2ContactListener, b2DestructionListener {
  explicit Impl(World* owner) : world(b2Vec2(0.0f, 9.8f)), owner(owner) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
  }

  void BeginContact(b2Contact* contact) override { queue("began", contact); }
  void EndContact(b2Contact* contact) override { queue("ended", contact); }

  // Box2D calls this in the middle of Step() or DestroyBody(), when a callback must not change the
  // world, so it only records. The shared pointers keep both bodies readable until delivery, even
  // if one is removed meanwhile.
  void queue(const char* phase, b2Contact* contact) {
    auto a = lookup(contact->GetFixtureA()->GetBody());
    auto b = lookup(contact->GetFixtureB()->GetBody());
    if (a && b) pending.push_back(Collision{phase, a, b});
  }

  std::shared_ptr<Body> lookup(b2Body* body) {
    auto it = bodies.find(body);
    return it == bodies.end() ? nullptr : it->second;
  }

  // Called when Box2D frees a joint because one of its bodies goes. Clearing the handle makes
  // later calls on it do nothing. An explicit destroyJoint() does not come through here, so it
  // does its own clean-up.
  void SayGoodbye(b2Joint* joint) override {
    auto it = joints.find(joint);
    if (it != joints.end()) {
      it->second->joint_ = nullptr;
      joints.erase(it);
    }
  }
  // Nothing outside Box2D refers to a fixture, so there is no handle to clear.
  void SayGoodbye(b2Fixture*) override {}

  b2World world;
  World* owner;
  // Owning references: a body stays in the simulation when the caller drops its handle, until
  // removeSelf() or the end of the world.
  std::map<b2Body*, std::shared_ptr<Body>> bodies;
  std::map<b2Joint*, std::shared_ptr<Joint>> joints;
  std::vector<Collision> pending;
  std::vector<std::pair<int, CollisionListener>> listeners;
  int nextListener = 1;
  // Time received by step() but not yet simulated.
  double carryMs = 0;
};

// ---- Body ----

Body::Body(World* world, void* body, std::string name, BodyType type, bool sensor)
    : world_(world), body_(body), name_(std::move(name)), type_(type), sensor_(sensor) {}

Body::~Body() = default;

double Body::x() const {
  return body_ ? toUnits(asBody(body_)->GetPosition().x) : 0.0;
}
double Body::y() const {
  return body_ ? toUnits(asBody(body_)->GetPosition().y) : 0.0;
}
double Body::rotation() const {
  return body_ ? toDegrees(asBody(body_)->GetAngle()) : 0.0;
}

void Body::setPosition(double x, double y) {
  if (!body_) return;
  asBody(body_)->SetTransform(b2Vec2(toMetres(x), toMetres(y)), asBody(body_)->GetAngle());
  // SetTransform() does not wake a sleeping body, which would then hang in its new place.
  asBody(body_)->SetAwake(true);
}

void Body::setRotation(double degrees) {
  if (!body_) return;
  asBody(body_)->SetTransform(asBody(body_)->GetPosition(), toRadians(degrees));
  asBody(body_)->SetAwake(true);
}

std::pair<double, double> Body::linearVelocity() const {
  if (!body_) return {0.0, 0.0};
  b2Vec2 v = asBody(body_)->GetLinearVelocity();
  return {toUnits(v.x), toUnits(v.y)};
}

void Body::setLinearVelocity(double vx, double vy) {
  if (body_) asBody(body_)->SetLinearVelocity(b2Vec2(toMetres(vx), toMetres(vy)));
}

double Body::angularVelocity() const {
  return body_ ? toDegrees(asBody(body_)->GetAngularVelocity()) : 0.0;
}

void Body::setAngularVelocity(double degreesPerSecond) {
  if (body_) asBody(body_)->SetAngularVelocity(toRadians(degreesPerSecond));
}

double Body::mass() const {
  return body_ ? asBody(body_)->GetMass() : 0.0;
}

// Only the point of application is scaled to metres; the force is already in newtons and passes
// through as it is. A sleeping body is woken.
void Body::applyForce(double fx, double fy, double atX, double atY) {
  if (!body_) return;
  asBody(body_)->ApplyForce(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)),
                            b2Vec2(toMetres(atX), toMetres(atY)), true);
}

void Body::applyLinearImpulse(double ix, double iy, double atX, double atY) {
  if (!body_) return;
  asBody(body_)->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)),
                                    b2Vec2(toMetres(atX), toMetres(atY)), true);
}

void Body::applyTorque(double newtonMetres) {
  if (body_) asBody(body_)->ApplyTorque(static_cast<float>(newtonMetres), true);
}

void Body::setBullet(bool on) {
  if (body_) asBody(body_)->SetBullet(on);
}
bool Body::isBullet() const {
  return body_ && asBody(body_)->IsBullet();
}
bool Body::isAwake() const {
  return body_ && asBody(body_)->IsAwake();
}

void Body::follow(std::weak_ptr<Tweenable> object) {
  follower_ = std::move(object);
  hasFollower_ = true;
  // Places the object at once instead of leaving it at its old position until the next step.
  sync();
}

void Body::sync() {
  if (!hasFollower_ || !body_) return;
  auto object = follower_.lock();
  // The object is held weakly, so it may have expired or been removed from display since the last
  // step. Either way the link is dropped for good and the body carries on alone.
  if (!object || object->isRemoved()) {
    hasFollower_ = false;
    follower_.reset();
    return;
  }
  object->setTweenProp(TweenProp::X, x());
  object->setTweenProp(TweenProp::Y, y());
  object->setTweenProp(TweenProp::Rotation, rotation());
}

void Body::removeSelf() {
  // body_ is null after the first removal, and both pointers are null after the world's end, so a
  // repeated or late call does nothing.
  if (body_ && world_) world_->destroyBody(*this);
}

// ---- Joint ----

void Joint::setRotationLimits(double lowerDegrees, double upperDegrees) {
  // The cast to b2RevoluteJoint is valid only for a pivot, so each limit and angle method checks
  // the kind as well as the pointer.
  if (!joint_ || kind_ != Kind::Pivot) return;
  auto* j = static_cast<b2RevoluteJoint*>(asJoint(joint_));
  // Box2D requires lower <= upper, so limits given as (30, -30) are taken as -30 to 30.
  if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);
  j->SetLimits(toRadians(lowerDegrees), toRadians(upperDegrees));
  j->EnableLimit(true);
  j->GetBodyB()->SetAwake(true);
}

void Joint::setLimitsEnabled(bool on) {
  if (!joint_ || kind_ != Kind::Pivot) return;
  static_cast<b2RevoluteJoint*>(asJoint(joint_))->EnableLimit(on);
}

bool Joint::limitsEnabled() const {
  if (!joint_ || kind_ != Kind::Pivot) return false;
  return static_cast<b2RevoluteJoint*>(asJoint(joint_))->IsLimitEnabled();
}

double Joint::jointAngle() const {
  if (!joint_ || kind_ != Kind::Pivot) return 0.0;
  return toDegrees(static_cast<b2RevoluteJoint*>(asJoint(joint_))->GetJointAngle());
}

void Joint::removeSelf() {
  if (joint_ && world_) world_->destroyJoint(*this);
}

// ---- World ----

World::World() : impl_(std::make_unique<Impl>(this)) {}

// Handles may outlive the world, so each is emptied here and then answers as removed. stop() comes
// first because the registered frame step captures this world.
World::~World() {
  stop();
  for (auto& [raw, joint] : impl_->joints) {
    joint->joint_ = nullptr;
    joint->world_ = nullptr;
  }
  for (auto& [raw, body] : impl_->bodies) {
    body->body_ = nullptr;
    body->world_ = nullptr;
  }
  impl_->world.SetContactListener(nullptr);
  impl_->world.SetDestructionListener(nullptr);
}

void World::start() {
  started_ = true;
  paused_ = false;
  haveLastFrame_ = false;
  // A second start() keeps the existing registration; a second one would step the world twice per
  // frame.
  if (frameStep_ == 0) {
    frameStep_ = Frame::addStep(
        kPhasePhysics, [this](uint64_t nowMs) { runStep(nowMs); }, true);
  }
}

void World::pause() {
  paused_ = true;
  haveLastFrame_ = false;
}

void World::resume() {
  paused_ = false;
  // With the last frame forgotten, the next one only sets a new baseline, so the time spent paused
  // is not simulated.
  haveLastFrame_ = false;
}

void World::stop() {
  started_ = false;
  haveLastFrame_ = false;
  if (frameStep_ != 0) {
    Frame::removeStep(frameStep_);
    frameStep_ = 0;
  }
}

void World::runStep(uint64_t nowMs) {
  if (!started_ || paused_) return;
  // The first frame has nothing to measure from, and a clock that went backwards would wrap the
  // unsigned subtraction below to a huge gap. Both only record the time.
  if (!haveLastFrame_ || nowMs < lastFrameMs_) {
    haveLastFrame_ = true;
    lastFrameMs_ = nowMs;
    return;
  }
  // A stall of 1000 ms counts as 250 ms, which bounds the catch-up at about 15 fixed steps.
  uint64_t gap = std::min<uint64_t>(nowMs - lastFrameMs_, kMaxFrameGapMs);
  lastFrameMs_ = nowMs;
  step(gap);
}

void World::setGravity(double gx, double gy) {
  impl_->world.SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
  // Box2D does not apply gravity to sleeping bodies, so resting ones would ignore the change until
  // something touched them.
  for (auto& [raw, body] : impl_->bodies) raw->SetAwake(true);
}

std::pair<double, double> World::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

std::shared_ptr<Body> World::addBody(const std::string& name, double x, double y,
                                     const BodyOptions& options) {
  b2BodyDef def;
  def.type = options.type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
  def.position.Set(toMetres(x), toMetres(y));
  def.angle = toRadians(options.angle);
  // Negative damping would add speed instead of removing it, so it is raised to 0.
  def.linearDamping = static_cast<float>(std::max(0.0, options.linearDamping));
  def.angularDamping = static_cast<float>(std::max(0.0, options.angularDamping));
  b2Body* raw = impl_->world.CreateBody(&def);

  // Declared outside the branches because fixture.shape only points at one of them.
  // CreateFixture() clones the shape, so the locals may go afterwards.
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2FixtureDef fixture;
  // A positive radius wins even when a polygon is given too.
  if (options.radius > 0) {
    circle.m_radius = toMetres(options.radius);
    fixture.shape = &circle;
  } else if (usablePolygon(options.shape)) {
    std::vector<b2Vec2> points;
    for (const auto& [px, py] : options.shape) points.emplace_back(toMetres(px), toMetres(py));
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    fixture.shape = &polygon;
  } else {
    if (!options.shape.empty())
      logMessage(LogCategory::App, "physics: body \"%s\" has an unusable shape; using a unit box",
                 name.c_str());
    // SetAsBox() takes half extents, so 0.5 gives a box 1 unit wide and high.
    polygon.SetAsBox(toMetres(0.5), toMetres(0.5));
    fixture.shape = &polygon;
  }
  fixture.density = static_cast<float>(options.density);
  fixture.friction = static_cast<float>(options.friction);
  fixture.restitution = static_cast<float>(options.bounce);
  fixture.isSensor = options.isSensor;
  raw->CreateFixture(&fixture);

  std::shared_ptr<Body> body(new Body(this, raw, name, options.type, options.isSensor));
  impl_->bodies.emplace(raw, body);
  return body;
}

std::shared_ptr<Joint> World::newPivotJoint(const std::shared_ptr<Body>& a, const std::shared_ptr<Body>& b,
                                            double anchorX, double anchorY) {
  // Box2D does not allow a joint from a body to itself, and a removed body has no b2Body to
  // attach; callers get nullptr for these.
  if (!a || !b || a->isRemoved() || b->isRemoved() || a.get() == b.get()) return nullptr;
  b2RevoluteJointDef def;
  // Initialize() turns the world anchor into a local point on each body and records their present
  // relative angle, so jointAngle() starts at 0 and both bodies should be in place first.
  def.Initialize(asBody(a->body_), asBody(b->body_), b2Vec2(toMetres(anchorX), toMetres(anchorY)));
  b2Joint* raw = impl_->world.CreateJoint(&def);
  std::shared_ptr<Joint> joint(new Joint(this, raw, Joint::Kind::Pivot));
  impl_->joints.emplace(raw, joint);
  return joint;
}

std::shared_ptr<Joint> World::newWeldJoint(const std::shared_ptr<Body>& a, const std::shared_ptr<Body>& b,
                                           double anchorX, double anchorY) {
  if (!a || !b || a->isRemoved() || b->isRemoved() || a.get() == b.get()) return nullptr;
  b2WeldJointDef def;
  def.Initialize(asBody(a->body_), asBody(b->body_), b2Vec2(toMetres(anchorX), toMetres(anchorY)));
  b2Joint* raw = impl_->world.CreateJoint(&def);
  std::shared_ptr<Joint> joint(new Joint(this, raw, Joint::Kind::Weld));
  impl_->joints.emplace(raw, joint);
  return joint;
}

void World::destroyBody(Body& body) {
  // The map entry must outlast DestroyBody(): ending the body's contacts calls queue(), which
  // finds the body through the map, and without the entry those "ended" events would be lost.
  b2Body* raw = asBody(body.body_);
  // Box2D tells the destruction listener about every joint it takes down with the body.
  impl_->world.DestroyBody(raw);
  body.body_ = nullptr;
  body.hasFollower_ = false;
  impl_->bodies.erase(raw);  // may drop the last reference to `body`: touch nothing after this
}

void World::destroyJoint(Joint& joint) {
  b2Joint* raw = asJoint(joint.joint_);
  impl_->world.DestroyJoint(raw);
  joint.joint_ = nullptr;
  impl_->joints.erase(raw);
}

int World::addCollisionListener(CollisionListener listener) {
  // Ids count up from 1 and are not handed out again after a removal.
  int id = impl_->nextListener++;
  impl_->listeners.emplace_back(id, std::move(listener));
  return id;
}

void World::removeCollisionListener(int id) {
  auto& l = impl_->listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

void World::step(uint64_t ms) {
  if (paused_) return;
  impl_->carryMs += static_cast<double>(ms);
  // Example: step(40) runs two steps and carries about 6.7 ms; a following step(12) makes 18.7 ms,
  // runs one step and carries about 2 ms.
  while (impl_->carryMs >= kStepMs) {
    impl_->carryMs -= kStepMs;
    impl_->world.Step(static_cast<float>(kStepMs / 1000.0), 8, 3);
    // Copy: a listener may remove bodies (which ends their contacts and queues more events).
    for (auto& [raw, body] : std::map<b2Body*, std::shared_ptr<Body>>(impl_->bodies)) body->sync();
    // Swapped out before delivery: a body removed by a listener queues "ended" events into
    // pending, and these go out after the next fixed step instead of growing the vector being
    // walked.
    std::vector<Collision> events;
    events.swap(impl_->pending);
    // A copy lets a listener add or remove listeners during delivery; the change applies from the
    // next step's events.
    auto listeners = impl_->listeners;
    // Once a listener has destroyed the world this returns false. The events and listeners being
    // walked are locals too, so the loop can leave without touching a member.
    auto worldStays = callbacks_.guarded([] { return true; });
    for (const auto& event : events)
      for (const auto& [id, listener] : listeners) {
        if (listener) listener(event);
        if (!worldStays()) return;  // the listener destroyed the world
      }
    if (paused_) {  // a listener paused the world: stop here, keep nothing owed
      impl_->carryMs = 0;
      break;
    }
  }
}

size_t World::bodyCount() const {
  return impl_->bodies.size();
}

}  // namespace platform::physics
