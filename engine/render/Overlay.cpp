/*
 * Gathers screen-space triangles into one global list of batches, which callers can read in place
 * or swap out whole.
 */
#include "engine/render/Overlay.h"

namespace engine {
namespace {
std::vector<OverlayBatch> g_batches;
}

void Overlay::AddTriangles(const std::shared_ptr<const Texture>& texture, const OverlayVertex* vertices, size_t count,
                           const Vec4* clip) {
  if (count == 0) return;
  const bool hasClip = clip != nullptr;
  const Vec4 c = hasClip ? *clip : Vec4{0.0f};
  // Compares with the last batch only, which keeps the submission order: textures A, B, A make
  // three batches, not two.
  if (g_batches.empty() || g_batches.back().texture != texture || g_batches.back().hasClip != hasClip ||
      (hasClip && g_batches.back().clip != c))
    g_batches.push_back({texture, hasClip, c, {}});
  auto& v = g_batches.back().vertices;
  v.insert(v.end(), vertices, vertices + count);
}

void Overlay::AddQuad(const std::shared_ptr<const Texture>& texture, const OverlayVertex corners[4], const Vec4* clip) {
  // Splits along the diagonal from corner 0 to corner 2; both triangles keep the corners' winding.
  const OverlayVertex tris[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
  AddTriangles(texture, tris, 6, clip);
}

const std::vector<OverlayBatch>& Overlay::Batches() { return g_batches; }
void Overlay::Clear() { g_batches.clear(); }
std::vector<OverlayBatch> Overlay::Take() {
  std::vector<OverlayBatch> out;
  out.swap(g_batches);
  return out;
}
// Replaces the current list, dropping batches added since Take.
void Overlay::Restore(std::vector<OverlayBatch> batches) { g_batches = std::move(batches); }

}  // namespace engine
