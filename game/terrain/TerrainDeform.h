#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/core/TerrainGenerator.h"

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

class TerrainWater;

/// The deformable ground strip seen from the side. Vertices marked red on the prepared
/// mesh move; each has a height that craters, raising and a monster's feet change. Points
/// are compared with the mesh's own coordinates, so the ground sits at the world origin.
class TerrainDeform : public engine::Behaviour, public TerrainGenerator {
 public:
  /// Indices of the deformable vertices (red above 0.1 when created), in vertex order.
  std::vector<int> deformVerts;
  /// One height per entry of deformVerts.
  std::vector<float> terrainDensity;
  // Set on the template.
  std::vector<std::shared_ptr<engine::Material>> materials;
  /// Fall-off on [0, 1] for raising and lowering.
  engine::Curve curve;
  /// Height factor along the strip (0 at x = -50, 1 at x = 50) for coastal cities.
  engine::Curve coastalTerrain;
  /// The water among the children, found when created.
  engine::Ref<TerrainWater> water;

  /// Shapes the heights for the city, picks the material, fills the water and refreshes.
  void GenerateTerrain(bool bridge, int matIndex, bool coast) override;
  /// Writes the heights into the mesh and hands it to the display and the collider.
  void TerrainRefresh();
  /// Raises (amount > 0, darkening the earth) or lowers the ground within 3 of point.x for this frame.
  void ModifyTerrain(const engine::Vec3& point, float amount);
  /// A crater: depth intensity at point, none at range; heights stay in [1, 30].
  void DamageTerrain(const engine::Vec3& point, float intensity, float range);
  /// Moves the ground within 5 of point.x towards limit.y, unbounded.
  void DamageTerrainMonster(const engine::Vec3& point, const engine::Vec3& limit);
  /// The same, with the caller's time step.
  void DamageTerrainMonster(const engine::Vec3& point, const engine::Vec3& limit, float dt);

  /// The vertex of deformable entry i as the mesh holds it (y is the height after a refresh).
  engine::Vec3 DeformVertex(int i) const;
  /// The edited mesh: positions and the marking colours; the collider uses it.
  const std::shared_ptr<engine::Mesh>& TerrainMesh() const { return _mesh.Get(); }
  /// What the display draws: the same surface with the chosen material's colours.
  const std::shared_ptr<engine::Mesh>& DisplayMesh() const { return _display.Get(); }
  /// The index of the chosen entry of `materials`.
  int MaterialIndex() const { return _matIndex; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  void Select();
  void BuildDisplay();
  void PaintDisplay();
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Ref<engine::MeshCollider> _collider;
  // The template's mesh, never written; every ground edits its own copy of it.
  std::shared_ptr<const engine::Mesh> _prepared;
  engine::Unshared<std::shared_ptr<engine::Mesh>> _mesh;
  engine::Unshared<std::shared_ptr<engine::Mesh>> _display;
  // Heights as the city shaped them; digging below them darkens the earth.
  std::vector<float> _shaped;
  // Entries on the front face (the smallest z), left to right: the display lays a strip of
  // topsoil along them that follows every crater.
  std::vector<int> _front;
  std::vector<bool> _isFront;
  int _matIndex = 0;
};
