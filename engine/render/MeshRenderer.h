#pragma once
#include <memory>

#include "engine/base/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh with its object's transform: sub-mesh i with material i.
class MeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;  ///< shared with every copy of the object; null draws nothing

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) = default;

  engine::Bounds Bounds() const override;
  /// The mesh's own bounds (recomputed from its vertices when the mesh changes).
  engine::Bounds LocalBounds() const;
  void CollectDraws(DrawContext& context) const override;

 private:
  struct BoundsCache {
    const Mesh* mesh = nullptr;
    std::uint64_t version = 0;
    engine::Bounds bounds;
  };
  mutable Unshared<BoundsCache> _cache;
};

}  // namespace engine
