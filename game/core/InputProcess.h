#pragma once
#include <functional>

#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/core/Recyclable.h"

namespace engine {
class Camera;
class Canvas;
struct RaycastHit;
}  // namespace engine

class FiredWeapon;
class Recyclable;

/// Turns the primary pointer into weapon firings: a press on the world (or, for weapons
/// that fire on release, the release after an aiming drag) takes a fresh copy of the
/// selected weapon from the pool and fires it. Keeps presses on the interface from
/// reaching the world, honours the menu's cool-down, draws the aiming arrows through the
/// menu and moves the drop marker. The game controller switches it on and off.
class InputProcess : public engine::Behaviour {
 public:
  // Set on the scene object.
  /// Layers the aiming ray can hit.
  int _selectableLayers = engine::Physics::DefaultRaycastLayers;
  /// The on-screen interface whose elements block presses; unset: any interface element.
  engine::Ref<engine::Canvas> _canvas;
  /// The weapon menu: a behaviour that implements WeaponMenu.
  engine::Ref<engine::Behaviour> _menu;

  /// Whether the particle beam is firing; the beam installs it, unset means it is not.
  static inline std::function<bool()> BeamFiring;

  /// The camera on this object (or below it), taken when the object is created.
  engine::Camera* Camera() const;
  /// A ray from the camera through the pointer, up to 1000 units, against
  /// `_selectableLayers`, triggers ignored; the nearest hit.
  bool Raycast3D(engine::RaycastHit& hit) const;
  /// The pointer is over an element of `_canvas`.
  bool IsMouseOverUI() const;
  /// The particle beam is firing or the pointer is over the interface; the camera does
  /// not pan meanwhile.
  bool IsProcessing() const;
  /// The menu selected a weapon template (a FireWeaponBase), or none; the selecting tap
  /// never also fires.
  void SetProjectile(FiredWeapon* projectile);
  /// Fires a pooled copy of the selected weapon unless the selecting tap, the cool-down
  /// or no selection forbids it; a drag first moves the drop marker.
  void FireProjectile();

  /// The selected template, or null.
  FiredWeapon* Projectile() const;
  engine::Vec2 MouseDown() const { return _mouseDown; }
  bool MouseOverUI() const { return _mouseOverUI; }
  bool OnMouseButtonDownClickedUI() const { return _onMouseButtonDownClickedUI; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  /// The selected template's pooled behaviour; the weapon is reached through FiredWeapon.
  engine::Ref<Recyclable> _projectile;
  engine::Ref<engine::Camera> _mainCamera;
  bool _setWeapon = false;
  engine::Vec2 _mouseDown{0.0f};
  bool _mouseOverUI = false;
  bool _onMouseButtonDownClickedUI = false;
};
