#include "game/weapons/base/Controllable.h"

#include "engine/scene/SceneManager.h"
#include "game/core/WeaponMenu.h"

namespace {

/// The menu's window of the A, B and remove buttons.
constexpr int SteeringWindow = 2;

}  // namespace

void Controllable::OnSpawn() { TakeControls(); }

void Controllable::TakeControls() {
  engine::Scene& scene = engine::SceneManager::Active();
  WeaponMenu* menu = scene.FindObjectOfType<WeaponMenu>();
  if (!menu) return;
  // The one steered so far goes first: its removal closes the window and clears the menu's
  // steerable, and both are then given to this one.
  for (Controllable* other : scene.FindObjectsOfType<Controllable>())
    if (other != this) other->Deactivate();
  // Asking for the window again would close it.
  if (menu->WindowShown() != SteeringWindow) menu->OnButtonSelectWindow(SteeringWindow);
  menu->SetControllable(this);
}
