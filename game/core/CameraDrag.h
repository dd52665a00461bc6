#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/core/Layers.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

class InputProcess;

/// Pans the camera rig by dragging the ground: the grabbed ground point stays under the
/// pointer, and the rig stays inside the bounds box on x and z. Sits beside InputProcess;
/// the camera is on this object or below it (the shake moves that child).
class CameraDrag : public engine::Behaviour {
 public:
  // Set on the scene object.
  /// Layers that count as ground for dragging.
  int _raycastHitLayerMask = Layers::Mask(Layers::Ground);
  /// Pixels the pointer must move from the press before the camera follows.
  float minimumSwipe = 0.5f;
  /// Its axis-aligned box limits the rig's x and z.
  engine::Ref<engine::Collider> _cameraBounds;

  /// The ground point under the pointer, or (0, 0, 0) when the ray meets no ground.
  engine::Vec3 GetRaycastHitGroundPos() const;
  /// Drops the x or z part of a step that would take the rig out of the box on that axis.
  engine::Vec3 RestrictMovementToBounds(engine::Vec3 movement) const;

  bool Dragging() const { return _dragging; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 _dragOrigin{0.0f};
  engine::Vec3 _firstPressPos{0.0f};
  engine::Ref<engine::Camera> _camera;
  engine::Ref<InputProcess> _input;
  bool _dragging = false;
};
