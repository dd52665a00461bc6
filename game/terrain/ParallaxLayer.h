#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

/// A far layer of the backdrop that drifts with the camera by `_follow` of its sideways
/// movement (0 stands still like the city, 1 moves with the camera as the sky does), so
/// farther layers seem to pass more slowly as the camera pans.
class ParallaxLayer : public engine::Behaviour {
 public:
  // Set on the scene object.
  float _follow = 0.5f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 _rest{0.0f};
};
