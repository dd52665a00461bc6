#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class InputProcess;
class Menu;

/// Registers the projectile weapons' templates and the headless command `select NAME`,
/// which presses the weapon button of that weapon (names ignore case).
void RegisterWeaponContent();

/// The weapon menu of the play scene on `canvas`: the "Weapons" category button with its
/// panel of weapon buttons, the weather, background and sound buttons, the aiming arrows.
Menu& AddWeaponMenuToPlayScene(engine::Scene& scene, engine::Transform& canvas, InputProcess& input);

/// The weapons whose use counts towards the weaponsmith achievement: the template of every
/// weapon the menu offers, in the menu's order (`WeaponController::weaponsList`).
std::vector<engine::Ref<engine::GameObject>> WeaponsListOfMenu(const Menu& menu);
