/*
 * Builds the templates that destructible buildings are assembled from: storeys, roofs, huts and
 * street blocks. Each breakable part pairs an intact block, made by MakeBlock, with a pre-cut set
 * of pieces from ShatteredCopy, and the BuildingBlock on the intact one holds pointers to both the
 * pieces and the dust and fire effects. Builders are handed to Ensure under a name and capture
 * their styles by value. Sizes inside a building are in unscaled units, because BuildingScale is
 * applied once at each building template's root.
 */
#include "content/city/CityBlocks.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "content/city/CityCables.h"
#include "engine/base/Curve.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/city/BillboardSpawner.h"
#include "game/city/BuildingBlock.h"
#include "game/city/CityBlock.h"
#include "game/city/PieceRigidbody.h"
#include "game/core/DisableOnStart.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"

namespace CityParts {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace M = CityMeshes;

namespace {

// The static initialiser registers the builder on the first call only. The template is still
// looked up on every call instead of being cached, because a reset store holds new objects and an
// old reference would dangle.
GfxEffect& DustEffect() {
  static const bool once = [] {
    Ensure("CityDust", [](Scene& store) -> GameObject& {
      GameObject& go = store.CreateObject("CityDust");
      auto& ps = go.AddComponent<engine::ParticleSystem>();
      ps.looping = false;
      ps.duration = 2.0f;
      // With no continuous emission, all the dust comes from the single burst.
      ps.rateOverTime = 0.0f;
      ps.bursts.push_back({0.0f, 36, 1, 0.01f, 1.0f});
      ps.shape = engine::ParticleSystem::ShapeType::Box;
      ps.boxSize = {5.0f, 3.0f, 4.0f};
      ps.startLifetime = {1.2f, 2.2f};
      ps.startSpeed = {0.8f, 2.5f};
      ps.startSize = {1.6f, 3.2f};
      ps.startColor = {Color(0.72f, 0.68f, 0.62f, 0.8f), Color(0.55f, 0.52f, 0.5f, 0.7f)};
      ps.gravityModifier = -0.05f;
      // Particles stay where they were emitted even if the effect's object moves.
      ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
      ps.sizeOverLifetimeEnabled = true;
      ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
      ps.colorOverLifetimeEnabled = true;
      ps.colorOverLifetime =
          engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}});
      ps.shapeRotation = {-90.0f, 0.0f, 0.0f};
      auto& fx = go.AddComponent<GfxEffect>();
      // Longer than the 2.2 s of the longest-lived particle, so the burst has faded out before the
      // object is recycled.
      fx._timeBeforeRecycle = 2.5f;
      return go;
    });
    return true;
  }();
  (void)once;
  return *engine::Templates::Get("CityDust").GetComponent<GfxEffect>();
}

// Follows the same register-once, look-up-always pattern as DustEffect. Flames sit on the root and
// smoke on a child, so one GfxEffect on the root stands for both.
GfxEffect& FireEffect() {
  static const bool once = [] {
    Ensure("CityFire", [](Scene& store) -> GameObject& {
      GameObject& go = store.CreateObject("CityFire");
      auto& flames = go.AddComponent<engine::ParticleSystem>();
      flames.duration = 6.0f;
      flames.rateOverTime = 28.0f;
      flames.shapeRotation = {-90.0f, 0.0f, 0.0f};
      flames.angle = 10.0f;
      flames.radius = 1.2f;
      flames.startLifetime = {0.6f, 1.1f};
      flames.startSpeed = {1.5f, 3.0f};
      flames.startSize = {0.8f, 1.6f};
      flames.startColor = {Color(1.0f, 0.75f, 0.25f), Color(1.0f, 0.4f, 0.1f)};
      flames.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
      flames.sizeOverLifetimeEnabled = true;
      flames.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
      // Additive blending makes overlapping flames brighter. The smoke is not given this material,
      // since adding light could never make it look dark.
      flames.SetSharedMaterial(std::make_shared<engine::Material>("Additive"));
      GameObject& smoke = store.CreateObject("Smoke", &go.transform());
      auto& ps = smoke.AddComponent<engine::ParticleSystem>();
      ps.duration = 6.0f;
      ps.rateOverTime = 10.0f;
      ps.shapeRotation = {-90.0f, 0.0f, 0.0f};
      ps.angle = 15.0f;
      ps.radius = 1.0f;
      // Raises the smoke's source so that it appears above the base of the flames.
      ps.shapePosition = {0.0f, 1.5f, 0.0f};
      ps.startLifetime = {2.0f, 3.5f};
      ps.startSpeed = {1.5f, 2.5f};
      ps.startSize = {1.5f, 2.5f};
      ps.startColor = {Color(0.25f, 0.24f, 0.24f, 0.7f), Color(0.4f, 0.38f, 0.37f, 0.6f)};
      ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
      ps.sizeOverLifetimeEnabled = true;
      ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 2.2f);
      auto& fx = go.AddComponent<GfxEffect>();
      fx._timeBeforeRecycle = 9.0f;
      return go;
    });
    return true;
  }();
  (void)once;
  return *engine::Templates::Get("CityFire").GetComponent<GfxEffect>();
}

