/*
 * Turns a list of points into one strip that faces the camera being drawn. Collecting draws brings
 * the points to world space, gives each a width and colour by its index, and lets Ribbon append
 * the geometry to the frame's shared list; the queued item keeps only its range in that list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/Ribbon.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("points", points);
  v("useWorldSpace", useWorldSpace);
  v("loop", loop);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
}

// An index out of range is dropped and the list does not grow, so SetPositionCount has to come
// first.
void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && static_cast<size_t>(index) < points.size()) points[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return Vec3{0.0f};
  return points[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> out;
  out.reserve(points.size());
  const Mat4& m = transform().LocalToWorldMatrix();
  for (const Vec3& p : points) out.push_back(Vec3(m * Vec4(p, 1.0f)));
  return out;
}

engine::Bounds LineRenderer::Bounds() const {
  const auto pts = WorldPoints();
  if (pts.empty()) return engine::Bounds(transform().Position(), Vec3{0.0f});
  Vec3 mn = pts[0], mx = pts[0];
  for (const Vec3& p : pts) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // The strip reaches half its width to each side of a point, so the wider end pads the whole box.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return engine::Bounds::FromMinMax(mn - Vec3{pad}, mx + Vec3{pad});
}

void LineRenderer::CollectDraws(DrawContext& context) const {
  const auto pts = WorldPoints();
  if (pts.size() < 2) return;
  std::vector<Ribbon::Point> ribbon;
  ribbon.reserve(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // Blends by index, not distance: the third of 5 points gets 2 / 4 = 0.5 however uneven the
    // spacing. The early return above keeps the divisor from being 0.
    const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    ribbon.push_back({pts[i], LerpUnclamped(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
  }
  DrawItem item;
  item.kind = DrawKind::Generated;
  item.material = MaterialFor(0);
  item.queue = item.material->RenderQueue();
  item.sortingOrder = sortingOrder;
  item.viewDepth = ViewDepth(context.camera, Bounds().center);
  // Read before Append grows the list, as it marks where this line's range begins.
  item.first = context.frame.generated.size();
  item.count = Ribbon::Append(ribbon, loop, context.camera, context.frame.generated);
  if (item.count) context.camera.items.push_back(std::move(item));
}

const Material& LineRenderer::DefaultMaterial() const {
  static const Material unlit("Unlit");
  return unlit;
}

}  // namespace engine
