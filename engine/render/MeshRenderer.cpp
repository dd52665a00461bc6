/*
 * Queues one draw for each non-empty sub-mesh and derives bounds from the vertices, cached until
 * the mesh pointer or its version changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Vertex edits must raise the mesh's version, or the cached box is returned unchanged.
engine::Bounds MeshRenderer::LocalBounds() const {
  if (!mesh) return {};
  BoundsCache& c = *_cache;
  if (c.mesh != mesh.get() || c.version != mesh->Version()) {
    // Builders may forget RecalculateBounds; the vertices are the truth.
    if (mesh->vertices.empty()) {
      c.bounds = {};
    } else {
      Vec3 mn = mesh->vertices[0], mx = mesh->vertices[0];
      for (const Vec3& v : mesh->vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
      }
      c.bounds = engine::Bounds::FromMinMax(mn, mx);
    }
    c.mesh = mesh.get();
    c.version = mesh->Version();
  }
  return c.bounds;
}

engine::Bounds MeshRenderer::Bounds() const {
  if (!mesh) return engine::Bounds(transform().Position(), Vec3{0.0f});
  return LocalBounds().Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::CollectDraws(DrawContext& context) const {
  if (!mesh || mesh->vertices.empty()) return;
  const Mat4& model = transform().LocalToWorldMatrix();
  // Measured at the object's origin, the matrix's translation column, and shared by all its
  // sub-meshes, so an off-centre mesh sorts by its pivot.
  const float depth = ViewDepth(context.camera, Vec3(model[3]));
  for (size_t s = 0; s < mesh->subMeshes.size(); ++s) {
    // The index still counts an empty sub-mesh, so the later ones keep their own material.
    if (mesh->subMeshes[s].empty()) continue;
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.material = MaterialFor(s);
    item.queue = item.material->RenderQueue();
    item.sortingOrder = sortingOrder;
    item.viewDepth = depth;
    item.mesh = mesh;
    item.subMesh = static_cast<int>(s);
    item.model = model;
    context.camera.items.push_back(std::move(item));
  }
}

}  // namespace engine
