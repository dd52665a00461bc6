#include "game/city/CombineShatterMesh.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/city/PieceRigidbody.h"

void CombineShatterMesh::Awake() {
  _processMeshFilters.assign(static_cast<size_t>(_batchProcessMerge > 0 ? _batchProcessMerge : 0), {});
  if (_repeatCheckDelay > 0.0f)
    InvokeRepeating([this] { CombineShatteredMesh(); }, _repeatCheckDelay, _repeatCheckDelay);
}

int CombineShatterMesh::GetBatchMeshMergeProcess() {
  auto& registry = _pieceRigidbodies;
  if (registry.empty()) return 0;
  int stored = 0;
  int vertices = 0;
  const int capacity = static_cast<int>(_processMeshFilters.size());
  // Entries leave from anywhere in the list: they are marked here and swept out once.
  bool removed = false;
  for (size_t i = registry.size(); i-- > 0;) {
    if (stored >= capacity) break;
    PieceRigidbody* piece = registry[i].Get();
    if (!piece || piece->IsDestroying() || piece->gameObject().IsDestroying()) {
      registry[i].Reset();
      removed = true;
      continue;
    }
    if (!piece->IsRestingAfterMoved()) continue;
    engine::MeshRenderer* renderer = piece->gameObject().GetComponent<engine::MeshRenderer>();
    const int count = renderer && renderer->mesh ? static_cast<int>(renderer->mesh->vertices.size()) : 0;
    // Over the budget: this piece and the rest wait for the next pass.
    if (_bakeVertexBudget > 0 && stored > 0 && vertices + count > _bakeVertexBudget) break;
    vertices += count;
    _processMeshFilters[static_cast<size_t>(stored++)] = renderer;
    registry[i].Reset();
    removed = true;
    piece->RemoveFromPhysics();
  }
  if (removed) std::erase_if(registry, [](const engine::Ref<PieceRigidbody>& r) { return !r.Get(); });
  return stored;
}

void CombineShatterMesh::CombineShatteredMesh() {
  const int gathered = GetBatchMeshMergeProcess();
  if (gathered == 0) return;
  engine::MeshRenderer* current = _shatteredBuildingMF.Get();
  if (!current) {
    // Without a combined-mesh object there is nowhere to bake; the pieces stay static.
    for (auto& slot : _processMeshFilters) slot.Reset();
    return;
  }

  int total = current->mesh ? static_cast<int>(current->mesh->vertices.size()) : 0;
  std::vector<engine::Mesh::CombineInstance> combine(static_cast<size_t>(gathered) + 1);
  int place = 0;
  for (int i = 0; i < gathered; ++i) {
    engine::MeshRenderer* slot = _processMeshFilters[static_cast<size_t>(i)].Get();
    if (!slot) break;
    const auto& pieceMesh = slot->mesh;
    const int vertices = pieceMesh ? static_cast<int>(pieceMesh->vertices.size()) : 0;
    total += vertices;
    if (total >= VertexLimit) {
      // The crossing piece opens the next mesh; the full one keeps what came before it.
      combine.resize(static_cast<size_t>(place) + 1);
      FinishAddingMesh(place, combine);
      engine::GameObject& next = gameObject().scene()->CreateObject("mesh", &transform());
      next.SetLayer(gameObject().Layer());
      auto& renderer = next.AddComponent<engine::MeshRenderer>();
      renderer.SetSharedMaterial(current->SharedMaterial());
      renderer.mesh = std::make_shared<engine::Mesh>();
      _shatteredBuildingMF = &renderer;
      current = &renderer;
      combine.assign(static_cast<size_t>(gathered - i) + 1, {});
      place = 0;
      // The new mesh starts with the crossing piece, so it too stays under the limit.
      total = vertices;
    }
    auto& entry = combine[static_cast<size_t>(place++)];
    entry.mesh = pieceMesh;
    entry.matrix = current->transform().WorldToLocalMatrix() * slot->transform().LocalToWorldMatrix();
    // Hidden: its triangles are drawn by the combined mesh; its static collider stays.
    slot->SetEnabled(false);
  }
  FinishAddingMesh(place, combine);
  for (auto& slot : _processMeshFilters) slot.Reset();
}

void CombineShatterMesh::FinishAddingMesh(int originalMeshIndex, std::vector<engine::Mesh::CombineInstance>& combine) {
  engine::MeshRenderer* current = _shatteredBuildingMF.Get();
  if (!current || originalMeshIndex < 0 || originalMeshIndex >= static_cast<int>(combine.size())) return;
  // The combined mesh already lies in its object's frame, so it goes in unmoved.
  auto& own = combine[static_cast<size_t>(originalMeshIndex)];
  own.mesh = current->mesh;
  own.matrix = engine::Mat4{1.0f};
  if (originalMeshIndex != static_cast<int>(combine.size()) - 1)
    engine::Log::Info("originalMeshIndex != combine.Length -1");
  std::vector<engine::Mesh::CombineInstance> parts;
  parts.reserve(combine.size());
  for (auto& entry : combine)
    if (entry.mesh) parts.push_back(entry);
  current->mesh = engine::Mesh::Combine(parts, true);
}

void CombineShatterMesh::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_shatteredBuildingMF", _shatteredBuildingMF);
  v("_repeatCheckDelay", _repeatCheckDelay);
  v("_batchProcessMerge", _batchProcessMerge);
  v("_vertexLimit", _vertexLimit);
  v("_bakeVertexBudget", _bakeVertexBudget);
}
