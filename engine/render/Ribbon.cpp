/*
 * Builds camera-facing strip geometry on the CPU. A first pass finds a left and a right edge
 * position for each point, and a second joins neighbouring pairs into triangles added to the
 * caller's vertex list, so adjacent segments meet without gaps.
 */
#include "engine/render/Ribbon.h"

namespace engine {

size_t Ribbon::Append(const std::vector<Point>& pts, bool loop, const CameraDraw& camera, std::vector<DrawVertex>& out) {
  const size_t n = pts.size();
  if (n < 2) return 0;
  const size_t start = out.size();
  std::vector<Vec3> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = pts[i].position;
    Vec3 prev = i > 0 ? pts[i - 1].position : (loop ? pts[n - 1].position : p);
    Vec3 next = i + 1 < n ? pts[i + 1].position : (loop ? pts[0].position : p);
    Vec3 tangent = Normalized(next - prev);
    // Neighbours at the same place give no direction, and a tangent along the view gives no side;
    // the fixed axes stand in for both cases.
    if (tangent == Vec3{0.0f}) tangent = Vec3{1, 0, 0};
    const Vec3 view = camera.orthographic ? camera.forward : Normalized(p - camera.position);
    Vec3 side = Normalized(glm::cross(tangent, view));
    if (side == Vec3{0.0f}) side = Vec3{0, 1, 0};
    const Vec3 half = side * (pts[i].width * 0.5f);
    left[i] = p + half;
    right[i] = p - half;
  }
  // Each segment adds six vertices, two triangles. Four points give 3 segments and 18 vertices
  // when open, 4 and 24 when looped, where the modulo joins the last point to the first.
  const size_t segments = loop ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    const size_t a = s, b = (s + 1) % n;
    const float ua = static_cast<float>(a) / static_cast<float>(n - 1);
    const float ub = b == 0 ? 1.0f : static_cast<float>(b) / static_cast<float>(n - 1);
    const DrawVertex la{left[a], pts[a].color, {ua, 1}}, ra{right[a], pts[a].color, {ua, 0}};
    const DrawVertex lb{left[b], pts[b].color, {ub, 1}}, rb{right[b], pts[b].color, {ub, 0}};
    out.insert(out.end(), {la, ra, rb, la, rb, lb});
  }
  return out.size() - start;
}

}  // namespace engine
