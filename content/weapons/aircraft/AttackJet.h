#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The attack jet's templates: the jet, its cannon shell and hit, its wreck and its fireball.
namespace AircraftWeapons {

engine::GameObject& BomberPlaneA10Template(engine::Scene& store);
engine::GameObject& A10ShellTemplate(engine::Scene& store);
engine::GameObject& A10ShellHit(engine::Scene& store);
engine::GameObject& A10WreckTemplate(engine::Scene& store);
engine::GameObject& A10Explosion(engine::Scene& store);

}  // namespace AircraftWeapons
