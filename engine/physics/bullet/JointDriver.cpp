/*
 * Runs joints and wheels around each physics step. A joint waits in _pending until its bodies are
 * in the world; Make then turns it into a Bullet constraint, or for a spring into a plain pair of
 * anchors, and lists it in _live, and Unmake reverses that. BeforeStep clears the constraints'
 * feedback and applies spring and wheel forces; AfterStep reads the loads back and breaks joints
 * that exceed their limits. When a body leaves, its joints return to _pending, and this has to
 * happen while the body's record is still valid.
 */
#include "engine/physics/bullet/JointDriver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

/// A rotation whose x axis is `x` and whose y axis is as close to `y` as possible.
btMatrix3x3 FrameBasis(const btVector3& x, const btVector3& yHint) {
  // A zero axis falls back to world x, since it cannot be normalized.
  btVector3 ax = x.fuzzyZero() ? btVector3(1, 0, 0) : x.normalized();
  // Removes the part of the hint that lies along x. With x = (1, 0, 0) and a hint of (1, 1, 0), y
  // becomes (0, 1, 0) and z (0, 0, 1).
  btVector3 ay = yHint - ax * ax.dot(yHint);
  // A hint parallel to x leaves nothing over, so some perpendicular direction is taken.
  if (ay.fuzzyZero()) {
    btVector3 unused;
    btPlaneSpace1(ax, ay, unused);
  }
  ay.normalize();
  const btVector3 az = ax.cross(ay);
  // The constructor takes its values row by row, which puts the three axes in the columns.
  return btMatrix3x3(ax.x(), ay.x(), az.x(), ax.y(), ay.y(), az.y(), ax.z(), ay.z(), az.z());
}

/// Closest hit below a wheel, skipping its own body and every trigger.
struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const BodyState* own, int layers)
      : ClosestRayResultCallback(from, to), body(own), mask(layers) {}
  // Replaces Bullet's own group and mask test. A collider on layer 3 passes if bit 3 of the mask
  // (value 8) is set.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ObjectInfo* info = PhysicsWorld::InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return info && info->kind != ObjectInfo::Kind::Trigger && info->body != body && ((mask >> info->layer) & 1);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ObjectInfo* info = PhysicsWorld::InfoOf(r.m_collisionObject);
    // Bullet reports a hit when it is nearer than the closest so far, so the collider stored last
    // belongs to the final hit. Without shape details the index passed is -1.
    hit = info ? PhysicsWorld::Resolve(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const BodyState* body;
  int mask;
  ColliderState* hit = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Joints.

void JointDriver::JointEnabled(Joint& j) {
  _world.EnsureRegistered();
  JointState*& state = j._state.Get();
  // The record lives through disables until JointForget gives it back, and so does its `broken`
  // mark.
  if (!state) {
    state = &_jointRecords.Take();
    state->component = &j;
  }
  if (state->present) return;
  state->present = true;
  MarkPending(*state);
}

// A joint still waiting stays in _pending; MakePending skips it unless it has been enabled again
// by then.
void JointDriver::JointDisabled(Joint& j) {
  JointState* s = j._state.Get();
  if (!s || !s->present) return;
  s->present = false;
  Unmake(*s);
}

void JointDriver::JointForget(Joint& j, bool /*alive*/) {
  JointState* s = j._state.Get();
  if (!s) return;
  s->present = false;
  Unmake(*s);
  // The queue holds plain pointers, so the record must leave it before going back to the pool.
  EraseValue(_pending, s);
  _jointRecords.Give(*s);  // frees its feedback record
  j._state.Get() = nullptr;
}

// Makes the joint anew at the next MakePending, with its frames taken from the pose at that time.
void JointDriver::JointChanged(Joint& j) {
  JointState* s = j._state.Get();
  if (!s || !s->present) return;
  Unmake(*s);
  MarkPending(*s);
}

// Applies hinge limits and motor to the existing constraint without remaking it. Other kinds are
// left alone.
void JointDriver::ApplyLive(Joint& j) {
  JointState* s = j._state.Get();
  if (!s || !s->live || !s->constraint) return;
  if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
    auto* c = static_cast<btHingeConstraint*>(s->constraint.get());
    if (hinge->UseLimits())
      c->setLimit(hinge->Limits().min * Deg2Rad, hinge->Limits().max * Deg2Rad, 0.9f, 0.3f, 1.0f);
    else
      c->setLimit(1.0f, -1.0f);  // low above high: free
    const JointMotor m = hinge->Motor();
    // Bullet takes the motor's strength as the largest impulse per step, so the force is
    // multiplied by the fixed step: 10 at 0.02 s allows 0.2.
    c->enableAngularMotor(hinge->UseMotor() && !m.freeSpin, m.targetVelocity * Deg2Rad,
                          m.force * Time::FixedDeltaTime());
    s->a->rb->activate(true);
  }
}

