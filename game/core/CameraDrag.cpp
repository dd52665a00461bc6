/*
 * Pans the rig by casting a ray from the pointer to the ground and shifting by the change since
 * the last step. A press stores the grabbed ground point and the screen position; once the pointer
 * is far enough from the press, each step is mirrored on x and z, restricted to the bounds and
 * applied in world space. Update handles releases and second fingers before it returns for a busy
 * InputProcess, so a drag can end during that time but not start or move.
 */
#include "game/core/CameraDrag.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/InputProcess.h"

namespace {
constexpr float RayLength = 1000.0f;
}

void CameraDrag::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_dragOrigin", _dragOrigin);
  v("_firstPressPos", _firstPressPos);
  v("_camera", _camera);
  v("_input", _input);
  v("_raycastHitLayerMask", _raycastHitLayerMask);
  v("minimumSwipe", minimumSwipe);
  v("_cameraBounds", _cameraBounds);
  v("_dragging", _dragging);
}

void CameraDrag::Awake() {
  _input = gameObject().GetComponent<InputProcess>();
  _camera = gameObject().GetComponentInChildren<engine::Camera>();
}

void CameraDrag::Update() {
  if (engine::Input::GetMouseButtonUp(0)) _dragging = false;
  // Two fingers pinch-zoom (CameraZoom); the drag waits for a fresh press.
  if (engine::Input::TouchCount() >= 2) _dragging = false;
  if (_input && _input->IsProcessing()) return;

  const engine::Vec2 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    _dragOrigin = GetRaycastHitGroundPos();
    // Stays fixed for the whole drag, so a pointer brought back within minimumSwipe of the press
    // stops moving the rig.
    _firstPressPos = {pointer.x, pointer.y, 0.0f};
    // Only a press seen here starts a drag; a button held since a blocked press or a pinch does
    // not pan.
    _dragging = true;
  } else if (engine::Input::GetMouseButton(0) && _dragging &&
             glm::distance(engine::Vec3{pointer.x, pointer.y, 0.0f}, _firstPressPos) > minimumSwipe) {
    const engine::Vec3 ground = GetRaycastHitGroundPos();
    // Height follows the pointer unmirrored, as the rig always did.
    engine::Vec3 movement{-(ground.x - _dragOrigin.x), ground.y - _dragOrigin.y, -(ground.z - _dragOrigin.z)};
    movement = RestrictMovementToBounds(movement);
    transform().Translate(movement, engine::Space::World);
    // The ray was cast before the rig moved, so the point now under the pointer on flat ground is
    // shifted by the same step. With the origin at x = 5 and ground at 7, the rig moves by -2 and
    // the origin is 5 again. If the bounds cancelled the step, the origin becomes 7, and dragging
    // back responds at once.
    _dragOrigin = ground + movement;
  }
}

engine::Vec3 CameraDrag::GetRaycastHitGroundPos() const {
  if (!_camera) return engine::Vec3{0.0f};
  const engine::Ray ray = _camera->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHit hit;
  // Trigger colliders are ignored, so a volume on a ground layer cannot be grabbed.
  if (engine::Physics::Raycast(ray, hit, RayLength, _raycastHitLayerMask, engine::QueryTriggerInteraction::Ignore))
    return hit.point;
  return engine::Vec3{0.0f};
}

engine::Vec3 CameraDrag::RestrictMovementToBounds(engine::Vec3 m) const {
  const engine::Collider* bounds = _cameraBounds.Get();
  if (!bounds) return m;
  const engine::Bounds box = bounds->Bounds();
  const engine::Vec3 p = transform().Position();
  const engine::Vec3 lo = box.center - box.extents;
  const engine::Vec3 hi = box.center + box.extents;
  // Only an outward step is dropped, so a rig already outside can return: with lo.x = -10 and p.x
  // = -12, a step of -1 becomes 0 while +1 stays. The step is dropped whole, not shortened, so the
  // rig may stop just before the edge.
  if ((m.x < 0.0f && p.x + m.x < lo.x) || (m.x > 0.0f && p.x + m.x > hi.x)) m.x = 0.0f;
  if ((m.z < 0.0f && p.z + m.z < lo.z) || (m.z > 0.0f && p.z + m.z > hi.z)) m.z = 0.0f;
  return m;
}
