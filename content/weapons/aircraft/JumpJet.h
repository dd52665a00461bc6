#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The steered jump jet: the menu's weapon that places it, the jet and what it lets go.
namespace AircraftWeapons {

/// The menu weapon (a ControllableFire) that places "JumpJet" where the player taps.
engine::GameObject& VTOLJetTemplate(engine::Scene& store);
engine::GameObject& JumpJetTemplate(engine::Scene& store);
engine::GameObject& VTOLBombTemplate(engine::Scene& store);
engine::GameObject& VTOLMissileTemplate(engine::Scene& store);

}  // namespace AircraftWeapons