// A broken joint is refused here, so neither a change nor a returning body brings it back.
void JointDriver::MarkPending(JointState& s) {
  if (s.pending || !s.present || s.broken) return;
  s.pending = true;
  _pending.push_back(&s);
}

void JointDriver::MakePending() {
  if (_pending.empty()) return;
  std::vector<JointState*> waiting;
  // Make may queue a joint again. Swapping first puts it in the fresh list for the next call;
  // otherwise the loop would be walking a vector that grows.
  waiting.swap(_pending);
  for (JointState* s : waiting) {
    // Cleared before Make, whose own MarkPending would otherwise return at once.
    s->pending = false;
    if (!s->present || s->broken || s->live) continue;
    Make(*s);
  }
}

// Needs a Rigidbody on the joint's object. Anchors and axes are turned into world space and then
// into each body's frame, so the pose at this moment becomes the joint's rest pose.
void JointDriver::Make(JointState& s) {
  Joint& j = *s.component;
  Rigidbody* own = j.gameObject().GetComponent<Rigidbody>();
  if (!own) {
    Log::Warning("a joint on '" + j.gameObject().name + "' needs a Rigidbody on the same object");
    return;  // not retried until the joint changes
  }
  BodyState* a = own->_state.Get();
  Rigidbody* connected = j.ConnectedBody();
  BodyState* b = connected ? connected->_state.Get() : nullptr;
  if (!a || !a->inWorld || (connected && (!b || !b->inWorld)) || a == b) {
    MarkPending(s);  // waits for its bodies
    return;
  }
  const Transform& t = j.transform();
  const Vec3 anchorWorld = t.TransformPoint(j._anchor);
  // Places the connected anchor on the same world point as the joint's own, so the joint starts
  // without strain. Without a connected body the anchor is a world position.
  if (j._autoConfigureConnectedAnchor)
    j._connectedAnchor = connected ? connected->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
  const Vec3 connectedWorld = connected ? connected->transform().TransformPoint(j._connectedAnchor) : j._connectedAnchor;
  const btVector3 axis = ToBt(Normalized(t.TransformDirection(j._axis)));

  btMatrix3x3 basis;
  basis.setIdentity();
  if (dynamic_cast<HingeJoint*>(&j)) {
    // Bullet's hinge turns about the frame's z axis.
    const btMatrix3x3 f = FrameBasis(axis, ToBt(t.Up()));
    // Moves the columns round by one: the old y, z and x become the new x, y and z. The hinge axis
    // thus lands on z, and the basis stays right-handed.
    basis = btMatrix3x3(f[0][1], f[0][2], f[0][0], f[1][1], f[1][2], f[1][0], f[2][1], f[2][2], f[2][0]);
  } else if (auto* character = dynamic_cast<CharacterJoint*>(&j)) {
    basis = FrameBasis(axis, ToBt(t.TransformDirection(character->SwingAxis())));
  }
  btRigidBody& ra = *a->rb;
  // Bullet's shared fixed body stands in for the world; with an identity transform, frame B is in
  // world coordinates.
  btRigidBody& rb = b ? *b->rb : btTypedConstraint::getFixedBody();
  const btTransform worldB = b ? rb.getWorldTransform() : btTransform::getIdentity();
  // A Bullet body's transform sits at its centre of mass, so the anchors kept below are relative
  // to that point and not to the object's origin.
  const btTransform frameA = ra.getWorldTransform().inverse() * btTransform(basis, ToBt(anchorWorld));
  const btTransform frameB = worldB.inverse() * btTransform(basis, ToBt(connectedWorld));
  s.anchorA = ToVec3(frameA.getOrigin());
  s.anchorB = ToVec3(frameB.getOrigin());

  btTypedConstraint* c = nullptr;
  if (dynamic_cast<FixedJoint*>(&j)) {
    c = new btFixedConstraint(ra, rb, frameA, frameB);
  } else if (dynamic_cast<HingeJoint*>(&j)) {
    c = new btHingeConstraint(ra, rb, frameA, frameB, false);
  } else if (auto* character = dynamic_cast<CharacterJoint*>(&j)) {
    auto* cone = new btConeTwistConstraint(ra, rb, frameA, frameB);
    // Bullet's twist limit is the same both ways, so the wider side counts: limits of -20 and 70
    // allow 70 degrees in either direction.
    const float twist = std::max(std::abs(character->LowTwistLimit()), std::abs(character->HighTwistLimit()));
    // Bullet's first span swings towards the frame's y axis (about z), the second about y.
    cone->setLimit(character->Swing2Limit() * Deg2Rad, character->Swing1Limit() * Deg2Rad, twist * Deg2Rad);
    c = cone;
  }
  // Springs (and unknown kinds) have no constraint: they push from BeforeStep.
  if (c) {
    if (!s.feedback) s.feedback.reset(new btJointFeedback());
    c->setJointFeedback(s.feedback.get());
    c->enableFeedback(true);
    // Bullet's second argument switches collision between the linked bodies off, hence the
    // negation.
    _world.World().addConstraint(c, !j._enableCollision);
  }
  // Empty for a spring, which is still marked live below.
  s.constraint.reset(c);
  s.a = a;
  s.b = b;
  // Must be set before ApplyLive, which ignores joints that are not live.
  s.live = true;
  s.hingeAngle = 0.0f;
  s.hingeSpeed = 0.0f;
  a->joints.push_back(&s);
  if (b) b->joints.push_back(&s);
  _live.push_back(&s);
  ra.activate(true);
  if (b) rb.activate(true);
  ApplyLive(j);
}

