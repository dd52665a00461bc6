/*
 * Turns requests to shape, raise or dig the ground into heights, and the heights into two meshes.
 * Awake makes the editable copy and the display mesh, then GenerateTerrain fills the heights,
 * which are zero until then. Each edit reads vertex positions from the editable mesh, changes
 * terrainDensity and ends in TerrainRefresh, which writes the heights back and repaints. The
 * collider works on the editable mesh, while the renderer shows the display mesh, which has extra
 * vertices for the topsoil strip.
 */
#include "game/terrain/TerrainDeform.h"

#include "engine/base/RunStats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/base/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/terrain/TerrainWater.h"

namespace {

using engine::Color;
using engine::Vec3;


// The built-in shaders only multiply vertex colours, so the ground's material carries its
// palette as extra colours and the display mesh is painted from the marking channels.
Color PaletteColour(const engine::Material* m, const char* name, const Color& fallback) {
  return m && m->HasOwnValue(name) ? m->GetColor(name) : fallback;
}

}  // namespace

void TerrainDeform::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("curve", curve);
  v("coastalTerrain", coastalTerrain);
  v("water", water);
  v("_renderer", _renderer);
  v("_collider", _collider);
}

// Select has to come before BuildDisplay, which searches deformVerts for the front edge. Painting
// comes last because it reads both meshes and the renderer's material. Without a prepared mesh
// nothing is built, and the editing methods return at their mesh check.
void TerrainDeform::Awake() {
  _renderer = gameObject().GetComponent<engine::MeshRenderer>();
  _collider = gameObject().GetComponent<engine::MeshCollider>();
  // Taken once only: further down the renderer's mesh becomes the display mesh, and reading it
  // again would copy the painted surface with its strip vertices.
  if (!_prepared && _renderer) _prepared = _renderer->mesh;
  if (!_prepared) return;
  _mesh.Get() = std::make_shared<engine::Mesh>(*_prepared);
  Select();
  BuildDisplay();
  water = gameObject().GetComponentInChildren<TerrainWater>(true);
  if (_renderer) {
    _renderer->mesh = _display.Get();
    if (!materials.empty()) _renderer->SetSharedMaterial(materials[0]);
  }
  // The collider gets the edited mesh, so the topsoil strip is drawn but cannot be hit.
  if (_collider) _collider->SetSharedMesh(_mesh.Get());
  PaintDisplay();
}

void TerrainDeform::Select() {
  deformVerts.clear();
  const engine::Mesh& m = *_mesh.Get();
  // Bounded by both arrays, so vertices without a colour are left out and stay fixed.
  for (size_t i = 0; i < m.vertices.size() && i < m.colors.size(); ++i)
    if (m.colors[i].r > 0.1f) deformVerts.push_back(static_cast<int>(i));
  terrainDensity.assign(deformVerts.size(), 0.0f);
  _shaped.assign(deformVerts.size(), 0.0f);
}

// Between a change to terrainDensity and the next TerrainRefresh this still returns the old y.
Vec3 TerrainDeform::DeformVertex(int i) const { return _mesh.Get()->vertices[static_cast<size_t>(deformVerts[static_cast<size_t>(i)])]; }

// Starts from the y the mesh holds at the time of the call, and bridge wins when both flags are
// set. Only terrainDensity and the marking colours change in the loop; the vertices wait for the
// refresh at the end.
void TerrainDeform::GenerateTerrain(bool bridge, int matIndex, bool coast) {
  if (!_mesh.Get()) return;
  auto& verts = _mesh.Get()->vertices;
  auto& colours = _mesh.Get()->colors;
  for (size_t i = 0; i < deformVerts.size(); ++i) {
    const auto vi = static_cast<size_t>(deformVerts[i]);
    const Vec3 v = verts[vi];
    float h = v.y;
    if (bridge) {
      // Carves a round hollow of radius 21 about (0, 30). A vertex at (0, 19.5) has d = 10.5, so
      // its height halves to 9.75 and its red drops to 0.875 of its value. At d = 21 both factors
      // reach 1, so the hollow meets the ground without a step.
      const float d = glm::length(engine::Vec2(v.x, v.y) - engine::Vec2(0.0f, 30.0f));
      if (d < 21.0f) {
        h = h * d / 21.0f;
        colours[vi].r = colours[vi].r * (0.75f + 0.25f * d / 21.0f);
      }
    } else if (coast) {
      const float a = coastalTerrain.Evaluate(v.x / 100.0f + 0.5f);
      // The shore colour saturates quickly: a factor of 0.995 gives blue 0.4, and 0.9875 or less
      // gives full blue.
      if (a < 1.0f) colours[vi].b = engine::Clamp((1.0f - a) * 80.0f, 0.0f, 1.0f);
      h = a * v.y;
    }
    terrainDensity[i] = h;
  }
  // PaintDisplay measures digging against this copy, so it has to be taken before the first
  // crater; right after shaping the difference is zero.
  _shaped = terrainDensity;
  // A missing material keeps the one on display rather than failing the city.
  if (matIndex >= 0 && matIndex < static_cast<int>(materials.size())) {
    _matIndex = matIndex;
    // Set before the refresh, because PaintDisplay takes its palette from the renderer's current
    // material.
    if (_renderer) _renderer->SetSharedMaterial(materials[static_cast<size_t>(matIndex)]);
  }
  // The water fills from the shaped heights, so it comes after them and before the refresh.
  if (water) water->WaterActivate();
  TerrainRefresh();
}

