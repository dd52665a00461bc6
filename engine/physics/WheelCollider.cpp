/*
 * Holds a wheel's settings and answers queries from the WheelState record behind _state, while the
 * world's JointDriver is told when the wheel is enabled, disabled or forgotten. The queries cope
 * with a missing record, so they may be called before one exists.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
detail::JointDriver& Driver() { return detail::PhysicsWorld::Get().Joints(); }
}  // namespace

// Copies the settings but leaves _state at its default, so two wheels never share one record.
WheelCollider::WheelCollider(const WheelCollider& o)
    : Component(o),
      _radius(o._radius),
      _suspensionDistance(o._suspensionDistance),
      _suspensionSpring(o._suspensionSpring),
      _mass(o._mass),
      _motorTorque(o._motorTorque),
      _brakeTorque(o._brakeTorque),
      _steerAngle(o._steerAngle),
      _forwardFriction(o._forwardFriction),
      _sidewaysFriction(o._sidewaysFriction),
      _layerMask(o._layerMask) {}

// Covers a wheel that still has its record when it is destroyed.
WheelCollider::~WheelCollider() {
  if (_state.Get()) Driver().WheelForget(*this);
}

bool WheelCollider::IsGrounded() const {
  const detail::WheelState* s = _state.Get();
  return s && s->present && s->grounded;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!IsGrounded()) return false;
  const detail::WheelState& s = *_state.Get();
  hit = WheelHit{s.point, s.normal, s.forward, s.sideways, s.force, s.forwardSlip, s.sidewaysSlip, s.collider};
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  const detail::WheelState* s = _state.Get();
  // Distance from the suspension's top to the wheel centre. With radius 0.5, a hit at 0.6 m gives
  // a drop of 0.1 m; off the ground the wheel hangs at full travel.
  const float drop = s && s->grounded ? s->hitDistance - _radius : _suspensionDistance;
  position = t.Position() - t.Up() * drop;
  // Read right to left: spin about the axle first, then steer, then the object's rotation.
  // Swapping the first two would make the axle ignore the steering.
  rotation = t.Rotation() * AngleAxis(_steerAngle, Vec3(0, 1, 0)) * AngleAxis(s ? s->spinDegrees : 0.0f, Vec3(1, 0, 0));
}

float WheelCollider::Rpm() const {
  const detail::WheelState* s = _state.Get();
  return s ? s->rpm : 0.0f;
}

Rigidbody* WheelCollider::AttachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void WheelCollider::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("radius", _radius);
  v("suspensionDistance", _suspensionDistance);
  v("suspensionSpring.spring", _suspensionSpring.spring);
  v("suspensionSpring.damper", _suspensionSpring.damper);
  v("suspensionSpring.targetPosition", _suspensionSpring.targetPosition);
  v("mass", _mass);
  v("motorTorque", _motorTorque);
  v("brakeTorque", _brakeTorque);
  v("steerAngle", _steerAngle);
  v("forwardFriction", _forwardFriction);
  v("sidewaysFriction", _sidewaysFriction);
  v("layerMask", _layerMask);
}

void WheelCollider::Awake() { detail::PhysicsWorld::Get().EnsureRegistered(); }
void WheelCollider::OnEnable() { Driver().WheelEnabled(*this); }
void WheelCollider::OnDisable() { Driver().WheelDisabled(*this); }
void WheelCollider::OnDestroy() { Driver().WheelForget(*this); }

}  // namespace engine
