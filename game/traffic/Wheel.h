#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Joint;
class Rigidbody;
}  // namespace engine

/// The fairground wheel: hangs its gondolas on the rim and keeps the wheel turning while
/// every brace still holds it.
class Wheel : public engine::Behaviour {
 public:
  /// Spin the wheel starts with and torque that keeps it turning, about z.
  static constexpr float Spin = 0.25f;

  // Set on the template.
  /// Points in the wheel's frame; a gondola hangs at each but the first.
  std::vector<engine::Vec3> spawnPos;
  /// The wheel's body.
  engine::Ref<engine::Rigidbody> wheelObject;
  /// Gondola template. Its joints without a connected body are hung on the wheel.
  engine::Ref<engine::GameObject> podObject;
  /// Joints holding the wheel on its stand.
  std::vector<engine::Ref<engine::Joint>> braceJoints;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  /// False once any brace has broken (or lost what it held).
  bool BracesHold() const;
};
