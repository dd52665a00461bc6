#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The placed and timed explosives' templates and effects: the "C4" charge with its
/// "C4Blast", the "Firework" rocket with its "FireworkBurst", the "AntimatterExplosion"
/// point with its "AntimatterBurst".
namespace PlacedExplosives {

engine::GameObject& C4Template(engine::Scene& store);
engine::GameObject& C4Blast(engine::Scene& store);
engine::GameObject& FireworkTemplate(engine::Scene& store);
engine::GameObject& FireworkBurst(engine::Scene& store);
engine::GameObject& AntimatterTemplate(engine::Scene& store);
engine::GameObject& AntimatterBurst(engine::Scene& store);

}  // namespace PlacedExplosives

/// Declares the placed and timed explosives of the explosives family, with their effects,
/// sounds, menu entries, settings records and demos.
void DeclarePlacedExplosives();
