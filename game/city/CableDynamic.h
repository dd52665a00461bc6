#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class CharacterJoint;
class LineRenderer;
class Rigidbody;
}  // namespace engine

/// One link of a hanging cable (layer 20): a small body tied onward by its own joint,
/// drawing its segment to the next link.
class CableDynamic : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;
  /// Ties the link to the next link or to the end body.
  engine::Ref<engine::CharacterJoint> joint;
  /// Draws the segment; point 0 is the link, point 1 is set here (in the link's frame).
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// Still tied onward.
  bool connectedBody = true;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnJointBreak(float breakForce) override;
};
