#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// A ball joint with a cone limit (ragdoll limbs): the twist about the axis is limited
/// to [LowTwistLimit, HighTwistLimit] (used as a symmetric span of the larger of the
/// two), and the swing to Swing1Limit about SwingAxis and Swing2Limit about the third
/// axis. Angles in degrees.
class CharacterJoint final : public Joint {
 public:
  CharacterJoint() = default;
  CharacterJoint(const CharacterJoint&) = default;

  Vec3 SwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vec3& local);
  float LowTwistLimit() const { return _lowTwistLimit; }
  void SetLowTwistLimit(float degrees);
  float HighTwistLimit() const { return _highTwistLimit; }
  void SetHighTwistLimit(float degrees);
  float Swing1Limit() const { return _swing1Limit; }
  void SetSwing1Limit(float degrees);
  float Swing2Limit() const { return _swing2Limit; }
  void SetSwing2Limit(float degrees);

  void Fields(FieldVisitor& v) override;

 private:
  Vec3 _swingAxis{0.0f, 1.0f, 0.0f};
  float _lowTwistLimit = -20.0f;  ///< degrees, -180 to 0 (the twist is symmetric: the larger of the two)
  float _highTwistLimit = 70.0f;  ///< degrees, 0 to 180
  float _swing1Limit = 40.0f;
  float _swing2Limit = 40.0f;
};

}  // namespace engine