/// The pre-broken copy of a solid: hidden before the first frame, one body per piece.
GameObject& ShatteredCopy(Scene& store, engine::Transform* parent, const Vec3& offset, const M::ConvexShape& shape,
                          int pieces, unsigned seed, const M::SurfacePaint& paint, const Color& inside, float mass) {
  // The seed fixes the cut, so the same shape, piece count and seed break the same way each time.
  // `offset` places the whole set relative to `parent`; the pieces then sit at their own centres
  // inside it.
  GameObject& shattered = store.CreateObject("Shattered", parent);
  shattered.transform().SetLocalPosition(offset);
  shattered.AddComponent<DisableOnStart>();
  const auto split = M::VoronoiSplit(shape, pieces, seed, paint, inside);
  // The volumes are summed in a pass of their own because each piece's share of the mass needs the
  // total first.
  float total = 0.0f;
  for (const auto& p : split) total += p.volume;
  for (const auto& p : split) {
    GameObject& go = MeshObject(store, "Piece", &shattered.transform(), p.mesh);
    go.SetLayer(Layers::BuildingPiece);
    go.transform().SetLocalPosition(p.centre);
    // The hull is a little smaller than the piece: neighbours laid out face to face then
    // start apart instead of pressing into each other, so a pile can fall asleep.
    auto hull = std::make_shared<engine::Mesh>(*p.mesh);
    // Piece vertices are relative to the piece's centre, so this shrinks the hull about its own
    // middle: a corner 1 unit out moves to 0.94. The hull is a copy, which leaves the drawn mesh
    // at full size with no visible cracks.
    for (Vec3& v : hull->vertices) v *= 0.94f;
    auto& collider = go.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(hull);
    collider.SetConvex(true);
    collider.SetFriction(0.8f);
    auto& body = go.AddComponent<engine::Rigidbody>();
    // Masses follow the volumes but stay within a factor of two of the mean: stacks of
    // very light and very heavy pieces jitter in the solver.
    const float mean = mass / static_cast<float>(split.size());
    // For mass 8 in six pieces the mean is 1.33 and the limits are 0.67 and 2.67; a piece with
    // half the volume asks for 4 and gets 2.67. Because of the clamp, the masses need not add up
    // to `mass` exactly.
    body.SetMass(std::clamp(mass * p.volume / std::max(total, 0.001f), mean * 0.5f, mean * 2.0f));
    body.SetDrag(0.4f);
    body.SetAngularDrag(2.0f);
    // Rubble piles hold hundreds of pieces and a few always creep; at these speeds a
    // pile counts as resting, so it sleeps and the merger can bake it.
    body.SetSleepThresholds(PieceSleepLinear, PieceSleepAngular);
    auto& piece = go.AddComponent<PieceRigidbody>();
    // Wired here so that the component refers to the body on its own object.
    piece._rigidbody = &body;
    // Recorded while the piece is still in its unbroken pose.
    piece._originalRot = go.transform().Rotation();
  }
  return shattered;
}

/// An intact block with its body, collider and BuildingBlock on `block`.
BuildingBlock& MakeBlock(GameObject& block, std::shared_ptr<engine::Mesh> mesh, const Vec3& boxCentre,
                         const Vec3& boxSize, float mass) {
  // The caller creates and places the object and later sets `_shatteredBlock`; this adds
  // everything that intact blocks have in common. Whole blocks and loose pieces are on different
  // layers, so other code can tell them apart.
  block.SetLayer(Layers::BuildingBlock);
  auto& r = block.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(CityMaterial());
  // The collider is a plain box whatever the mesh looks like, so a sloped roof collides as its
  // bounding box.
  auto& box = block.AddComponent<engine::BoxCollider>();
  box.SetCenter(boxCentre);
  box.SetSize(boxSize);
  box.SetFriction(0.9f);
  auto& body = block.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  body.SetAngularDrag(0.5f);
  body.SetSleepThresholds(PieceSleepLinear, PieceSleepAngular);
  auto& bb = block.AddComponent<BuildingBlock>();
  // A storey landing on the one below as the building stacks pushes with up to about three
  // quarters of this (measured at the city's -4 gravity, which barely changes it); one that
  // falls a floor onto it pushes more than twice as hard.
  bb._forceRequiredToShatter = mass * 1.5f;
  bb._damagedPSTemplate = &DustEffect();
  bb._firePSTemplate = &FireEffect();
  return bb;
}

