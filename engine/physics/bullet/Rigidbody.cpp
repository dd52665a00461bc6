/*
 * Forwards a component's getters, setters and force calls to its Bullet body, and keeps the
 * settings in fields so they hold while there is no body. The body is reached in two ways: Live()
 * asks the world, which first builds a body that waits, while _state.Get() only looks at the
 * record and builds nothing. A changed setting is stored first, then passed on:
 * BodySettingsChanged for what a live body can take over, BodyRebuild for what needs a new one at
 * the next sync. Where Live() gives null, readers fall back to the fields or the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/base/Time.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::BodyState;
using detail::PhysicsWorld;
using detail::ToBt;
using detail::ToVec3;

namespace {
detail::PhysicsWorld& World() { return PhysicsWorld::Get(); }
}  // namespace

// The velocities come from the getters, not the fields, so a copy of a moving body starts with the
// speed Bullet has now. `_state` is left out of the list: the copy does not share the source's
// Bullet body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      _mass(o._mass),
      _drag(o._drag),
      _angularDrag(o._angularDrag),
      _useGravity(o._useGravity),
      _isKinematic(o._isKinematic),
      _collisionDetection(o._collisionDetection),
      _constraints(o._constraints),
      _maxAngularVelocity(o._maxAngularVelocity),
      _sleepLinear(o._sleepLinear),
      _sleepAngular(o._sleepAngular),
      _customCenterOfMass(o._customCenterOfMass),
      _centerOfMass(o._centerOfMass),
      _velocity(o.Velocity()),
      _angularVelocity(o.AngularVelocity()) {}

Rigidbody::~Rigidbody() {
  // False, because the object may already be gone here and nothing of it may be touched;
  // OnDestroy, where it still stands, passes true.
  if (_state.Get()) World().BodyForget(*this, false);
}

// The visitor gets the fields themselves, so anything it writes skips the clamp in SetMass and the
// setters' calls to the world. Velocities are not visited.
void Rigidbody::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("mass", _mass);
  v("drag", _drag);
  v("angularDrag", _angularDrag);
  v("useGravity", _useGravity);
  v("isKinematic", _isKinematic);
  v("collisionDetectionMode", _collisionDetection);
  v("constraints", _constraints);
  v("maxAngularVelocity", _maxAngularVelocity);
  v("sleepLinearThreshold", _sleepLinear);
  v("sleepAngularThreshold", _sleepAngular);
  v("customCenterOfMass", _customCenterOfMass);
  v("centerOfMass", _centerOfMass);
}

void Rigidbody::Awake() { World().EnsureRegistered(); }
void Rigidbody::OnEnable() { World().BodyEnabled(*this); }
void Rigidbody::OnDisable() { World().BodyDisabled(*this); }
void Rigidbody::OnDestroy() { World().BodyForget(*this, true); }

// Const for the caller, yet it may create the Bullet body.
BodyState* Rigidbody::Live() const { return World().LiveBody(*this); }

void Rigidbody::SetMass(float mass) {
  const float old = _mass;
  // Kept above zero: Bullet reads mass 0 as immovable, and the next call divides by this value.
  _mass = std::max(mass, 1e-7f);
  BodyState* b = _state.Get();
  // An unbuilt body has no inertia to scale yet, and a kinematic one must not get a mass in
  // Bullet; for both only the field changes.
  if (!b || !b->built || _isKinematic) return;
  // Inertia grows with mass; no need to make the body again.
  b->inertia *= _mass / old;
  b->rb->setMassProps(_mass, ToBt(b->inertia));
  // setMassProps changes only the inertia in the body's own axes; this carries it over to world
  // axes. Going from mass 2 to 6 triples both.
  b->rb->updateInertiaTensor();
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
  _sleepLinear = linear;
  _sleepAngular = angular;
  World().BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (_useGravity == use) return;
  _useGravity = use;
  World().BodySettingsChanged(*this);
  // A sleeping body would otherwise stay where it is and not react to the switch until something
  // else woke it.
  if (BodyState* b = _state.Get(); b && b->rb) b->rb->activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  World().BodyRebuild(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
  _collisionDetection = mode;
  World().BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  World().BodySettingsChanged(*this);
}

// Only the rotation bits are set or cleared; frozen position axes stay as they were.
void Rigidbody::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? _constraints | RigidbodyConstraints::FreezeRotation
                        : _constraints & ~RigidbodyConstraints::FreezeRotation);
}

// Reads without building a body. The field counts only while there is no Bullet body; nothing here
// refreshes it from the simulation.
Vec3 Rigidbody::Velocity() const {
  if (const BodyState* b = _state.Get(); b && b->rb) return ToVec3(b->rb->getLinearVelocity());
  return _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  // Stored before the body is asked for, so the value survives when there is none.
  _velocity = velocity;
  if (BodyState* b = Live()) {
    // setLinearVelocity does not apply the factor itself, so frozen axes are masked here: (3, 4,
    // 0) with factor (1, 0, 1) becomes (3, 0, 0). Setting zero does not wake a sleeper.
    b->rb->setLinearVelocity(ToBt(velocity) * b->rb->getLinearFactor());
    if (velocity != Vec3(0.0f)) b->rb->activate(true);
  } else if (BodyState* kept = _state.Get(); kept && kept->rb) {
    // The component is out of the world but its Bullet body is kept; the getter reads that body,
    // so it has to be updated too.
    kept->rb->setLinearVelocity(ToBt(velocity));
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  if (const BodyState* b = _state.Get(); b && b->rb) return ToVec3(b->rb->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  _angularVelocity = w;
  if (BodyState* b = Live()) {
    b->rb->setAngularVelocity(ToBt(w) * b->rb->getAngularFactor());
    if (w != Vec3(0.0f)) b->rb->activate(true);
  } else if (BodyState* kept = _state.Get(); kept && kept->rb) {
    kept->rb->setAngularVelocity(ToBt(w));
  }
}

Vec3 Rigidbody::CenterOfMass() const {
  if (const BodyState* b = Live()) return b->comPos;
  return _customCenterOfMass ? _centerOfMass : Vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
  _customCenterOfMass = true;
  _centerOfMass = local;
  World().BodyRebuild(*this);
}

void Rigidbody::ResetCenterOfMass() {
  _customCenterOfMass = false;
  World().BodyRebuild(*this);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (const BodyState* b = Live()) return ToVec3(b->rb->getCenterOfMassPosition());
  // Same point without a body: the local centre is turned and moved by the transform, but not
  // scaled.
  return transform().Position() + transform().Rotation() * CenterOfMass();
}

Vec3 Rigidbody::InertiaTensor() const {
  if (const BodyState* b = Live()) return b->inertia;
  return Vec3(_mass / 6.0f);
}

bool Rigidbody::IsSleeping() const {
  const BodyState* b = _state.Get();
  return b && b->inWorld && b->rb->getActivationState() == ISLAND_SLEEPING;
}

float Rigidbody::RestingSeconds() const {
  const BodyState* b = _state.Get();
  return b && b->inWorld ? static_cast<float>(b->rb->getDeactivationTime()) : 0.0f;
}

void Rigidbody::WakeUp() {
  if (BodyState* b = Live()) b->rb->activate(true);
}

void Rigidbody::Sleep() {
  if (BodyState* b = Live()) {
    // Velocities are cleared first, or the body would carry on with its old motion when woken.
    // Bullet ignores the state change on a body whose deactivation is disabled.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
  }
}

Vec3 Rigidbody::Position() const {
  if (const BodyState* b = Live()) {
    Vec3 p;
    Quat q;
    // Bullet tracks the centre of mass; BodyPose turns that back into the pose of the transform's
    // frame.
    World().BodyPose(*b, p, q);
    return p;
  }
  return transform().Position();
}

Quat Rigidbody::Rotation() const {
  if (const BodyState* b = Live()) {
    Vec3 p;
    Quat q;
    World().BodyPose(*b, p, q);
    return q;
  }
  return transform().Rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
  if (BodyState* b = Live())
    World().TeleportBody(*b, position, Rotation());
  else
    transform().SetPosition(position);
}

void Rigidbody::SetRotation(const Quat& rotation) {
  if (BodyState* b = Live())
    World().TeleportBody(*b, Position(), rotation);
  else
    transform().SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vec3& position) {
  BodyState* b = Live();
  // Only a kinematic body gets a target; any other is teleported at once. Position and rotation
  // have separate flags, so one can be set without the other, and a later call replaces an unused
  // target.
  if (!b || !_isKinematic) return SetPosition(position);
  b->targetPos = position;
  b->hasTargetPos = true;
  b->rb->activate(true);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  BodyState* b = Live();
  if (!b || !_isKinematic) return SetRotation(rotation);
  b->targetRot = glm::normalize(rotation);
  b->hasTargetRot = true;
  b->rb->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  BodyState* b = Live();
  // A zero force returns before the activate below, so it cannot keep a body awake.
  if (!b || _isKinematic || force == Vec3(0.0f)) return;
  btRigidBody& rb = *b->rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    // Bullet divides by mass again, so the mass cancels out: 3 on mass 4 is applied as force 12
    // and accelerates by 3.
    case ForceMode::Acceleration: rb.applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  BodyState* b = Live();
  if (!b || _isKinematic || torque == Vec3(0.0f)) return;
  btRigidBody& rb = *b->rb;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    // applyTorque would divide by the inertia, so the spin change is worked out here and added up
    // on the record: 10 over a step of 0.02 adds 0.2.
    case ForceMode::Acceleration: b->pendingSpin += torque * Time::FixedDeltaTime(); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  BodyState* b = Live();
  if (!b || _isKinematic || force == Vec3(0.0f)) return;
  btRigidBody& rb = *b->rb;
  const btVector3 f = ToBt(force);
  // Bullet wants the offset from the centre of mass, not the world point.
  const btVector3 lever = ToBt(position) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, lever); break;
    case ForceMode::Acceleration: rb.applyForce(f * _mass, lever); break;
    case ForceMode::Impulse: rb.applyImpulse(f, lever); break;
    // The impulse is scaled by mass so the linear change is exactly `force`: 3 on mass 2 is
    // impulse 6, giving speed 3. The spin still depends on lever and inertia.
    case ForceMode::VelocityChange: rb.applyImpulse(f * _mass, lever); break;
  }
  rb.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!Live() || _isKinematic) return;
  const Vec3 com = WorldCenterOfMass();
  const float distance = glm::length(com - center);
  // A radius of zero or less means no limit and no falloff. Otherwise force fades linearly to the
  // centre of mass: 100 at distance 4 of radius 10 gives 60.
  if (radius > 0.0f && distance > radius) return;
  const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the centre tilts the push upwards without changing the falloff: an offset of (3, 0,
  // 0) with modifier 4 pushes along (0.6, 0.8, 0).
  Vec3 direction = Normalized(com - (center - Vec3(0.0f, upwardsModifier, 0.0f)));
  if (direction == Vec3(0.0f)) direction = Vec3(0.0f, 1.0f, 0.0f);  // at the centre: straight up
  AddForce(direction * (force * scale), mode);
}

// Linear velocity plus the part that spin adds at this point; without a live body the spin part is
// left out.
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  if (const BodyState* b = Live())
    return ToVec3(b->rb->getVelocityInLocalPoint(ToBt(worldPoint) - b->rb->getCenterOfMassPosition()));
  return Velocity();
}

}  // namespace engine
