/*
 * Records where an object has been and turns those points into a fading strip. Advance ages and
 * adds points, Bounds encloses them, and CollectDraws rebuilds the strip for each camera through
 * Ribbon. All three share one list ordered oldest first, whose points carry their birth in game
 * time.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/render/Ribbon.h"
#include "engine/scene/Transform.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("time", time);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("minVertexDistance", minVertexDistance);
  v("emitting", emitting);
}

void TrailRenderer::OnEnable() {
  // Points left from before the object was disabled would otherwise join its old place to its new
  // one.
  Clear();
  Renderer::OnEnable();
}

void TrailRenderer::Clear() { _points->clear(); }

void TrailRenderer::Advance(float) {
  auto& pts = *_points;
  const float now = Time::GameTime();
  // Runs before the emitting test, so a trail that stopped emitting still shrinks away.
  std::erase_if(pts, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  const Vec3 here = transform().Position();
  if (pts.empty() || glm::length(here - pts.back().position) >= minVertexDistance) pts.push_back({here, now});
}

engine::Bounds TrailRenderer::Bounds() const {
  const Vec3 here = transform().Position();
  Vec3 mn = here, mx = here;
  for (const Point& p : *_points) {
    mn = glm::min(mn, p.position);
    mx = glm::max(mx, p.position);
  }
  // The points are the strip's centre line; half the larger width covers its edges at any facing.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return engine::Bounds::FromMinMax(mn - Vec3{pad}, mx + Vec3{pad});
}

void TrailRenderer::CollectDraws(DrawContext& context) const {
  const auto& pts = *_points;
  // A time of zero or less also has to stop here, because ages are divided by it below.
  if (pts.empty() || time <= 0.0f) return;
  const float now = Time::GameTime();
  std::vector<Ribbon::Point> ribbon;
  ribbon.reserve(pts.size() + 1);
  // Head first: the strip starts at the object, even between added points.
  const Vec3 here = transform().Position();
  auto add = [&](const Vec3& p, float age) {
    // With time 5, startWidth 1 and endWidth 0, a point aged 2.5 s gets t = 0.5 and width 0.5.
    const float t = Clamp01(age / time);
    ribbon.push_back({p, LerpUnclamped(startWidth, endWidth, t), Color::Lerp(startColor, endColor, t)});
  };
  // Skipped when the newest point is already here, as a doubled point would give a segment without
  // length.
  if (emitting && glm::length(here - pts.back().position) > 1e-4f) add(here, 0.0f);
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) add(it->position, now - it->born);
  DrawItem item;
  item.kind = DrawKind::Generated;
  item.material = MaterialFor(0);
  item.queue = item.material->RenderQueue();
  item.sortingOrder = sortingOrder;
  item.viewDepth = ViewDepth(context.camera, here);
  // Must be read before Append, which grows the same list; it marks where this strip's vertices
  // begin.
  item.first = context.frame.generated.size();
  item.count = Ribbon::Append(ribbon, false, context.camera, context.frame.generated);
  // Append returns 0 for fewer than two points, and then no draw is added.
  if (item.count) context.camera.items.push_back(std::move(item));
}

const Material& TrailRenderer::DefaultMaterial() const {
  static const Material additive("Additive");
  return additive;
}

}  // namespace engine
