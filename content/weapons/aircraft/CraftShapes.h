#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Mesh;
class Scene;
}  // namespace engine

/// Low-poly pieces the jets and the guided missile are built from, and the wrecks the planes
/// leave, all lying along +z (the nose) with +y up.
namespace CraftShapes {

/// A faceted body of revolution about the z axis through `centre`: rings of (z, radius),
/// nose last; each band between two rings takes its colour from `bands` (the last colour
/// repeats), its lower half shaded towards `belly`.
void AddTube(engine::Mesh& m, const engine::Vec3& centre, const std::vector<std::pair<float, float>>& rings,
             const std::vector<engine::Color>& bands, const engine::Color& belly, int slices = 8);
/// A flat wing or fin: a quad given by its root (front and back z at `root`) and its tip
/// (front and back z at `tip`), `thickness` thick, top colour and underside colour.
void AddPanel(engine::Mesh& m, const engine::Vec3& root, const engine::Vec3& tip, float rootFront, float rootBack,
              float tipFront, float tipBack, float thickness, const engine::Color& top, const engine::Color& under);

/// One box of a wreck: where it sits on the wreck and how big it is.
struct WreckPiece {
  engine::Vec3 at, size;
};
/// Fills `wreck` with its box pieces, each named `pieceName`, coloured `burnt` over `charred`,
/// with a collider and a 3 kg body, then sets a smouldering "Fire" on it.
void AddWreck(engine::Scene& store, engine::GameObject& wreck, const std::string& pieceName,
              std::initializer_list<WreckPiece> pieces, const engine::Color& burnt, const engine::Color& charred);

}  // namespace CraftShapes
