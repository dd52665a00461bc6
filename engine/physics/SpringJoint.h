#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Pulls the two anchors together with a spring and damper whenever their distance
/// leaves [MinDistance, MaxDistance] (by more than the tolerance).
class SpringJoint final : public Joint {
 public:
  SpringJoint() = default;
  SpringJoint(const SpringJoint&) = default;

  float Spring() const { return _spring; }
  void SetSpring(float spring) { _spring = spring; }
  float Damper() const { return _damper; }
  void SetDamper(float damper) { _damper = damper; }
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float d) { _minDistance = d; }
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float d) { _maxDistance = d; }
  float Tolerance() const { return _tolerance; }
  void SetTolerance(float t) { _tolerance = t; }

  void Fields(FieldVisitor& v) override;

 private:
  float _spring = 10.0f;      ///< N/m, >= 0: pull per metre outside the slack range
  float _damper = 0.2f;       ///< N·s/m, >= 0: against the anchors' relative speed
  float _minDistance = 0.0f;  ///< m, >= 0: the spring pushes when the anchors come closer
  float _maxDistance = 0.0f;  ///< m, >= _minDistance: the spring pulls when they part further
  float _tolerance = 0.025f;  ///< m, >= 0: slack around the range before the spring acts
};

}  // namespace engine