// The 32-bit FNV-1a hash. It gives the same seed on every platform and run, which std::hash does
// not promise, so a template always breaks along the same lines. The cast to unsigned char keeps
// characters above 127 from being sign-extended.
unsigned NameSeed(const std::string& name) {
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}
}  // namespace

// Returns the name and not the object, so that callers look the template up when they need it and
// never hold a pointer into a store that has been reset.
std::string RoofTemplate(const std::string& name, const RoofStyle& r, const Vec3& storey) {
  Ensure(name, [name, r, storey](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject(name);
    root.transform().SetLocalScale(Vec3(BuildingScale));
    const M::ConvexShape shape = RoofShape(r, storey);
    const M::SurfacePaint paint = [r](const Vec3& p, const Vec3& n) { return RoofPaint(r, p, n); };
    auto mesh = M::SolidMesh(shape, paint);
    if (r.kind == RoofKind::Tank) {
      // The water tower, stacked upward from the roof: the post spans 0 to 1.2 above it, the
      // barrel 1.1 to 2.3, overlapping the post slightly, and the pyramid lid sits on top at 2.3.
      M::AddBox(*mesh, Vec3{storey.x * 0.22f, r.height + 0.6f, storey.z * 0.1f}, Vec3{0.25f, 1.2f, 0.25f}, r.side, r.side);
      M::AddBox(*mesh, Vec3{storey.x * 0.22f, r.height + 1.7f, storey.z * 0.1f}, Vec3{1.4f, 1.2f, 1.4f}, r.top, Hex(0x7A5634));
      M::AddPyramid(*mesh, Vec3{storey.x * 0.22f, r.height + 2.3f, storey.z * 0.1f}, 1.6f, 0.6f, Hex(0x4E3A2A));
      // Runs once the extra shapes are in, so it works on the complete mesh.
      mesh = M::Finish(mesh);
    }
    GameObject& block = store.CreateObject("RoofBlock", &root.transform());
    // Taken from the roof shape alone: the tower on a Tank roof is drawn but adds nothing to the
    // collider or to the pieces.
    const Vec3 size = shape.hi - shape.lo;
    BuildingBlock& bb = MakeBlock(block, mesh, (shape.hi + shape.lo) * 0.5f, size, 8.0f);
    // Must follow MakeBlock, which has just set 12 for this mass of 8; the roof takes twice that.
    bb._forceRequiredToShatter = 24.0f;
    // Flat roofs, with or without a tank, are cut into 6 pieces, other kinds into 8.
    const int pieces = r.kind == RoofKind::Flat || r.kind == RoofKind::Tank ? 6 : 8;
    bb._shatteredBlock = &ShatteredCopy(store, &root.transform(), Vec3{0.0f}, shape, pieces, NameSeed(name), paint,
                                        r.side * 0.7f, 8.0f);
    if (r.billboard) {
      // A child of the block, so the billboard's place moves with the roof. It sits on the roof
      // surface, 15% of the storey's width to one side of the middle.
      GameObject& spot = store.CreateObject("BillboardSpot", &block.transform());
      spot.transform().SetLocalPosition({-storey.x * 0.15f, r.height, 0.0f});
      auto& spawner = spot.AddComponent<BillboardSpawner>();
      for (int i = 0; i < 3; ++i) spawner._billboards.emplace_back(&BillboardTemplate(i));
    }
    return root;
  });
  return name;
}

