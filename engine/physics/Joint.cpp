/*
 * Keeps the settings shared by the joints and tells the physics world's joint driver when they or
 * the component's life cycle change. `_state` decides what a setter does: while it is null the
 * value is only stored, and once it is set the driver is told as well. Structural settings go
 * through SettingsChanged, while derived classes use LiveSettingsChanged for values a live joint
 * can take over.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {

namespace {
detail::JointDriver& Driver() { return detail::PhysicsWorld::Get().Joints(); }
}  // namespace

// `_state` is left out of the list on purpose: the copy takes the settings but not the source's
// driver state.
Joint::Joint(const Joint& o)
    : Component(o),
      _connectedBody(o._connectedBody),
      _anchor(o._anchor),
      _axis(o._axis),
      _connectedAnchor(o._connectedAnchor),
      _autoConfigureConnectedAnchor(o._autoConfigureConnectedAnchor),
      _breakForce(o._breakForce),
      _breakTorque(o._breakTorque),
      _enableCollision(o._enableCollision) {}

// The check keeps a joint without driver state from reaching for the physics world while it is
// being destroyed.
Joint::~Joint() {
  if (_state.Get()) Driver().JointForget(*this, false);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  SettingsChanged();
}

void Joint::SetAnchor(const Vec3& local) {
  _anchor = local;
  SettingsChanged();
}

void Joint::SetAxis(const Vec3& local) {
  _axis = local;
  SettingsChanged();
}

void Joint::SetConnectedAnchor(const Vec3& anchor) {
  _connectedAnchor = anchor;
  SettingsChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigureConnectedAnchor = on;
  SettingsChanged();
}

void Joint::SetEnableCollision(bool on) {
  _enableCollision = on;
  SettingsChanged();
}

// Reads the figure held in the driver state, so a joint without one reports zero.
Vec3 Joint::CurrentForce() const {
  const detail::JointState* s = _state.Get();
  return s ? s->force : Vec3(0.0f);
}

Vec3 Joint::CurrentTorque() const {
  const detail::JointState* s = _state.Get();
  return s ? s->torque : Vec3(0.0f);
}

void Joint::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("connectedBody", _connectedBody);
  v("anchor", _anchor);
  v("axis", _axis);
  v("connectedAnchor", _connectedAnchor);
  v("autoConfigureConnectedAnchor", _autoConfigureConnectedAnchor);
  v("breakForce", _breakForce);
  v("breakTorque", _breakTorque);
  v("enableCollision", _enableCollision);
}

void Joint::Awake() { detail::PhysicsWorld::Get().EnsureRegistered(); }
void Joint::OnEnable() { Driver().JointEnabled(*this); }
void Joint::OnDisable() { Driver().JointDisabled(*this); }
void Joint::OnDestroy() { Driver().JointForget(*this, true); }

// Without driver state there is nothing to make again; the stored settings are enough.
void Joint::SettingsChanged() {
  if (_state.Get()) Driver().JointChanged(*this);
}

void Joint::LiveSettingsChanged() {
  if (_state.Get()) Driver().ApplyLive(*this);
}

}  // namespace engine
