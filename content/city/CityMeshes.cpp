/*
 * Builds convex solids as lists of flat faces and turns them into vertex-coloured meshes, whole or
 * split into Voronoi cells. A shape starts as a box and is clipped by one plane after another,
 * each clip closing its opening with a cap that is marked as outer skin or fresh break. Faces are
 * then painted, written out as triangle fans and finished with normals and bounds. No state is
 * kept between calls, so equal input gives equal pieces as long as the paint function does the
 * same.
 */
#include "content/city/CityMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace CityMeshes {

using engine::Color;
using engine::Vec3;

namespace {

// Distance within which a point counts as lying on a plane, so rounding doesn't split an edge
// right beside its own corner.
constexpr float Eps = 1e-4f;

struct Face {
  std::vector<Vec3> points;  // counter-clockwise seen from outside
  Vec3 normal{0.0f};
  bool outside = true;
};

using Solid = std::vector<Face>;

Solid BoxSolid(const Vec3& lo, const Vec3& hi) {
  const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  return {
      {{c[0], c[3], c[2], c[1]}, {0, 0, -1}, true}, {{c[4], c[5], c[6], c[7]}, {0, 0, 1}, true},
      {{c[0], c[4], c[7], c[3]}, {-1, 0, 0}, true}, {{c[1], c[2], c[6], c[5]}, {1, 0, 0}, true},
      {{c[0], c[1], c[5], c[4]}, {0, -1, 0}, true}, {{c[3], c[7], c[6], c[2]}, {0, 1, 0}, true},
  };
}

/// Keeps the part of `solid` with n·p <= d and closes the cut with a cap face.
Solid Clip(const Solid& solid, const Plane& plane, bool capIsOutside) {
  Solid out;
  std::vector<Vec3> cut;
  for (const Face& f : solid) {
    Face kept{{}, f.normal, f.outside};
    const size_t n = f.points.size();
    for (size_t i = 0; i < n; ++i) {
      const Vec3& a = f.points[i];
      const Vec3& b = f.points[(i + 1) % n];
      const float da = glm::dot(plane.n, a) - plane.d;
      const float db = glm::dot(plane.n, b) - plane.d;
      if (da <= Eps) kept.points.push_back(a);
      if ((da < -Eps && db > Eps) || (da > Eps && db < -Eps)) {
        // The signed distances give the crossing point: da = -1 and db = 3 give t = -1 / -4 =
        // 0.25, a quarter of the way from a to b.
        const Vec3 p = a + (b - a) * (da / (da - db));
        kept.points.push_back(p);
        cut.push_back(p);
      }
      // A corner on the plane is kept above and also borders the cap.
      if (std::fabs(da) <= Eps) cut.push_back(a);
    }
    if (kept.points.size() >= 3) out.push_back(std::move(kept));
  }
  // Cap: the cut points ordered round their centre.
  std::vector<Vec3> unique;
  // Neighbouring faces share edges, so the same cut point turns up more than once; repeats would
  // give the cap zero-length edges.
  for (const Vec3& p : cut)
    if (std::none_of(unique.begin(), unique.end(), [&](const Vec3& q) { return glm::length(p - q) < 1e-3f; }))
      unique.push_back(p);
  if (unique.size() >= 3) {
    Vec3 centre{0.0f};
    for (const Vec3& p : unique) centre += p;
    centre /= static_cast<float>(unique.size());
    // The helper axis must not be near parallel to the normal, or the cross product shrinks
    // towards zero and can't be normalized.
    const Vec3 axisU = glm::normalize(std::fabs(plane.n.y) < 0.9f ? glm::cross(plane.n, Vec3{0, 1, 0}) : glm::cross(plane.n, Vec3{1, 0, 0}));
    // U, V and the normal form a right-handed set, so rising angles run counter-clockwise seen
    // from outside, as Face requires.
    const Vec3 axisV = glm::cross(plane.n, axisU);
    std::sort(unique.begin(), unique.end(), [&](const Vec3& a, const Vec3& b) {
      return std::atan2(glm::dot(a - centre, axisV), glm::dot(a - centre, axisU)) <
             std::atan2(glm::dot(b - centre, axisV), glm::dot(b - centre, axisU));
    });
    out.push_back({unique, plane.n, capIsOutside});
  }
  return out;
}

Solid ShapeSolid(const ConvexShape& shape) {
  Solid s = BoxSolid(shape.lo, shape.hi);
  for (const Plane& p : shape.cuts) s = Clip(s, p, true);
  return s;
}

// Sums signed tetrahedra from `ref` to each fan triangle. A unit cube about its centre has 12 of
// 1/12 each, giving 1.
float Volume(const Solid& s, const Vec3& ref) {
  float v = 0.0f;
  for (const Face& f : s)
    for (size_t i = 1; i + 1 < f.points.size(); ++i)
      v += glm::dot(f.points[0] - ref, glm::cross(f.points[i] - ref, f.points[i + 1] - ref)) / 6.0f;
  return std::fabs(v);
}

// Each face gets its own vertices, so neighbours can differ in colour. A quad becomes triangles
// 0-2-1 and 0-3-2.
void Emit(engine::Mesh& m, const Face& f, const Vec3& offset, const Color& c) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Vec3& p : f.points) {
    m.vertices.push_back(p - offset);
    m.colors.push_back(c);
  }
  // The points run counter-clockwise seen from outside; the engine's front faces are clockwise
  // from outside like AddBox, so the fan is emitted reversed.
  for (std::uint32_t i = 1; i + 1 < f.points.size(); ++i)
    m.Triangles().insert(m.Triangles().end(), {base, base + i + 1, base + i});
}