// Does nothing unless the joint is live, so callers need not check. The constraint leaves the
// world before it is destroyed.
void JointDriver::Unmake(JointState& s) {
  if (!s.live) return;
  if (s.constraint) {
    _world.World().removeConstraint(s.constraint.get());
    s.constraint.reset();
  }
  if (s.a) EraseValue(s.a->joints, &s);
  if (s.b) EraseValue(s.b->joints, &s);
  // Bodies at rest may have been held by the joint; asleep, they would not notice that it is gone.
  if (s.a && s.a->rb) s.a->rb->activate(true);
  if (s.b && s.b->rb) s.b->rb->activate(true);
  s.a = s.b = nullptr;
  s.live = false;
  s.force = s.torque = Vec3(0.0f);
  EraseValue(_live, &s);
}

void JointDriver::BodyLeaving(BodyState& b) {
  // A copy, because Unmake erases the joint from `b.joints` during the loop.
  const auto joints = b.joints;
  for (JointState* s : joints) {
    Unmake(*s);
    MarkPending(*s);
  }
}

void JointDriver::BodyForgotten(BodyState& b) { BodyLeaving(b); }

void JointDriver::Spring(JointState& s, float /*step*/) {
  const auto& j = static_cast<const SpringJoint&>(*s.component);
  btRigidBody& ra = *s.a->rb;
  // Anchor A is in its body's frame. Anchor B is too, unless there is no second body, in which
  // case it is a world point.
  const btVector3 pa = ra.getWorldTransform() * ToBt(s.anchorA);
  const btVector3 pb = s.b ? s.b->rb->getWorldTransform() * ToBt(s.anchorB) : ToBt(s.anchorB);
  const btVector3 d = pb - pa;
  const float distance = d.length();
  const float lo = std::max(0.0f, j.MinDistance());
  // Keeps the range valid when the maximum is below the minimum.
  const float hi = std::max(lo, j.MaxDistance());
  // Signed distance outside the allowed range. With a range of 1 to 2 and a tolerance of 0.1, a
  // distance of 2.05 gives 0, 2.5 gives 0.5 and 0.7 gives -0.3. A spring of 100 then pulls with 50
  // or pushes with 30.
  float excess = 0.0f;
  if (distance > hi + j.Tolerance())
    excess = distance - hi;
  else if (distance < lo - j.Tolerance())
    excess = distance - lo;
  if (excess == 0.0f) {
    // Cleared so that AfterStep does not compare an old load with the break force.
    s.force = Vec3(0.0f);
    return;
  }
  // Anchors that coincide have no direction between them, so world up is used instead of dividing
  // by nearly zero.
  const btVector3 n = distance > 1e-6f ? d / distance : btVector3(0, 1, 0);
  const btVector3 va = ra.getVelocityInLocalPoint(pa - ra.getCenterOfMassPosition());
  const btVector3 vb =
      s.b ? s.b->rb->getVelocityInLocalPoint(pb - s.b->rb->getCenterOfMassPosition()) : btVector3(0, 0, 0);
  // Positive while the anchors move apart, which makes the damper add to the pull; it is negative
  // while they approach.
  const float closing = (vb - va).dot(n);
  const btVector3 force = n * (j.Spring() * excess + j.Damper() * closing);
  // applyForce takes the point relative to the centre of mass, so an anchor away from it also
  // turns the body.
  ra.applyForce(force, pa - ra.getCenterOfMassPosition());
  ra.activate(true);
  if (s.b) {
    s.b->rb->applyForce(-force, pb - s.b->rb->getCenterOfMassPosition());
    s.b->rb->activate(true);
  }
  s.force = ToVec3(force);
}

