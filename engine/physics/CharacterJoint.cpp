/*
 * Adds a swing axis and twist and swing limits, in degrees, to Joint. Each setter stores its value
 * as given and then calls SettingsChanged.
 */
#include "engine/physics/CharacterJoint.h"

namespace engine {

void CharacterJoint::SetSwingAxis(const Vec3& local) {
  _swingAxis = local;
  SettingsChanged();
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
  _lowTwistLimit = degrees;
  SettingsChanged();
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
  _highTwistLimit = degrees;
  SettingsChanged();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
  _swing1Limit = degrees;
  SettingsChanged();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
  _swing2Limit = degrees;
  SettingsChanged();
}

// Visits the base joint's fields before its own, under names that are separate strings from the
// members.
void CharacterJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v("swingAxis", _swingAxis);
  v("lowTwistLimit", _lowTwistLimit);
  v("highTwistLimit", _highTwistLimit);
  v("swing1Limit", _swing1Limit);
  v("swing2Limit", _swing2Limit);
}

}  // namespace engine
