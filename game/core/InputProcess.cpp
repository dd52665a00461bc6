/*
 * Follows the primary pointer through press, hold and release, and sorts each step into interface
 * or world. Weapons that fire on press go straight to FireProjectile; the others show arrows while
 * held and fire on release. FireProjectile checks the selection and cool-down, places the drop
 * marker after a drag, then fires a copy from the pool. SetProjectile blocks firing until the end
 * of an Update.
 */
#include "game/core/InputProcess.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/FiredWeapon.h"
#include "game/core/PoolManager.h"
#include "game/core/ProjectileDropPosition.h"
#include "game/core/WeaponMenu.h"

namespace {

/// Pixels the pointer must travel from the press before a release counts as an aiming drag.
constexpr float AimDragPixels = 10.0f;
/// The aimed point stays at least this far below the press point, in screen pixels.
constexpr float MinimumDropPixels = 75.0f;
/// World units between the aimed point and the drop marker.
constexpr float DropMarkerDistance = 50.0f;
constexpr float RayLength = 1000.0f;

}  // namespace

void InputProcess::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_projectile", _projectile);
  v("_mainCamera", _mainCamera);
  v("_selectableLayers", _selectableLayers);
  v("_canvas", _canvas);
  v("_menu", _menu);
  v("_setWeapon", _setWeapon);
  v("_mouseDown", _mouseDown);
  v("_mouseOverUI", _mouseOverUI);
  v("_onMouseButtonDownClickedUI", _onMouseButtonDownClickedUI);
}

void InputProcess::Awake() { _mainCamera = gameObject().GetComponentInChildren<engine::Camera>(); }

engine::Camera* InputProcess::Camera() const { return _mainCamera.Get(); }

FiredWeapon* InputProcess::Projectile() const { return dynamic_cast<FiredWeapon*>(_projectile.Get()); }

void InputProcess::Update() {
  WeaponMenu* menu = dynamic_cast<WeaponMenu*>(_menu.Get());
  const engine::Vec2 pointer = engine::Input::MousePosition();

  _mouseOverUI = IsMouseOverUI();

  if (engine::Input::GetMouseButtonDown(0)) {
    if (_mouseOverUI) {
      // Remembers where the press began, so sliding from a button onto the world neither draws
      // arrows nor fires.
      _onMouseButtonDownClickedUI = true;
    } else {
      _onMouseButtonDownClickedUI = false;
      _mouseDown = pointer;
      if (FiredWeapon* weapon = Projectile(); weapon && !weapon->GetReleaseToFire()) FireProjectile();
    }
  }

  if (!_mouseOverUI && !_onMouseButtonDownClickedUI && engine::Input::GetMouseButton(0)) {
    FiredWeapon* weapon = Projectile();
    if (weapon && weapon->GetReleaseToFire() && glm::distance(pointer, _mouseDown) > AimDragPixels && menu)
      menu->SetArrows(_mouseDown, pointer);
  }

  if (engine::Input::GetMouseButtonUp(0)) {
    if (menu) menu->HideArrows();
    // A release over the interface leaves both flags for the next release on the world.
    if (!_mouseOverUI) {
      // Distance is not tested here: a release within 10 pixels of the press also fires, and
      // FireProjectile then leaves the marker where it was.
      if (FiredWeapon* weapon = Projectile(); weapon && weapon->GetReleaseToFire() && !_onMouseButtonDownClickedUI)
        FireProjectile();
      _mouseOverUI = false;
      _onMouseButtonDownClickedUI = false;
    }
  }

  // Cleared last, so a weapon selected before this Update cannot fire during it.
  _setWeapon = false;
}

void InputProcess::FireProjectile() {
  FiredWeapon* weapon = Projectile();
  WeaponMenu* menu = dynamic_cast<WeaponMenu*>(_menu.Get());
  if (_setWeapon || !weapon) return;
  // A refused shot returns before SetCooldown, so tapping too early does not restart the wait.
  if (menu && menu->GetCoolDownFillAmount(0) > 0.0f) {
    menu->OnFireRefused();
    return;
  }
  if (menu) menu->SetCooldown(0);

  const engine::Vec2 pointer = engine::Input::MousePosition();
  ProjectileDropPosition* marker = ProjectileDropPosition::Instance.Get();
  if (glm::distance(pointer, _mouseDown) > AimDragPixels && marker && _mainCamera) {
    // The aimed point never lies less than 75 pixels below the press, so the direction
    // to the press point is never zero.
    const float y = std::min(pointer.y, _mouseDown.y - MinimumDropPixels);
    const engine::Vec3 world = _mainCamera->ScreenToWorldPoint({pointer.x, y, 0.0f});
    // Press at (400, 500), release at (400, 480): y becomes min(480, 425) = 425, the direction is
    // (0, 1), and the marker lands 50 units above the aimed world point, keeping its own z.
    const engine::Vec2 towardsPress = glm::normalize(engine::Vec2{_mouseDown.x - pointer.x, _mouseDown.y - y});
    engine::Transform& t = marker->transform();
    t.SetPosition({world.x + DropMarkerDistance * towardsPress.x, world.y + DropMarkerDistance * towardsPress.y,
                   t.Position().z});
  }

  PoolManager* pool = PoolManager::Instance.Get();
  if (!pool) {
    engine::Log::Warning("no pool to take " + weapon->PoolObject().gameObject().name + " from");
    return;
  }
  if (Recyclable* copy = pool->NewObject(weapon->PoolObject(), engine::Vec3{0.0f}, engine::QuatIdentity))
    if (auto* fired = dynamic_cast<FiredWeapon*>(copy)) fired->FireWeapon(*this);
}

bool InputProcess::Raycast3D(engine::RaycastHit& hit) const {
  if (!_mainCamera) return false;
  const engine::Ray ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  return engine::Physics::Raycast(ray, hit, RayLength, _selectableLayers, engine::QueryTriggerInteraction::Ignore);
}

bool InputProcess::IsMouseOverUI() const {
  const engine::Canvas* canvas = _canvas.Get();
  if (!canvas) return engine::EventSystem::IsPointerOverGameObject();
  // With a canvas set, only elements below it block the pointer; hits on other canvases are passed
  // over.
  for (const engine::RaycastResult& r : engine::EventSystem::RaycastAll(engine::Input::MousePosition()))
    if (r.gameObject && r.gameObject->transform().IsChildOf(canvas->transform())) return true;
  return false;
}

// Asks afresh instead of reading _mouseOverUI, so callers such as CameraZoom get the current
// answer whichever Update runs first.
bool InputProcess::IsProcessing() const { return (BeamFiring && BeamFiring()) || IsMouseOverUI(); }

void InputProcess::SetProjectile(FiredWeapon* projectile) {
  _setWeapon = true;
  // Keeps the weapon's pooled behaviour, from which Projectile casts back to FiredWeapon; null
  // clears the selection.
  _projectile = projectile ? &projectile->PoolObject() : nullptr;
}