// The template named by `roof` must be available by the time the builder runs, because the builder
// looks it up.
std::string StoreyTemplate(const std::string& name, const StoreyStyle& s, const std::string& roof) {
  Ensure(name, [name, s, roof](Scene& store) -> GameObject& {
    // The block sits on a child: hiding a shattered block must not hide the storeys
    // above, which hang under the storey's own (plain) object.
    GameObject& root = store.CreateObject(name);
    root.transform().SetLocalScale(Vec3(BuildingScale));
    GameObject& block = store.CreateObject("Block", &root.transform());
    // A storey stands on y = 0, so its collider is centred at half its height: a height of 3 gives
    // a centre of 1.5 and a box from 0 to 3.
    BuildingBlock& bb = MakeBlock(block, StoreyMesh(s), Vec3{0.0f, s.size.y * 0.5f, 0.0f}, s.size, s.mass);
    GameObject& next = store.CreateObject("NextSection", &block.transform());
    // Marks the top face of this storey, where the next section of the building belongs. The
    // height is unscaled; the root's scale applies to it as well.
    next.transform().SetLocalPosition({0.0f, s.size.y, 0.0f});
    bb._nextSection = &next.transform();
    // Parts are looked up by name when built: a template store that was reset holds new objects.
    bb._roofTemplate = &engine::Templates::Get(roof);
    M::ConvexShape shape;
    // The same extents as the collider, so the pieces fill the space of the intact block when they
    // replace it.
    shape.lo = {-s.size.x * 0.5f, 0.0f, -s.size.z * 0.5f};
    shape.hi = {s.size.x * 0.5f, s.size.y, s.size.z * 0.5f};
    bb._shatteredBlock = &ShatteredCopy(store, &block.transform(), Vec3{0.0f}, shape, s.pieces, NameSeed(name),
                                        [s](const Vec3& p, const Vec3& n) { return StoreyPaint(s, p, n); }, s.inside,
                                        s.mass);
    return root;
  });
  return name;
}

// A one-storey building, complete in one template, so it has no mark for a next section. Pass null
// for `roof` to leave it open. Unlike the storey and roof functions it returns the template
// itself, a reference that is good only until the store is reset.
GameObject& HutTemplate(const std::string& name, const StoreyStyle& s, const RoofStyle* roof) {
  // The roof style is copied into an optional, because the builder must not hold on to the
  // caller's pointer; inside the lambda `roof` names that copy.
  Ensure(name, [name, s, roof = roof ? std::optional<RoofStyle>(*roof) : std::nullopt](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject(name);
    root.transform().SetLocalScale(Vec3(BuildingScale));
    GameObject& block = store.CreateObject("Block", &root.transform());
    BuildingBlock& bb = MakeBlock(block, StoreyMesh(s), Vec3{0.0f, s.size.y * 0.5f, 0.0f}, s.size, s.mass);
    M::ConvexShape shape;
    shape.lo = {-s.size.x * 0.5f, 0.0f, -s.size.z * 0.5f};
    shape.hi = {s.size.x * 0.5f, s.size.y, s.size.z * 0.5f};
    // Two pieces fewer than the style asks for, but at least 8: 12 becomes 10, and 9 becomes 8.
    bb._shatteredBlock = &ShatteredCopy(store, &root.transform(), Vec3{0.0f}, shape, std::max(8, s.pieces - 2), NameSeed(name),
                                        [s](const Vec3& p, const Vec3& n) { return StoreyPaint(s, p, n); }, s.inside,
                                        s.mass);
    if (roof) {
      const M::ConvexShape rs = RoofShape(*roof, s.size);
      const RoofStyle r = *roof;
      const M::SurfacePaint paint = [r](const Vec3& p, const Vec3& n) { return RoofPaint(r, p, n); };
      // The roof is a block of its own with its own body and pieces, so it can be knocked off or
      // broken apart from the walls.
      GameObject& top = store.CreateObject("RoofBlock", &root.transform());
      top.transform().SetLocalPosition({0.0f, s.size.y, 0.0f});
      BuildingBlock& rb = MakeBlock(top, M::SolidMesh(rs, paint), (rs.hi + rs.lo) * 0.5f, rs.hi - rs.lo, 6.0f);
      // Replaces the 9 that MakeBlock derives from a mass of 6.
      rb._forceRequiredToShatter = 20.0f;
      // The pieces hang under the root and not under the raised roof object, so they need the
      // storey height as an offset. Adding 7 to the seed gives the roof a different cut from the
      // walls.
      rb._shatteredBlock = &ShatteredCopy(store, &root.transform(), Vec3{0.0f, s.size.y, 0.0f}, rs, 8, NameSeed(name) + 7u,
                                          paint, r.side * 0.7f, 6.0f);
    }
    return root;
  });
  return engine::Templates::Get(name);
}

// The ground piece on which buildings stand: a root object with a mesh and a CityBlock, to which
// this builder adds no body or pieces. It does not apply BuildingScale, so its mesh has to be in
// final units. The mesh is generated inside the builder, so it costs nothing unless the builder
// runs.
GameObject& StreetBlockTemplate(const std::string& name, BlockKind kind, const Palette& p, unsigned seed) {
  Ensure(name, [name, kind, p, seed](Scene& store) -> GameObject& {
    GameObject& go = MeshObject(store, name, nullptr, StreetBlockMesh(kind, p, seed));
    go.AddComponent<CityBlock>();
    return go;
  });
  return engine::Templates::Get(name);
}

}  // namespace CityParts
