#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The aircraft family's templates: the fired flying saucer, its bolt and its wreck.
namespace AircraftWeapons {

engine::GameObject& UFOTemplate(engine::Scene& store);
engine::GameObject& UFOBlastTemplate(engine::Scene& store);
/// The bolt's green burst (pooled).
engine::GameObject& UFOBlastEffect(engine::Scene& store);
/// The saucer's pooled wreck (a UfoDestroyed) and its unpooled spark shower.
engine::GameObject& UfoDestroyedTemplate(engine::Scene& store);
engine::GameObject& UfoDebrisTemplate(engine::Scene& store);
/// The propeller bomber, its bombs and its wreck.
engine::GameObject& BomberPlaneTemplate(engine::Scene& store);
engine::GameObject& BomberBombTemplate(engine::Scene& store);
engine::GameObject& BomberWreckTemplate(engine::Scene& store);

}  // namespace AircraftWeapons

/// Declares the aircraft family: its menu weapons in the "Aircraft" panel.
void DeclareAircraftWeapons();
