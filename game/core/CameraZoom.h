#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

class CameraDrag;
class InputProcess;

/// Zooms the play camera with the mouse wheel or a two-finger pinch, about the point
/// under the pointer (or between the fingers), within `_minimumZoom` to `_maximumZoom`
/// of the screen shape's own view; and re-frames the camera at once when the screen
/// changes size, keeping the zoom. The view for a shape is ChangeResolution's: 13 units
/// above the centre on narrow screens (width over height below 1.5), 10 on wider ones.
/// Sits on the camera rig beside CameraDrag, whose bounds the zoom's pan respects.
class CameraZoom : public engine::Behaviour {
 public:
  // Set on the scene object.
  float _minimumZoom = 0.6f;
  float _maximumZoom = 1.6f;
  /// Zoom factor per wheel notch (a notch up zooms in).
  float _wheelStep = 0.9f;

  /// 1 is the screen shape's own view; below 1 is closer.
  float Zoom() const { return _zoom; }
  /// Sets the zoom (clamped), keeping the world point under `screenPoint` where it is.
  void ZoomAbout(float zoom, const engine::Vec2& screenPoint);
  /// The orthographic half-height for a screen of that size at zoom 1.
  static float ViewFor(int width, int height);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  void Apply();

  engine::Ref<engine::Camera> _camera;
  engine::Ref<CameraDrag> _drag;
  engine::Ref<InputProcess> _input;
  float _zoom = 1.0f;
  int _width = 0, _height = 0;
  float _pinchDistance = 0.0f;
};
