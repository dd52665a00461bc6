/*
 * Stores a hinge's limits and motor and hands each change to the base class, which applies it to a
 * live joint without making it again. Angle and speed are not kept here but asked of the world's
 * joint driver.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {

void HingeJoint::SetUseLimits(bool on) {
  _useLimits = on;
  LiveSettingsChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  _limits = limits;
  LiveSettingsChanged();
}

void HingeJoint::SetUseMotor(bool on) {
  _useMotor = on;
  LiveSettingsChanged();
}

void HingeJoint::SetMotor(const JointMotor& motor) {
  _motor = motor;
  LiveSettingsChanged();
}

float HingeJoint::Angle() const { return detail::PhysicsWorld::Get().Joints().HingeAngle(*this); }
float HingeJoint::Velocity() const { return detail::PhysicsWorld::Get().Joints().HingeVelocity(*this); }

// Base fields are visited first, and the two structs go member by member under dotted names.
void HingeJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v("useLimits", _useLimits);
  v("limits.min", _limits.min);
  v("limits.max", _limits.max);
  v("limits.bounciness", _limits.bounciness);
  v("useMotor", _useMotor);
  v("motor.targetVelocity", _motor.targetVelocity);
  v("motor.force", _motor.force);
  v("motor.freeSpin", _motor.freeSpin);
}

}  // namespace engine