// Writes all heights, not just the changed ones, so callers need not track what they touched. The
// bounds are recalculated after the vertices move, since they depend on them.
void TerrainDeform::TerrainRefresh() {
  engine::Mesh* m = _mesh.Get().get();
  if (!m) return;
  for (size_t i = 0; i < deformVerts.size(); ++i) m->vertices[static_cast<size_t>(deformVerts[i])].y = terrainDensity[i];
  m->RecalculateBounds();
  m->MarkChanged();
  // Same mesh, same triangles: the collider refits its static shape before the next query.
  if (_collider && _collider->SharedMesh() != _mesh.Get()) _collider->SetSharedMesh(_mesh.Get());
  if (_renderer) _renderer->mesh = _display.Get();
  PaintDisplay();
}

// Builds only the triangles and the list of front entries; PaintDisplay fills in positions and
// colours.
void TerrainDeform::BuildDisplay() {
  const engine::Mesh& m = *_mesh.Get();
  _front.clear();
  float frontZ = 0.0f;
  for (size_t i = 0; i < deformVerts.size(); ++i) {
    const float z = DeformVertex(static_cast<int>(i)).z;
    // A clearly smaller z restarts the list: for z values 5, 5, 0, 0 the first two entries are
    // collected, then dropped at the third, leaving entries 2 and 3.
    if (i == 0 || z < frontZ - 0.01f) {
      frontZ = z;
      _front.clear();
    }
    if (std::fabs(z - frontZ) <= 0.01f) _front.push_back(static_cast<int>(i));
  }
  // The quads below join consecutive entries, so the order must run along x.
  std::sort(_front.begin(), _front.end(),
            [this](int a, int b) { return DeformVertex(a).x < DeformVertex(b).x; });
  auto display = std::make_shared<engine::Mesh>();
  display->subMeshes = m.subMeshes;
  auto& tris = display->Triangles();
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  // Adding 1 to k, rather than subtracting 1 from the unsigned size, keeps an empty front from
  // wrapping round.
  for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(_front.size()); ++k) {
    // Strip vertices follow the ground's own, two per front entry with the upper one first. With
    // base 100 and k = 1 the quad uses 102 to 105, as triangles 102, 103, 105 and 102, 105, 104.
    const std::uint32_t a = base + k * 2, b = a + 1, c = a + 2, d = a + 3;
    tris.insert(tris.end(), {a, b, d, a, d, c});
  }
  _display.Get() = display;
}

void TerrainDeform::PaintDisplay() {
  engine::Mesh* d = _display.Get().get();
  const engine::Mesh* m = _mesh.Get().get();
  if (!d || !m) return;
  const engine::Material* mat = _renderer ? _renderer->SharedMaterial().get() : nullptr;
  const Color top = PaletteColour(mat, "_TopColour", Color(0.45f, 0.68f, 0.3f));
  const Color soil = PaletteColour(mat, "_SoilColour", Color(0.5f, 0.36f, 0.22f));
  const Color shore = PaletteColour(mat, "_ShoreColour", Color(0.86f, 0.78f, 0.55f));
  const Color deep = PaletteColour(mat, "_DeepColour", Color(0.27f, 0.2f, 0.14f));
  const size_t n = m->vertices.size();
  d->vertices.resize(n + _front.size() * 2);
  d->colors.resize(d->vertices.size());
  std::copy(m->vertices.begin(), m->vertices.end(), d->vertices.begin());
  // Fixed vertices keep this colour; the deformable ones are painted over below.
  for (size_t i = 0; i < n; ++i) d->colors[i] = deep;
  std::vector<bool>& front = _isFront;
  front.assign(deformVerts.size(), false);
  for (int e : _front) front[static_cast<size_t>(e)] = true;
  auto surface = [&](size_t e) {
    const auto vi = static_cast<size_t>(deformVerts[e]);
    const Color mark = vi < m->colors.size() ? m->colors[vi] : Color::Red();
    // Red: untouched top (piled earth loses it); blue: the shore.
    Color c = Color::Lerp(Color::Lerp(soil, top, mark.r), shore, mark.b);
    // A crater bares the soil, and the deeper it goes the darker the earth.
    const float dig = _shaped[e] - terrainDensity[e];
    // Raised ground gives a negative dig, which clamps to no change. A dig of 0.4 goes half way to
    // soil, 0.8 all the way.
    c = Color::Lerp(c, soil, engine::Clamp(dig / 0.8f, 0.0f, 1.0f));
    // Darkening is slower: a dig of 4 mixes in half of deep, and from 5.6 on the share stays at
    // 0.7, so some soil colour remains.
    return Color::Lerp(c, deep, engine::Clamp(dig / 8.0f, 0.0f, 0.7f));
  };
  for (size_t e = 0; e < deformVerts.size(); ++e) {
    const auto vi = static_cast<size_t>(deformVerts[e]);
    const Color mark = vi < m->colors.size() ? m->colors[vi] : Color::Red();
    // The front face is earth under its strip of topsoil; the top itself shows the surface.
    d->colors[vi] = (front[e] ? Color::Lerp(soil, shore, mark.b * 0.35f) : surface(e)).WithAlpha(1.0f);
  }
  for (size_t k = 0; k < _front.size(); ++k) {
    const auto e = static_cast<size_t>(_front[k]);
    Vec3 v = m->vertices[static_cast<size_t>(deformVerts[e])];
    v.z -= 0.02f;  // just in front of the face, so the two never fight
    const Color c = surface(e);
    // This index layout must match the one BuildDisplay used for the triangles.
    d->vertices[n + k * 2] = v;
    d->colors[n + k * 2] = c.WithAlpha(1.0f);
    d->vertices[n + k * 2 + 1] = v - Vec3(0.0f, 0.7f, 0.0f);
    d->colors[n + k * 2 + 1] = Color::Lerp(c, soil, 0.45f).WithAlpha(1.0f);
  }
  d->RecalculateBounds();
  d->MarkChanged();
}

