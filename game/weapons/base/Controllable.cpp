/*
 * Hands a newly placed steerable to the active scene's weapon menu, if there is one.
 */
#include "game/weapons/base/Controllable.h"

#include "engine/scene/SceneManager.h"
#include "game/core/WeaponMenu.h"

void Controllable::OnSpawn() {
  WeaponMenu* menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>();
  if (!menu) return;
  menu->OnButtonSelectWindow(2);
  menu->SetControllable(this);
}
