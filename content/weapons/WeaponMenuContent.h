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

/// Declares every weapon family (their templates with them) and registers the headless
/// commands `select NAME`, which presses the weapon button of that weapon (names ignore
/// case), and `city INDEX`.
void RegisterWeaponContent();

/// The weapon menu of the play scene on `canvas`: a button and panel per declared weapon
/// category (WeaponRegistry), the cities panel, the weather, background and sound buttons, the aiming arrows.
Menu& AddWeaponMenuToPlayScene(engine::Scene& scene, engine::Transform& canvas, InputProcess& input);

/// The weapons whose use counts towards the weaponsmith achievement: the template of every
/// weapon the menu offers, in the menu's order (`WeaponController::weaponsList`), from the
/// weapon declarations.
std::vector<engine::Ref<engine::GameObject>> DeclaredWeaponsList();
