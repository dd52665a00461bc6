/*
 * Turns a few numbers into low-poly geometry and fills wrecks with loose, burning boxes. The two
 * shape builders append to whatever the mesh already holds, so a caller can pour a whole aircraft
 * into one mesh by calling them in turn. Both go through one triangle helper that gives each
 * triangle its own vertices and a single colour, which is what makes the facets look flat.
 */
#include "content/weapons/aircraft/CraftShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/MeshShapes.h"
#include "content/city/CityMeshes.h"
#include "content/weapons/WeaponBuild.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace CraftShapes {
namespace {

void Tri(engine::Mesh& m, const engine::Vec3& p, const engine::Vec3& q, const engine::Vec3& r, const engine::Color& c) {
  // The index base is the vertex count before the three are added, so the indices stay right when
  // the mesh already has parts in it.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const engine::Vec3& v : {p, q, r}) {
    m.vertices.push_back(v);
    m.colors.push_back(c);
  }
  m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2});
}

}  // namespace

// Needs at least one colour in `bands`, since the last one is looked up by size minus one. Rings
// must run from tail to nose with rising z; in the other order the faces would point inwards.
void AddTube(engine::Mesh& m, const engine::Vec3& centre, const std::vector<std::pair<float, float>>& rings,
             const std::vector<engine::Color>& bands, const engine::Color& belly, int slices) {
  // The half step turns the corners so that an eight-sided tube has corners at 22.5 and 67.5
  // degrees and lies flat on top and underneath. Index `slices` lands on the same angle as 0, so i
  // + 1 closes the ring without a modulo.
  auto at = [&](size_t ring, int i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(slices);
    return centre + engine::Vec3{rings[ring].second * std::cos(a), rings[ring].second * std::sin(a), rings[ring].first};
  };
  unsigned k = 0;
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int i = 0; i < slices; ++i) {
      // This is the middle of the facet, not a corner. With 8 slices the facets at 225, 270 and
      // 315 degrees pass the test below and turn towards the belly colour; those at 180 and 360
      // keep the band's own.
      const float a = 6.2831853f * (static_cast<float>(i) + 1.0f) / static_cast<float>(slices);
      const engine::Color& band = bands[std::min(r, bands.size() - 1)];
      // The underside darkens towards the belly colour; a touch of noise keeps facets apart.
      engine::Color c = std::sin(a) < -0.2f ? engine::Color::Lerp(band, belly, 0.7f) : band;
      // The counter restarts in each call, so the same tube gets the same shading each time it is
      // built. Both triangles of a facet share the colour and read as one face.
      c = engine::Color::Lerp(c, engine::Color(0.0f, 0.0f, 0.0f), CityMeshes::Hash01(++k, 11u) * 0.08f);
      // Wound so that the faces point outwards.
      Tri(m, at(r, i), at(r + 1, i + 1), at(r + 1, i), c);
      Tri(m, at(r, i), at(r, i + 1), at(r + 1, i + 1), c);
    }
  // Close the tail end when it has a radius.
  if (!rings.empty() && rings.front().second > 0.0f) {
    const engine::Vec3 hub = centre + engine::Vec3{0.0f, 0.0f, rings.front().first};
    for (int i = 0; i < slices; ++i) Tri(m, hub, at(0, i + 1), at(0, i), engine::Color::Lerp(bands.front(), belly, 0.5f));
  }
}

void AddPanel(engine::Mesh& m, const engine::Vec3& root, const engine::Vec3& tip, float rootFront, float rootBack,
              float tipFront, float tipBack, float thickness, const engine::Color& top, const engine::Color& under) {
  const engine::Vec3 h{0.0f, thickness * 0.5f, 0.0f};
  // The panel's own thickness axis is y for a wing; a fin (tip straight above the root)
  // gets its thickness along x instead.
  const bool upright = std::fabs(tip.y - root.y) > std::fabs(tip.x - root.x);
  const engine::Vec3 t = upright ? engine::Vec3{thickness * 0.5f, 0.0f, 0.0f} : h;
  const engine::Vec3 rf = root + engine::Vec3{0.0f, 0.0f, rootFront}, rb = root + engine::Vec3{0.0f, 0.0f, rootBack};
  const engine::Vec3 tf = tip + engine::Vec3{0.0f, 0.0f, tipFront}, tb = tip + engine::Vec3{0.0f, 0.0f, tipBack};
  // The corners go round the outline, so neighbours in the array form the edges and the modulo in
  // the loop below joins the last back to the first.
  const engine::Vec3 p[4] = {rf, tf, tb, rb};
  // Both faces and the four edges, each drawn from both sides so the winding never matters.
  auto quad = [&](const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
                  const engine::Color& col) {
    Tri(m, a, b, c, col);
    Tri(m, a, c, d, col);
    Tri(m, a, c, b, col);
    Tri(m, a, d, c, col);
  };
  quad(p[0] + t, p[1] + t, p[2] + t, p[3] + t, top);
  quad(p[0] - t, p[1] - t, p[2] - t, p[3] - t, under);
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3& a = p[i];
    const engine::Vec3& b = p[(i + 1) % 4];
    quad(a + t, b + t, b - t, a - t, engine::Color::Lerp(top, under, 0.5f));
  }
}

// The pieces have separate bodies and no joints, so they scatter freely from where they are
// placed.
void AddWreck(engine::Scene& store, engine::GameObject& wreck, const std::string& pieceName,
              std::initializer_list<WreckPiece> pieces, const engine::Color& burnt, const engine::Color& charred) {
  using engine::ParticleSystem;
  for (const WreckPiece& p : pieces) {
    engine::GameObject& piece = store.CreateObject(pieceName, &wreck.transform());
    piece.transform().SetLocalPosition(p.at);
    WeaponBuild::AddMesh(piece, MeshShapes::BoxMesh(p.size, burnt, charred));
    piece.AddComponent<engine::BoxCollider>().SetSize(p.size);
    piece.AddComponent<engine::Rigidbody>().SetMass(3.0f);
  }
  // The fire hangs on the wreck's root and not on a piece, so it stays there while the pieces
  // tumble away.
  engine::GameObject& fire = store.CreateObject("Fire", &wreck.transform());
  auto& ps = fire.AddComponent<ParticleSystem>();
  ps.duration = 4.0f;
  ps.rateOverTime = 30.0f;
  ps.startLifetime = {0.6f, 1.4f};
  ps.startSpeed = {0.5f, 1.5f};
  ps.startSize = {0.8f, 1.6f};
  // The two colours, orange and dark brown-grey, let one system give both flame and smoke.
  ps.startColor = {engine::Color(1.0f, 0.6f, 0.2f, 0.9f), engine::Color(0.25f, 0.22f, 0.2f, 0.8f)};
  ps.gravityModifier = -0.1f;
  // In world space, particles already emitted stay behind if the wreck moves.
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
}

}  // namespace CraftShapes
