#pragma once

namespace engine {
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
