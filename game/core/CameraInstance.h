#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

/// Publishes the main camera, taken when this object is created, to code that has no
/// reference to it (the shake, the score labels).
class CameraInstance : public engine::Behaviour {
 public:
  static inline engine::Ref<engine::Camera> _mainCamera;

  /// The main camera, or null before any CameraInstance was created (or once it is gone).
  static engine::Camera* Instance() { return _mainCamera.Get(); }

  void Awake() override;
};
