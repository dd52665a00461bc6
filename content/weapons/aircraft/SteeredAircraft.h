#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// Templates of the aircraft the player steers from the "Aircraft" panel: the heavy-lift
/// helicopter with its crane, and the steerable saucer the play scene keeps hidden.
namespace SteeredAircraft {

/// The menu weapon that places the helicopter (a ControllableFire).
engine::GameObject& ChinookFireTemplate(engine::Scene& store);
/// The helicopter itself, its crane point and rope.
engine::GameObject& ChinookTemplate(engine::Scene& store);
/// One link of the crane's chain and the crane's hook.
engine::GameObject& CraneLinkTemplate(engine::Scene& store);
engine::GameObject& CraneHookTemplate(engine::Scene& store);
/// The menu weapon that shows the scene's steerable saucer (a UFOControllableFire).
engine::GameObject& UFOControllableFireTemplate(engine::Scene& store);
/// The steerable saucer, its attack beam, tractor beam and lights; its warp flash.
engine::GameObject& SteerableSaucerTemplate(engine::Scene& store);
engine::GameObject& SaucerWarpTemplate(engine::Scene& store);
/// Puts the hidden steerable saucer into the play scene.
void AddSteerableSaucerToPlayScene(engine::Scene& scene);
/// A layer-4 goal volume of `size` centred at `centre` under the city: flying the
/// helicopter into it unlocks I_AM_THE_CAPTAIN_NOW.
engine::GameObject& AddHelicopterGoal(engine::Scene& store, engine::GameObject& city, float centreX, float centreY,
                                      float width, float height);

}  // namespace SteeredAircraft

/// Declares the steered aircraft in the "Aircraft" panel (called by DeclareAircraftWeapons).
void DeclareSteeredAircraft();
