#include "game/core/CameraZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/CameraDrag.h"
#include "game/core/ChangeResolution.h"
#include "game/core/InputProcess.h"

void CameraZoom::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_minimumZoom", _minimumZoom);
  v("_maximumZoom", _maximumZoom);
  v("_wheelStep", _wheelStep);
  v("_camera", _camera);
  v("_drag", _drag);
  v("_input", _input);
  v("_zoom", _zoom);
}

void CameraZoom::Awake() {
  _camera = gameObject().GetComponentInChildren<engine::Camera>();
  _drag = gameObject().GetComponent<CameraDrag>();
  _input = gameObject().GetComponent<InputProcess>();
}

float CameraZoom::ViewFor(int width, int height) {
  // The floor of 1 avoids a division by zero. 1200 by 900 gives 1.33 and the size 13; 1600 by 900
  // gives 1.78 and 10.
  const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  return aspect < 1.5f ? ChangeResolution::NarrowOrthographicSize : ChangeResolution::WideOrthographicSize;
}

void CameraZoom::Apply() {
  if (engine::Camera* camera = _camera.Get()) camera->orthographicSize = ViewFor(_width, _height) * _zoom;
}

void CameraZoom::ZoomAbout(float zoom, const engine::Vec2& screenPoint) {
  engine::Camera* camera = _camera.Get();
  zoom = std::clamp(zoom, _minimumZoom, _maximumZoom);
  if (!camera || zoom == _zoom) return;
  // The world point under the pointer before and after; the rig moves by the difference.
  const engine::Vec3 before = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  _zoom = zoom;
  Apply();
  const engine::Vec3 after = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  engine::Vec3 shift{before.x - after.x, before.y - after.y, 0.0f};
  if (CameraDrag* drag = _drag.Get()) shift = drag->RestrictMovementToBounds(shift);
  transform().Translate(shift, engine::Space::World);
}

void CameraZoom::Update() {
  const int width = engine::Device::ScreenWidth(), height = engine::Device::ScreenHeight();
  if (width != _width || height != _height) {
    _width = width;
    _height = height;
    Apply();
  }
  if (_input && _input->IsProcessing()) {
    _pinchDistance = 0.0f;
    return;
  }
  // A pinch is two fingers on the city: fingers that went down on the interface (a thumb on
  // the stick, another on A or B) work the controls and never zoom.
  engine::Touch pinch[2];
  int onCity = 0;
  for (int i = 0; i < engine::Input::TouchCount() && onCity < 2; ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    if (!engine::EventSystem::TouchStartedOnInterface(t.fingerId)) pinch[onCity++] = t;
  }
  if (onCity >= 2) {
    const engine::Touch a = pinch[0], b = pinch[1];
    const float distance = glm::distance(a.position, b.position);
    // Fingers apart zoom in: the view shrinks by the ratio of the spans.
    if (_pinchDistance > 1.0f && distance > 1.0f) ZoomAbout(_zoom * _pinchDistance / distance, (a.position + b.position) * 0.5f);
    _pinchDistance = distance;
    return;
  }
  _pinchDistance = 0.0f;
  if (engine::Input::TouchCount() >= 2) return;
  const float wheel = engine::Input::MouseScrollDelta().y;
  if (wheel != 0.0f) ZoomAbout(_zoom * std::pow(_wheelStep, wheel), engine::Input::MousePosition());
}
