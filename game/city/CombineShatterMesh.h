#pragma once
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

class PieceRigidbody;

/// The debris merger (one per city): twice a second it takes pieces that have fallen,
/// turned and come to rest out of the simulation (their colliders stay, static) and bakes
/// their triangles into a few large static meshes, starting a fresh mesh whenever the
/// running vertex total reaches the limit. A pass bakes at most `_bakeVertexBudget`
/// vertices of new pieces, so no frame spends long on it; the rest wait for the next pass.
class CombineShatterMesh : public engine::Behaviour {
 public:
  /// A combined mesh is closed once the running vertex total reaches this.
  static constexpr int VertexLimit = 64000;

  /// Loose pieces waiting to be baked; shared by every block and kept across scenes
  /// (entries of deleted pieces are dropped by the next pass).
  static inline std::vector<engine::Ref<PieceRigidbody>> _pieceRigidbodies;

  // Set on the template.
  /// The current combined-mesh object's renderer; its shared material serves every combined mesh.
  engine::Ref<engine::MeshRenderer> _shatteredBuildingMF;
  /// Seconds between merge passes.
  float _repeatCheckDelay = 0.5f;
  /// Size of the gathering buffer: the most pieces baked in one pass.
  int _batchProcessMerge = 1000;
  int _vertexLimit = VertexLimit;
  /// The most vertices of new pieces one pass bakes (0: no limit). About 1.5 ms of merging
  /// on this machine at 12000, with a full 64000-vertex mesh to copy.
  int _bakeVertexBudget = 12000;

  /// One merge pass: gather resting pieces, then bake them.
  void CombineShatteredMesh();
  /// Walks the registry from its end, drops dead entries and stores the renderers of
  /// resting pieces (which lose their physics) in the gathering buffer. Returns how many.
  int GetBatchMeshMergeProcess();
  /// Puts the current combined mesh into place `originalMeshIndex` of `combine` and
  /// rebuilds the current combined object's mesh from all the entries.
  void FinishAddingMesh(int originalMeshIndex, std::vector<engine::Mesh::CombineInstance>& combine);

  /// The gathering buffer (read by tests and figures).
  const std::vector<engine::Ref<engine::MeshRenderer>>& ProcessMeshFilters() const { return _processMeshFilters; }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> _processMeshFilters;
};
