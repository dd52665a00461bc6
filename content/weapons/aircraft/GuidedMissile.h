#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The steered cruise missile: the menu's weapon that places it, the missile and its blast.
namespace AircraftWeapons {

/// The menu weapon (a ControllableFire) that places "GuidedMissile" where the player taps.
engine::GameObject& ControllableMissileTemplate(engine::Scene& store);
engine::GameObject& GuidedMissileTemplate(engine::Scene& store);
engine::GameObject& GuidedMissileBlast(engine::Scene& store);

}  // namespace AircraftWeapons