void JointDriver::BeforeStep(float step) {
  for (JointState* s : _live) {
    // The solver does not write to constraints it skips, such as those of sleeping bodies, and
    // these would otherwise show the load of an earlier step.
    if (s->feedback) {
      s->feedback->m_appliedForceBodyA.setZero();
      s->feedback->m_appliedTorqueBodyA.setZero();
      s->feedback->m_appliedForceBodyB.setZero();
      s->feedback->m_appliedTorqueBodyB.setZero();
    } else if (dynamic_cast<SpringJoint*>(s->component)) {
      Spring(*s, step);
    }
  }
  for (WheelState* w : _wheels)
    if (w->present) Wheel(*w, step);
}

void JointDriver::AfterStep(float step) {
  // Breaking is done after the loop, because Unmake takes joints out of _live and OnJointBreak
  // runs game code. The force is kept here as Unmake clears it in the record.
  std::vector<std::pair<JointState*, float>> breaking;
  for (JointState* s : _live) {
    if (s->constraint && s->feedback) {
      const btRigidBody& ra = s->a->rb ? *s->a->rb : btTypedConstraint::getFixedBody();
      s->force = ToVec3(s->feedback->m_appliedForceBodyA);
      // Bullet counts the force's lever about the centre of mass; the joint's own torque is the rest.
      const btVector3 lever = ra.getWorldTransform().getBasis() * ToBt(s->anchorA);
      // With a lever of (2, 0, 0) and a force of (0, 10, 0), the force alone accounts for a torque
      // of 20 about z. If Bullet reports 25, the joint itself contributes 5.
      s->torque = ToVec3(s->feedback->m_appliedTorqueBodyA - lever.cross(s->feedback->m_appliedForceBodyA));
      if (auto* hinge = dynamic_cast<btHingeConstraint*>(s->constraint.get())) {
        const float angle = hinge->getHingeAngle() * Rad2Deg;
        // Speed comes from the change of angle over the step: from 10 to 12 degrees in 0.02 s is
        // 100 degrees per second.
        s->hingeSpeed = step > 0 ? DeltaAngle(s->hingeAngle, angle) / step : 0.0f;
        s->hingeAngle = angle;
      }
    }
    const Joint& j = *s->component;
    const float force = glm::length(s->force);
    if (force > j._breakForce || glm::length(s->torque) > j._breakTorque) breaking.emplace_back(s, force);
  }
  for (auto [s, force] : breaking) {
    if (!s->live) continue;  // a behaviour told of an earlier break changed things
    Unmake(*s);
    // Set before the behaviours are told, so a change they make to the joint does not queue it
    // again.
    s->broken = true;
    Joint& j = *s->component;
    GameObject& o = j.gameObject();
    // Fetches the component list again each turn, since OnJointBreak may change it.
    for (size_t i = 0; i < o.Components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o.Components()[i].get());
      if (!b || b->IsDestroying()) continue;
      try {
        b->OnJointBreak(force);
      } catch (const std::exception& e) {
        Log::Error("OnJointBreak of a component on '" + o.name + "' failed: " + e.what());
      }
    }
    if (Scene* scene = j.scene(); scene && !j.IsDestroying()) scene->Destroy(j);
  }
}

