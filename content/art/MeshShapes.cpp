/*
 * Builds coloured low-poly geometry and the scene objects that show it. The Add functions append
 * to a mesh the caller already has, so several shapes can be merged into one; they leave the
 * bounds alone, and the caller must recalculate them after the last shape. The Mesh functions
 * return a new mesh with its bounds done, and MeshObject puts one into a scene.
 */
#include "content/art/MeshShapes.h"

#include <cmath>
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace MeshShapes {

using engine::Color;
using engine::Vec3;

/// A box with one colour on top and another on its sides; each face has its own corners
/// so the colours stay crisp.
void AddBox(engine::Mesh& m, const Vec3& centre, const Vec3& size, const Color& top, const Color& side) {
  // Half extents, applied per component at the end, so the faces can be described on a cube from
  // -1 to 1.
  const Vec3 h = size * 0.5f;
  struct Face {
    // The outward normal and the two axes that span the face.
    Vec3 n, u, v;
  };
  // For all six faces the cross product of u and v is -n, which gives them the same winding seen
  // from outside. A new or edited row must keep that relation or its face will turn the other way.
  const Face faces[6] = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                         {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Color c = f.n.y > 0.5f ? top : (f.n.y < -0.5f ? side * 0.6f : side);
    for (int i = 0; i < 4; ++i) {
      // Walks round the face as (-,-), (+,-), (+,+), (-,+), the order that the two triangles below
      // rely on.
      const float su = (i == 1 || i == 2) ? 1.0f : -1.0f, sv = (i >= 2) ? 1.0f : -1.0f;
      // With size {2, 4, 6} around the origin, corner 0 of the top face is {-1, 1, -1} times {1,
      // 2, 3}, that is {-1, 2, -3}.
      m.vertices.push_back(centre + (f.n + f.u * su + f.v * sv) * h);
      m.colors.push_back(c.WithAlpha(1.0f));
    }
    m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

/// A four-sided pyramid standing on the origin: a low-poly tree top.
void AddPyramid(engine::Mesh& m, const Vec3& base, float width, float height, const Color& color) {
  const float h = width * 0.5f;
  // The corners run round the base in order, so each one and its successor form the foot of a
  // side. No base triangle is added: the underside stays open.
  const Vec3 corners[4] = {base + Vec3{-h, 0, -h}, base + Vec3{h, 0, -h}, base + Vec3{h, 0, h}, base + Vec3{-h, 0, h}};
  const Vec3 apex = base + Vec3{0, height, 0};
  for (int i = 0; i < 4; ++i) {
    // Each side has its own three vertices, including its own copy of the apex, which keeps the
    // edges sharp.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {corners[i], corners[(i + 1) % 4], apex});
    m.colors.insert(m.colors.end(), 3, color.WithAlpha(1.0f));
    m.Triangles().insert(m.Triangles().end(), {first, first + 1, first + 2});
  }
}

std::shared_ptr<engine::Mesh> BoxMesh(const Vec3& size, const Color& top, const Color& side) {
  auto m = std::make_shared<engine::Mesh>();
  AddBox(*m, Vec3{0.0f}, size, top, side);
  m->RecalculateBounds();
  return m;
}

/// The upper half of a sphere, seen from inside.
std::shared_ptr<engine::Mesh> DomeMesh(float radius, int slices, int stacks) {
  // Rings run from the horizon (s = 0) up to the zenith (s = stacks). Both counts are used as
  // divisors and must be at least 1.
  auto m = std::make_shared<engine::Mesh>();
  for (int s = 0; s <= stacks; ++s) {
    const float phi = static_cast<float>(s) / static_cast<float>(stacks) * engine::Pi * 0.5f;
    // One column more than there are slices: the last repeats the first and closes the seam.
    for (int i = 0; i <= slices; ++i) {
      const float theta = static_cast<float>(i) / static_cast<float>(slices) * engine::Pi * 2.0f;
      m->vertices.push_back(Vec3{std::cos(theta) * std::cos(phi), std::sin(phi), std::sin(theta) * std::cos(phi)} * radius);
      m->colors.push_back(Color::White());
    }
  }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(stacks); ++s)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
      // Corners of one grid cell, with `c` and `d` one ring higher. With 8 slices a row holds 9
      // vertices, so s = 1, i = 2 gives a = 11, b = 12, c = 20, d = 21.
      const std::uint32_t a = s * row + i, b = a + 1, c = a + row, d = c + 1;
      // Wound the opposite way to the boxes, relative to the outside, so that the inner side is
      // the visible one.
      m->Triangles().insert(m->Triangles().end(), {a, c, b, b, c, d});
    }
  m->RecalculateBounds();
  return m;
}

// Creates a root object owned by the scene. The mesh and material are shared pointers, so several
// objects can draw the same ones.
engine::GameObject& MeshObject(engine::Scene& scene, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, const Vec3& position) {
  engine::GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(position);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(std::move(material));
  return o;
}

}  // namespace MeshShapes
