#pragma once
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Mesh;
}

/// Low-poly pieces the jets and the guided missile are built from, all lying along +z
/// (the nose) with +y up.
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

}  // namespace CraftShapes
