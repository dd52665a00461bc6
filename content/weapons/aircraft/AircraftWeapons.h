#pragma once
#include <utility>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class GameObject;
class Mesh;
class Scene;
}  // namespace engine

/// The aircraft family's templates: the fired flying saucer, its bolt and its wreck.
namespace AircraftWeapons {

/// Adds a body of revolution about y through the rings (radius, height) to `m`, each band
/// one colour, faceted with `slices` sides: the saucers' hulls and domes.
void AddLathe(engine::Mesh& m, const std::vector<std::pair<float, float>>& rings, const std::vector<engine::Color>& bands,
              int slices, float yOffset = 0.0f);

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