// Reads the angle from the constraint at the time of the call, while HingeVelocity returns what
// the last AfterStep stored.
float JointDriver::HingeAngle(const HingeJoint& j) {
  const JointState* s = j._state.Get();
  return s && s->live && s->constraint ? static_cast<btHingeConstraint*>(s->constraint.get())->getHingeAngle() * Rad2Deg
                                       : 0.0f;
}

float JointDriver::HingeVelocity(const HingeJoint& j) {
  const JointState* s = j._state.Get();
  return s && s->live ? s->hingeSpeed : 0.0f;
}

// ---------------------------------------------------------------------------------------
// Wheels.

void JointDriver::WheelEnabled(WheelCollider& w) {
  _world.EnsureRegistered();
  WheelState*& state = w._state.Get();
  if (!state) {
    state = &_wheelRecords.Take();
    state->component = &w;
    // A wheel stays in this list while disabled; loops over it check `present`.
    _wheels.push_back(state);
  }
  state->present = true;
}

void JointDriver::WheelDisabled(WheelCollider& w) {
  if (WheelState* s = w._state.Get()) {
    s->present = false;
    // Otherwise a disabled wheel would keep reporting its last ground contact.
    s->grounded = false;
  }
}

void JointDriver::WheelForget(WheelCollider& w) {
  WheelState* s = w._state.Get();
  if (!s) return;
  EraseValue(_wheels, s);
  _wheelRecords.Give(*s);
  w._state.Get() = nullptr;
}