/// The colour most of the face shows: sampled at its centre and near each corner, so a
/// large wall face that merely touches a window stays wall-coloured.
Color FacePaint(const Face& f, const SurfacePaint& paint, const Color& inside) {
  if (!f.outside) return inside;
  Vec3 centre{0.0f};
  for (const Vec3& p : f.points) centre += p;
  centre /= static_cast<float>(f.points.size());
  std::vector<Color> samples{paint(centre, f.normal)};
  for (const Vec3& p : f.points) samples.push_back(paint(centre + (p - centre) * 0.7f, f.normal));
  auto same = [](const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 1e-3f;
  };
  size_t best = 0;
  int bestCount = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    int count = 0;
    for (const Color& c : samples) count += same(c, samples[i]) ? 1 : 0;
    // The strict comparison lets the earliest sample win a tie, and the centre comes first.
    if (count > bestCount) {
      best = i;
      bestCount = count;
    }
  }
  return samples[best];
}

}  // namespace

float Hash01(unsigned a, unsigned b, unsigned c) {
  unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so the quotient can't round up to 1.
  return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// Each cell starts as the whole shape and is cut against the other seeds, so the work grows with
// the square of `count`. Empty or tiny cells are dropped, so fewer than `count` pieces may come
// back.
std::vector<Piece> VoronoiSplit(const ConvexShape& shape, int count, unsigned seed, const SurfacePaint& paint,
                                const Color& inside) {
  const Solid whole = ShapeSolid(shape);
  const Vec3 size = shape.hi - shape.lo;
  std::vector<Vec3> seeds;
  // Seeds on a jittered grid keep the pieces of similar size.
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<unsigned>(i);
    Vec3 p{Hash01(seed, u, 1), Hash01(seed, u, 2), Hash01(seed, u, 3)};
    // Maps [0, 1) to 8 to 92 percent of the box, keeping seeds off its faces.
    p = shape.lo + size * (0.08f + 0.84f * p);
    seeds.push_back(p);
  }
  std::vector<Piece> pieces;
  for (size_t i = 0; i < seeds.size(); ++i) {
    Solid cell = whole;
    for (size_t j = 0; j < seeds.size() && !cell.empty(); ++j) {
      if (i == j) continue;
      const Vec3 dir = seeds[j] - seeds[i];
      if (glm::length(dir) < 1e-4f) continue;
      Plane plane{glm::normalize(dir), 0.0f};
      // The plane passes midway between both seeds with its normal towards seed j, so clipping
      // keeps the side nearer seed i.
      plane.d = glm::dot(plane.n, (seeds[i] + seeds[j]) * 0.5f);
      cell = Clip(cell, plane, false);
    }
    // A closed solid needs at least four faces.
    if (cell.size() < 4) continue;
    Vec3 centre{0.0f};
    int n = 0;
    for (const Face& f : cell)
      for (const Vec3& p : f.points) {
        centre += p;
        ++n;
      }
    // This averages face corners, counting shared ones repeatedly, so it is an inner point but not
    // the centre of mass.
    centre /= static_cast<float>(n);
    const float volume = Volume(cell, centre);
    if (volume < 1e-3f) continue;
    auto mesh = std::make_shared<engine::Mesh>();
    // Paint is sampled in the shape's frame; only the written vertices move to the piece's centre.
    for (const Face& f : cell) Emit(*mesh, f, centre, FacePaint(f, paint, inside));
    pieces.push_back({Finish(mesh), centre, volume});
  }
  return pieces;
}

std::shared_ptr<engine::Mesh> SolidMesh(const ConvexShape& shape, const SurfacePaint& paint) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const Face& f : ShapeSolid(shape)) Emit(*mesh, f, Vec3{0.0f}, FacePaint(f, paint, Color::White()));
  return Finish(mesh);
}

void AddQuad(engine::Mesh& m, const Vec3& centre, const Vec3& u, const Vec3& v, const Color& color) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {centre - u - v, centre + u - v, centre + u + v, centre - u + v});
  m.colors.insert(m.colors.end(), 4, color.WithAlpha(1.0f));
  m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<engine::Mesh> Finish(std::shared_ptr<engine::Mesh> m) {
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

}  // namespace CityMeshes