void TerrainDeform::ModifyTerrain(const Vec3& point, float amount) {
  if (!_mesh.Get()) return;
  const float dt = engine::Time::DeltaTime();
  auto& colours = _mesh.Get()->colors;
  for (size_t i = 0; i < deformVerts.size(); ++i) {
    const Vec3 v = DeformVertex(static_cast<int>(i));
    const float d = std::fabs(point.x - v.x);
    if (d >= 3.0f) continue;
    const float w = 1.0f - d / 3.0f;
    float& h = terrainDensity[i];
    // Dividing by the height makes high ground move more slowly. With dt 0.02, a curve value of 1
    // and amount 1, ground at 10 rises by 0.2 and ground at 20 by 0.1.
    h = engine::Clamp(h + dt * 10.0f * curve.Evaluate(w) * amount / (h * 0.1f), 1.0f, 30.0f);
    if (amount > 0.0f) {
      Color& c = colours[static_cast<size_t>(deformVerts[i])];
      c.r = engine::Clamp(c.r - dt * w, 0.0f, 1.0f);
    }
  }
  TerrainRefresh();
}

// Distance is measured in the side view, so a blast high above the ground digs less. With range 10
// and intensity 5, a vertex 4 away loses 0.6 * 5 = 3. A range of zero or less skips every vertex
// before the division.
void TerrainDeform::DamageTerrain(const Vec3& point, float intensity, float range) {
  if (!_mesh.Get()) return;
  float deepest = 0.0f;
  for (size_t i = 0; i < deformVerts.size(); ++i) {
    const Vec3 v = DeformVertex(static_cast<int>(i));
    const float d = glm::length(engine::Vec2(point.x, point.y) - engine::Vec2(v.x, v.y));
    if (d >= range) continue;
    float& h = terrainDensity[i];
    const float before = h;
    h = engine::Clamp(h - (1.0f - d / range) * intensity, 1.0f, 30.0f);
    // Measured after the clamp, so ground already at the floor of 1 adds no depth and a blast
    // there is not counted as a crater.
    deepest = std::max(deepest, before - h);
  }
  // The run's figures: how many blasts dug into the ground, and the deepest bite one took.
  if (deepest > 0.0f) {
    engine::RunStats::Add("craters", 1.0);
    engine::RunStats::Set("crater_depth_max", std::max(engine::RunStats::Get("crater_depth_max"), double(deepest)));
  }
  TerrainRefresh();
}

void TerrainDeform::DamageTerrainMonster(const Vec3& point, const Vec3& limit) {
  DamageTerrainMonster(point, limit, engine::Time::DeltaTime());
}

void TerrainDeform::DamageTerrainMonster(const Vec3& point, const Vec3& limit, float dt) {
  if (!_mesh.Get()) return;
  for (size_t i = 0; i < deformVerts.size(); ++i) {
    const Vec3 v = DeformVertex(static_cast<int>(i));
    const float d = std::fabs(point.x - v.x);
    if (d >= 5.0f) continue;
    float& h = terrainDensity[i];
    // Closes a share of the gap, capped at 1 so the height cannot overshoot limit.y. At d = 2.5
    // and dt = 0.02 the share is 0.2. Ground below limit.y is lifted in the same way.
    h = h + (limit.y - h) * engine::Clamp((1.0f - d / 5.0f) * dt * 20.0f, 0.0f, 1.0f);
  }
  TerrainRefresh();
}