// Casts a ray down from the wheel, turns the compression into a suspension force, and adds drive,
// brake and side forces limited by grip. All of it acts on the owning body at the hit point.
void JointDriver::Wheel(WheelState& w, float step) {
  WheelCollider& c = *w.component;
  const Transform& t = c.transform();
  BodyState* body = PhysicsWorld::FindOwner(t);
  // Reset first, so each early return leaves the wheel in the air.
  w.grounded = false;
  w.collider = nullptr;
  if (!body || !body->inWorld || body->component->IsKinematic()) return;
  btRigidBody& rb = *body->rb;
  const Vec3 up = t.Up();
  const Vec3 origin = t.Position();
  // The ray covers the full travel plus the radius. With a travel of 0.3 and a radius of 0.4 it is
  // 0.7 long, and a hit at 0.5 means a compression of 0.2.
  const float length = c._suspensionDistance + c._radius;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin - up * length);
  WheelRay ray(from, to, body, c._layerMask);
  _world.World().rayTest(from, to, ray);

  const Quat steer = AngleAxis(c._steerAngle, up);
  const float spinPerRpm = 6.0f;  // degrees per second at one revolution per minute
  if (!ray.hasHit()) {
    w.compression = w.lastCompression = 0.0f;
    w.hitDistance = length;
    w.force = 0.0f;
    // A free wheel keeps its spin, with the motor adding to it.
    const float inertia = std::max(0.5f * c._mass * c._radius * c._radius, 1e-3f);
    // Converts radians per second to revolutions per minute. With mass 20 and radius 0.4 the
    // inertia is 1.6; a torque of 16 over 0.02 s adds 0.2 rad/s, about 1.9 rpm.
    w.rpm += (c._motorTorque / inertia) * step * 60.0f / (2.0f * Pi);
    w.spinDegrees = std::fmod(w.spinDegrees + w.rpm * spinPerRpm * step, 360.0f);
    return;
  }
  const float distance = ray.m_closestHitFraction * length;
  const Vec3 point = ToVec3(ray.m_hitPointWorld);
  const Vec3 normal = Normalized(ToVec3(ray.m_hitNormalWorld));
  w.hitDistance = distance;
  w.compression = std::max(0.0f, length - distance);
  // Needs the compression of the previous step, so it is computed before `lastCompression` is
  // overwritten.
  const float speed = step > 0 ? (w.compression - w.lastCompression) / step : 0.0f;
  w.lastCompression = w.compression;
  const JointSpring spring = c._suspensionSpring;
  // A compression of 0.1, up from 0.09 in 0.02 s, gives a speed of 0.5; with spring 20000 and
  // damper 1000 the force is 2500. The floor at zero keeps a fast rebound from pulling the body to
  // the ground.
  const float suspension = std::max(0.0f, spring.spring * w.compression + spring.damper * speed);

  int wheelsOnBody = 0;
  // Counts the body's enabled wheels, whether or not they touch the ground.
  for (const WheelState* other : _wheels)
    if (other->present && PhysicsWorld::FindOwner(other->component->transform()) == body) ++wheelsOnBody;
  const float wheels = static_cast<float>(std::max(1, wheelsOnBody));

  Vec3 forward = ProjectOnPlane(steer * t.Forward(), normal);
  // When the steered direction is nearly along the normal, nothing usable is left after the
  // projection.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : t.Forward();
  const Vec3 side = Normalized(glm::cross(normal, forward));
  const btVector3 at = ToBt(point);
  const btVector3 lever = at - rb.getCenterOfMassPosition();
  const Vec3 pointVelocity = ToVec3(rb.getVelocityInLocalPoint(lever));
  const float vForward = glm::dot(pointVelocity, forward);
  const float vSide = glm::dot(pointVelocity, side);
  // Mass the contact point feels along a direction (turning included), shared by the wheels.
  auto pointMass = [&](const Vec3& direction) {
    // Bullet returns the inverse mass at the point, so 0.001 means 1000; shared by four wheels
    // that is 250 each.
    return 1.0f / std::max(static_cast<float>(rb.computeImpulseDenominator(at, ToBt(direction))), 1e-6f) / wheels;
  };
  // Mass times speed times this is the force that cancels the speed within one step.
  const float invStep = 1.0f / std::max(step, 1e-4f);

  float fx = c._motorTorque / std::max(c._radius, 1e-3f);
  if (c._brakeTorque > 0.0f) {
    const float brake = c._brakeTorque / std::max(c._radius, 1e-3f);
    // Limits the brake to what stops the wheel's motion in this step, as more would drive it
    // backwards. With mass 250, speed 0.1 and step 0.02 the limit is 1250, even if the brake could
    // give 2000.
    const float stopping = std::abs(vForward) * pointMass(forward) * invStep;
    fx -= (vForward >= 0 ? 1.0f : -1.0f) * std::min(brake, stopping);
  }
  // Aims to cancel all sideways motion in one step; the grip limit below is what lets the wheel
  // slide.
  float fs = -vSide * pointMass(side) * invStep;
  const float gripForward = suspension * c._forwardFriction;
  const float gripSide = suspension * c._sidewaysFriction;
  // Grip grows with the load: a suspension force of 2500 and a friction of 0.8 allow 2000. The two
  // directions are limited separately, so their combined force can exceed either limit.
  fx = std::clamp(fx, -gripForward, gripForward);
  fs = std::clamp(fs, -gripSide, gripSide);

  rb.applyForce(ToBt(up * suspension + forward * fx + side * fs), lever);
  rb.activate(true);

  w.grounded = true;
  w.point = point;
  w.normal = normal;
  w.forward = forward;
  w.sideways = side;
  w.force = suspension;
  // Both slips are speeds of the contact point along the ground, not ratios.
  w.forwardSlip = vForward;
  w.sidewaysSlip = vSide;
  w.collider = ray.hit ? ray.hit->component : nullptr;
  // On the ground the spin follows the forward speed as if rolling without slip: about 3.14 units
  // per second at radius 0.5 is 60 rpm. Motor torque changes it just through the body's motion.
  w.rpm = vForward / (2.0f * Pi * std::max(c._radius, 1e-3f)) * 60.0f;
  w.spinDegrees = std::fmod(w.spinDegrees + w.rpm * spinPerRpm * step, 360.0f);
}

}  // namespace engine::detail
