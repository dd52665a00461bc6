#include "content/terrain/TerrainMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"

namespace {

using engine::Color;
using engine::Vec3;

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float ColumnX(int i) { return TerrainMeshes::StripStart + TerrainMeshes::Spacing * static_cast<float>(i); }

}  // namespace

float TerrainMeshes::PreparedHeight(float x) {
  // Flat where the city stands, then gentle hills towards the ends of the strip; slopes stay
  // well under 0.75 so neighbouring water points lie within 0.5 of each other.
  const float edge = SmoothStep(34.0f, 50.0f, std::fabs(x));
  return CityHeight + 3.0f * edge + 0.35f * edge * std::sin(x * 0.9f);
}

std::shared_ptr<engine::Mesh> TerrainMeshes::Ground() {
  auto m = std::make_shared<engine::Mesh>();
  const Color moving = Color::Red();
  const Color fixed = Color::Black();
  for (int i = 0; i < Columns; ++i) {
    const float x = ColumnX(i), y = PreparedHeight(x);
    m->vertices.push_back({x, y, FrontZ});
    m->colors.push_back(moving);
    m->vertices.push_back({x, Bottom, FrontZ});
    m->colors.push_back(fixed);
    m->vertices.push_back({x, y, BackZ});
    m->colors.push_back(moving);
  }
  auto& tris = m->Triangles();
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(Columns); ++i) {
    const std::uint32_t a = i * 3, b = a + 1, c = a + 2, a2 = a + 3, b2 = a + 4, c2 = a + 5;
    tris.insert(tris.end(), {a, b, b2, a, b2, a2});  // front face
    tris.insert(tris.end(), {a, a2, c2, a, c2, c});  // top
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<engine::Mesh> TerrainMeshes::Water() {
  auto m = std::make_shared<engine::Mesh>();
  const float z = FrontZ + WaterInset;
  for (int i = 0; i < Columns; ++i) {
    const float x = ColumnX(i);
    m->vertices.push_back({x, PreparedHeight(x), z});
    m->colors.push_back(Color(1.0f, 0.0f, 0.0f, 1.0f));
    m->vertices.push_back({x, Bottom, z});
    m->colors.push_back(Color(0.0f, 0.0f, 0.0f, 1.0f));
  }
  auto& tris = m->Triangles();
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(Columns); ++i) {
    const std::uint32_t p = i * 2, q = p + 1, p2 = p + 2, q2 = p + 3;
    tris.insert(tris.end(), {p, q, q2, p, q2, p2});
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<engine::Mesh> TerrainMeshes::SkyShell() {
  // The Sky shader runs "_Color1" at the level of the mesh's origin to "_Color2" along its
  // +y. The shell hangs below its origin in its own space and the object is turned upside
  // down, so "_Color1" lands at the top of the view and "_Color2" at the horizon, as the
  // weather presets mean them. Local y from -300 to 150 on a plane 31 units out.
  auto m = std::make_shared<engine::Mesh>();
  constexpr int Cols = 16, Rows = 12;
  for (int r = 0; r <= Rows; ++r)
    for (int c = 0; c <= Cols; ++c) {
      const float x = -450.0f + 900.0f * static_cast<float>(c) / Cols;
      const float y = -300.0f + 450.0f * static_cast<float>(r) / Rows;
      m->vertices.push_back({x, y, 31.0f});
      m->colors.push_back(Color::White());
    }
  auto& tris = m->Triangles();
  const auto row = static_cast<std::uint32_t>(Cols + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(Rows); ++r)
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(Cols); ++c) {
      const std::uint32_t a = r * row + c, b = a + 1, d = a + row, e = d + 1;
      tris.insert(tris.end(), {a, d, b, b, d, e});
    }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<engine::Mesh> TerrainMeshes::Cloud(float size, unsigned seed) {
  // A few flattened octahedra side by side, their tops brighter than their bellies.
  auto m = std::make_shared<engine::Mesh>();
  std::uint32_t h = seed * 2654435761u + 1u;
  auto next = [&h] {
    h ^= h << 13;
    h ^= h >> 17;
    h ^= h << 5;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
  };
  const int puffs = 3 + static_cast<int>(next() * 3.0f);
  for (int p = 0; p < puffs; ++p) {
    const float t = puffs == 1 ? 0.5f : static_cast<float>(p) / static_cast<float>(puffs - 1);
    const float r = size * (0.22f + 0.12f * next()) * (1.0f - 0.45f * std::fabs(t - 0.5f) * 2.0f);
    const Vec3 centre{(t - 0.5f) * size * 0.8f, r * 0.35f, 0.0f};
    const Vec3 axes[6] = {{r, 0, 0}, {-r, 0, 0}, {0, r * 0.8f, 0}, {0, -r * 0.45f, 0}, {0, 0, r}, {0, 0, -r}};
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0}, {0, 4, 3}, {4, 1, 3}, {1, 5, 3}, {5, 0, 3}};
    for (const auto& f : faces) {
      const auto base = static_cast<std::uint32_t>(m->vertices.size());
      for (int k : f) {
        const Vec3 v = centre + axes[k];
        m->vertices.push_back(v);
        const float shade = k == 3 ? 0.82f : 1.0f;
        m->colors.push_back(Color(shade, shade, std::min(1.0f, shade + 0.04f)));
      }
      m->Triangles().insert(m->Triangles().end(), {base, base + 1, base + 2});
    }
  }
  m->RecalculateBounds();
  return m;
}
