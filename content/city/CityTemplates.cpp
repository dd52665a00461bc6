#include "content/city/CityTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "content/city/CityMeshes.h"
#include "content/city/RocketPad.h"
#include "content/traffic/TrafficTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/city/Billboard.h"
#include "game/city/BillboardSpawner.h"
#include "game/city/BuildingBlock.h"
#include "game/city/BuildingSpawner.h"
#include "game/city/BuildingToSpawn.h"
#include "game/city/CableDynamic.h"
#include "game/city/CableSpawner.h"
#include "game/city/CityBlock.h"
#include "game/city/CityBlockSpawner.h"
#include "game/city/CitySpawner.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/DestroyPiece.h"
#include "game/city/PieceRigidbody.h"
#include "game/city/VezazIduvSpawner.h"
#include "game/core/DisableOnStart.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"

namespace CityTemplates {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace M = CityMeshes;

constexpr float G = GroundHeight;
constexpr float PieceSleepLinear = 0.8f;   // m/s
constexpr float PieceSleepAngular = 1.0f;  // rad/s

/// Buildings and their lots are drawn at twice the size they stand in the city: the play
/// camera shows 20 m of height, so a storey stands about 1.5 m tall and a city's row of
/// buildings spans some 30 to 45 m. Cable poles stand on lots too, at half height; the
/// street blocks' grid and the edges keep their size.
constexpr float BuildingScale = 0.5f;

/// A spot on a city's plan, moved in to the buildings' scale; heights stay as given.
Vec3 Lot(const Vec3& plan) { return {plan.x * BuildingScale, plan.y, plan.z * BuildingScale}; }

std::shared_ptr<engine::Material> CityMaterial() {
  static auto lit = std::make_shared<engine::Material>("Lit");
  return lit;
}

Color Hex(unsigned rgb) { return Color::FromHex(rgb); }

/// Registers a template once: parts shared by several cities are built once.
void Ensure(const std::string& name, engine::Templates::Builder builder) {
  static std::set<std::string> registered;
  if (registered.insert(name).second) engine::Templates::Register(name, std::move(builder));
}

// ---------------------------------------------------------------- looks

struct StoreyStyle {
  Vec3 size{6.0f, 3.0f, 5.0f};
  Color wall = Hex(0xC9C2B8);
  Color trim = Hex(0x8E8A84);
  Color glass = Hex(0x4B6E8E);
  Color frame = Hex(0xEDEAE4);
  Color doorColour = Hex(0x5A3B28);
  Color inside = Hex(0x8A857E);
  int cols = 3;
  float winW = 1.1f;
  float winH = 1.4f;
  float winY = 0.8f;
  bool band = false;    // a continuous strip of glass instead of windows
  bool door = false;    // a door in the middle of the front
  bool ledge = true;    // a ledge round the top
  int pieces = 6;
  float mass = 20.0f;
};

enum class RoofKind { Flat, Gable, Dome, Spire, Tank };

struct RoofStyle {
  RoofKind kind = RoofKind::Flat;
  Color top = Hex(0x6C6A66);
  Color side = Hex(0x8E8A84);
  float height = 0.5f;
  bool billboard = false;
};

Color StoreyPaint(const StoreyStyle& s, const Vec3& p, const Vec3& n) {
  const Vec3 h = s.size * 0.5f;
  if (n.y > 0.5f) return s.trim * 0.85f;
  if (n.y < -0.5f) return s.inside * 0.7f;
  if (s.ledge && p.y > s.size.y - 0.3f) return s.trim;
  const bool front = std::fabs(n.z) > 0.5f;
  const float u = front ? p.x + h.x : p.z + h.z;
  const float width = front ? s.size.x : s.size.z;
  if (s.door && n.z < -0.5f && std::fabs(p.x) < 0.6f && p.y < 2.1f) return s.doorColour;
  const bool inRow = p.y > s.winY && p.y < s.winY + s.winH;
  if (s.band) return inRow ? s.glass : s.wall;
  const int cols = std::max(1, static_cast<int>(std::round(static_cast<float>(s.cols) * width / s.size.x)));
  const float cw = width / static_cast<float>(cols);
  const float cu = std::fmod(u, cw) - cw * 0.5f;
  return (inRow && std::fabs(cu) < s.winW * 0.5f) ? s.glass : s.wall;
}

/// The intact storey: walls, windows set a little proud, a door, a ledge.
std::shared_ptr<engine::Mesh> StoreyMesh(const StoreyStyle& s) {
  auto m = std::make_shared<engine::Mesh>();
  const Vec3 h = s.size * 0.5f;
  M::AddBox(*m, Vec3{0.0f, h.y, 0.0f}, s.size, s.trim * 0.85f, s.wall);
  struct Side {
    Vec3 n, u;
    float width, depth;
  };
  const Side sides[4] = {{{0, 0, -1}, {1, 0, 0}, s.size.x, h.z},
                         {{0, 0, 1}, {-1, 0, 0}, s.size.x, h.z},
                         {{-1, 0, 0}, {0, 0, -1}, s.size.z, h.x},
                         {{1, 0, 0}, {0, 0, 1}, s.size.z, h.x}};
  const Vec3 up{0, 1, 0};
  for (const Side& side : sides) {
    const Vec3 face = side.n * side.depth;
    const float y = s.winY + s.winH * 0.5f;
    if (s.band) {
      M::AddQuad(*m, face + side.n * 0.03f + up * y, side.u * (side.width * 0.5f - 0.15f), up * (s.winH * 0.5f), s.glass);
      M::AddQuad(*m, face + side.n * 0.02f + up * (s.winY - 0.06f), side.u * (side.width * 0.5f), up * 0.06f, s.frame);
    } else {
      const int cols = std::max(1, static_cast<int>(std::round(static_cast<float>(s.cols) * side.width / s.size.x)));
      const float cw = side.width / static_cast<float>(cols);
      for (int i = 0; i < cols; ++i) {
        const float along = -side.width * 0.5f + cw * (static_cast<float>(i) + 0.5f);
        if (s.door && side.n.z < -0.5f && std::fabs(along) < 0.7f) continue;
        const Vec3 c = face + side.u * along + up * y;
        M::AddQuad(*m, c + side.n * 0.02f, side.u * (s.winW * 0.5f + 0.08f), up * (s.winH * 0.5f + 0.08f), s.frame);
        M::AddQuad(*m, c + side.n * 0.035f, side.u * (s.winW * 0.5f), up * (s.winH * 0.5f), s.glass);
        M::AddQuad(*m, c + side.n * 0.04f + up * 0.0f, side.u * 0.04f, up * (s.winH * 0.5f), s.frame);
      }
    }
    if (s.door && side.n.z < -0.5f) {
      M::AddQuad(*m, face + side.n * 0.03f + up * 1.05f, side.u * 0.6f, up * 1.05f, s.doorColour);
      M::AddQuad(*m, face + side.n * 0.05f + up * 2.2f, side.u * 0.85f, up * 0.1f, s.trim);
    }
  }
  if (s.ledge) M::AddBox(*m, Vec3{0.0f, s.size.y - 0.12f, 0.0f}, Vec3{s.size.x + 0.2f, 0.24f, s.size.z + 0.2f}, s.trim, s.trim);
  return M::Finish(m);
}

M::ConvexShape RoofShape(const RoofStyle& r, const Vec3& storey) {
  M::ConvexShape shape;
  const float w = storey.x * 0.5f, d = storey.z * 0.5f;
  switch (r.kind) {
    case RoofKind::Flat:
    case RoofKind::Tank:
      shape.lo = {-w - 0.1f, 0.0f, -d - 0.1f};
      shape.hi = {w + 0.1f, r.height, d + 0.1f};
      break;
    case RoofKind::Gable: {
      const float dd = d + 0.35f;
      shape.lo = {-w - 0.3f, 0.0f, -dd};
      shape.hi = {w + 0.3f, r.height, dd};
      for (float sz : {-1.0f, 1.0f}) {
        M::Plane p{glm::normalize(Vec3{0.0f, dd, sz * r.height}), 0.0f};
        p.d = glm::dot(p.n, Vec3{0.0f, r.height, 0.0f});
        shape.cuts.push_back(p);
      }
      break;
    }
    case RoofKind::Dome: {
      const float rr = std::min(w, d);
      shape.lo = {-rr, 0.0f, -rr};
      shape.hi = {rr, r.height, rr};
      for (int i = 0; i < 8; ++i) {
        const float a = engine::Pi * 0.25f * static_cast<float>(i);
        M::Plane p{glm::normalize(Vec3{std::cos(a), 1.1f, std::sin(a)}), 0.0f};
        p.d = glm::dot(p.n, Vec3{std::cos(a) * rr * 0.7f, r.height * 0.55f, std::sin(a) * rr * 0.7f});
        shape.cuts.push_back(p);
      }
      break;
    }
    case RoofKind::Spire: {
      const float rr = std::min(w, d) * 0.8f;
      shape.lo = {-rr, 0.0f, -rr};
      shape.hi = {rr, r.height, rr};
      for (const Vec3& dir : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        M::Plane p{glm::normalize(dir * r.height + Vec3{0, rr, 0}), 0.0f};
        p.d = glm::dot(p.n, Vec3{0.0f, r.height, 0.0f});
        shape.cuts.push_back(p);
      }
      break;
    }
  }
  return shape;
}

Color RoofPaint(const RoofStyle& r, const Vec3&, const Vec3& n) { return n.y > 0.2f ? r.top : r.side; }

// ---------------------------------------------------------------- effects

GfxEffect& DustEffect() {
  static const bool once = [] {
    Ensure("CityDust", [](Scene& store) -> GameObject& {
      GameObject& go = store.CreateObject("CityDust");
      auto& ps = go.AddComponent<engine::ParticleSystem>();
      ps.looping = false;
      ps.duration = 2.0f;
      ps.rateOverTime = 0.0f;
      ps.bursts.push_back({0.0f, 36, 1, 0.01f, 1.0f});
      ps.shape = engine::ParticleSystem::ShapeType::Box;
      ps.boxSize = {5.0f, 3.0f, 4.0f};
      ps.startLifetime = {1.2f, 2.2f};
      ps.startSpeed = {0.8f, 2.5f};
      ps.startSize = {1.6f, 3.2f};
      ps.startColor = {Color(0.72f, 0.68f, 0.62f, 0.8f), Color(0.55f, 0.52f, 0.5f, 0.7f)};
      ps.gravityModifier = -0.05f;
      ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
      ps.sizeOverLifetimeEnabled = true;
      ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
      ps.colorOverLifetimeEnabled = true;
      ps.colorOverLifetime =
          engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}});
      ps.shapeRotation = {-90.0f, 0.0f, 0.0f};
      auto& fx = go.AddComponent<GfxEffect>();
      fx._timeBeforeRecycle = 2.5f;
      return go;
    });
    return true;
  }();
  (void)once;
  return *engine::Templates::Get("CityDust").GetComponent<GfxEffect>();
}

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
      flames.SetSharedMaterial(std::make_shared<engine::Material>("Additive"));
      GameObject& smoke = store.CreateObject("Smoke", &go.transform());
      auto& ps = smoke.AddComponent<engine::ParticleSystem>();
      ps.duration = 6.0f;
      ps.rateOverTime = 10.0f;
      ps.shapeRotation = {-90.0f, 0.0f, 0.0f};
      ps.angle = 15.0f;
      ps.radius = 1.0f;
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

// ---------------------------------------------------------------- blocks

GameObject& MeshObject(Scene& store, const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
  GameObject& go = store.CreateObject(name, parent);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(CityMaterial());
  return go;
}

/// The pre-broken copy of a solid: hidden before the first frame, one body per piece.
GameObject& ShatteredCopy(Scene& store, engine::Transform* parent, const Vec3& offset, const M::ConvexShape& shape,
                          int pieces, unsigned seed, const M::SurfacePaint& paint, const Color& inside, float mass) {
  GameObject& shattered = store.CreateObject("Shattered", parent);
  shattered.transform().SetLocalPosition(offset);
  shattered.AddComponent<DisableOnStart>();
  const auto split = M::VoronoiSplit(shape, pieces, seed, paint, inside);
  float total = 0.0f;
  for (const auto& p : split) total += p.volume;
  for (const auto& p : split) {
    GameObject& go = MeshObject(store, "Piece", &shattered.transform(), p.mesh);
    go.SetLayer(Layers::BuildingPiece);
    go.transform().SetLocalPosition(p.centre);
    // The hull is a little smaller than the piece: neighbours laid out face to face then
    // start apart instead of pressing into each other, so a pile can fall asleep.
    auto hull = std::make_shared<engine::Mesh>(*p.mesh);
    for (Vec3& v : hull->vertices) v *= 0.94f;
    auto& collider = go.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(hull);
    collider.SetConvex(true);
    collider.SetFriction(0.8f);
    auto& body = go.AddComponent<engine::Rigidbody>();
    // Masses follow the volumes but stay within a factor of two of the mean: stacks of
    // very light and very heavy pieces jitter in the solver.
    const float mean = mass / static_cast<float>(split.size());
    body.SetMass(std::clamp(mass * p.volume / std::max(total, 0.001f), mean * 0.5f, mean * 2.0f));
    body.SetDrag(0.4f);
    body.SetAngularDrag(2.0f);
    // Rubble piles hold hundreds of pieces and a few always creep; at these speeds a
    // pile counts as resting, so it sleeps and the merger can bake it.
    body.SetSleepThresholds(PieceSleepLinear, PieceSleepAngular);
    auto& piece = go.AddComponent<PieceRigidbody>();
    piece._rigidbody = &body;
    piece._originalRot = go.transform().Rotation();
  }
  return shattered;
}

/// An intact block with its body, collider and BuildingBlock on `block`.
BuildingBlock& MakeBlock(GameObject& block, std::shared_ptr<engine::Mesh> mesh, const Vec3& boxCentre,
                         const Vec3& boxSize, float mass) {
  block.SetLayer(Layers::BuildingBlock);
  auto& r = block.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(CityMaterial());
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

unsigned NameSeed(const std::string& name) {
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

GameObject& BillboardTemplate(int variant);

/// A roof: a wrapper holding the roof block and its pre-broken copy side by side.
std::string RoofTemplate(const std::string& name, const RoofStyle& r, const Vec3& storey) {
  Ensure(name, [name, r, storey](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject(name);
    root.transform().SetLocalScale(Vec3(BuildingScale));
    const M::ConvexShape shape = RoofShape(r, storey);
    const M::SurfacePaint paint = [r](const Vec3& p, const Vec3& n) { return RoofPaint(r, p, n); };
    auto mesh = M::SolidMesh(shape, paint);
    if (r.kind == RoofKind::Tank) {
      M::AddBox(*mesh, Vec3{storey.x * 0.22f, r.height + 0.6f, storey.z * 0.1f}, Vec3{0.25f, 1.2f, 0.25f}, r.side, r.side);
      M::AddBox(*mesh, Vec3{storey.x * 0.22f, r.height + 1.7f, storey.z * 0.1f}, Vec3{1.4f, 1.2f, 1.4f}, r.top, Hex(0x7A5634));
      M::AddPyramid(*mesh, Vec3{storey.x * 0.22f, r.height + 2.3f, storey.z * 0.1f}, 1.6f, 0.6f, Hex(0x4E3A2A));
      mesh = M::Finish(mesh);
    }
    GameObject& block = store.CreateObject("RoofBlock", &root.transform());
    const Vec3 size = shape.hi - shape.lo;
    BuildingBlock& bb = MakeBlock(block, mesh, (shape.hi + shape.lo) * 0.5f, size, 8.0f);
    bb._forceRequiredToShatter = 24.0f;
    const int pieces = r.kind == RoofKind::Flat || r.kind == RoofKind::Tank ? 6 : 8;
    bb._shatteredBlock = &ShatteredCopy(store, &root.transform(), Vec3{0.0f}, shape, pieces, NameSeed(name), paint,
                                        r.side * 0.7f, 8.0f);
    if (r.billboard) {
      GameObject& spot = store.CreateObject("BillboardSpot", &block.transform());
      spot.transform().SetLocalPosition({-storey.x * 0.15f, r.height, 0.0f});
      auto& spawner = spot.AddComponent<BillboardSpawner>();
      for (int i = 0; i < 3; ++i) spawner._billboards.emplace_back(&BillboardTemplate(i));
    }
    return root;
  });
  return name;
}

/// A storey for a BuildingSpawner: a plain root holding the block, whose children are
/// its copy (the spawner moves it under itself) and the next-storey point.
std::string StoreyTemplate(const std::string& name, const StoreyStyle& s, const std::string& roof) {
  Ensure(name, [name, s, roof](Scene& store) -> GameObject& {
    // The block sits on a child: hiding a shattered block must not hide the storeys
    // above, which hang under the storey's own (plain) object.
    GameObject& root = store.CreateObject(name);
    root.transform().SetLocalScale(Vec3(BuildingScale));
    GameObject& block = store.CreateObject("Block", &root.transform());
    BuildingBlock& bb = MakeBlock(block, StoreyMesh(s), Vec3{0.0f, s.size.y * 0.5f, 0.0f}, s.size, s.mass);
    GameObject& next = store.CreateObject("NextSection", &block.transform());
    next.transform().SetLocalPosition({0.0f, s.size.y, 0.0f});
    bb._nextSection = &next.transform();
    // Parts are looked up by name when built: a template store that was reset holds new objects.
    bb._roofTemplate = &engine::Templates::Get(roof);
    M::ConvexShape shape;
    shape.lo = {-s.size.x * 0.5f, 0.0f, -s.size.z * 0.5f};
    shape.hi = {s.size.x * 0.5f, s.size.y, s.size.z * 0.5f};
    bb._shatteredBlock = &ShatteredCopy(store, &block.transform(), Vec3{0.0f}, shape, s.pieces, NameSeed(name),
                                        [s](const Vec3& p, const Vec3& n) { return StoreyPaint(s, p, n); }, s.inside,
                                        s.mass);
    return root;
  });
  return name;
}

/// A one-storey building placed whole (the scatter without types): a wrapper holding the
/// block, its copy and its roof, so hiding the block leaves the pieces.
GameObject& HutTemplate(const std::string& name, const StoreyStyle& s, const RoofStyle* roof) {
  Ensure(name, [name, s, roof = roof ? std::optional<RoofStyle>(*roof) : std::nullopt](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject(name);
    root.transform().SetLocalScale(Vec3(BuildingScale));
    GameObject& block = store.CreateObject("Block", &root.transform());
    BuildingBlock& bb = MakeBlock(block, StoreyMesh(s), Vec3{0.0f, s.size.y * 0.5f, 0.0f}, s.size, s.mass);
    M::ConvexShape shape;
    shape.lo = {-s.size.x * 0.5f, 0.0f, -s.size.z * 0.5f};
    shape.hi = {s.size.x * 0.5f, s.size.y, s.size.z * 0.5f};
    bb._shatteredBlock = &ShatteredCopy(store, &root.transform(), Vec3{0.0f}, shape, std::max(8, s.pieces - 2), NameSeed(name),
                                        [s](const Vec3& p, const Vec3& n) { return StoreyPaint(s, p, n); }, s.inside,
                                        s.mass);
    if (roof) {
      const M::ConvexShape rs = RoofShape(*roof, s.size);
      const RoofStyle r = *roof;
      const M::SurfacePaint paint = [r](const Vec3& p, const Vec3& n) { return RoofPaint(r, p, n); };
      GameObject& top = store.CreateObject("RoofBlock", &root.transform());
      top.transform().SetLocalPosition({0.0f, s.size.y, 0.0f});
      BuildingBlock& rb = MakeBlock(top, M::SolidMesh(rs, paint), (rs.hi + rs.lo) * 0.5f, rs.hi - rs.lo, 6.0f);
      rb._forceRequiredToShatter = 20.0f;
      rb._shatteredBlock = &ShatteredCopy(store, &root.transform(), Vec3{0.0f, s.size.y, 0.0f}, rs, 8, NameSeed(name) + 7u,
                                          paint, r.side * 0.7f, 6.0f);
    }
    return root;
  });
  return engine::Templates::Get(name);
}

// ---------------------------------------------------------------- billboards and cables

GameObject& BillboardTemplate(int variant) {
  const std::string name = "Billboard" + std::to_string(variant);
  Ensure(name, [name, variant](Scene& store) -> GameObject& {
    GameObject& root = store.CreateObject(name);
    auto post = std::make_shared<engine::Mesh>();
    M::AddBox(*post, {-1.1f, 1.0f, 0.1f}, {0.18f, 2.0f, 0.18f}, Hex(0x555555), Hex(0x4A4A4A));
    M::AddBox(*post, {1.1f, 1.0f, 0.1f}, {0.18f, 2.0f, 0.18f}, Hex(0x555555), Hex(0x4A4A4A));
    M::AddBox(*post, {0.0f, 2.9f, 0.12f}, {3.4f, 1.9f, 0.15f}, Hex(0x333333), Hex(0x3A3A3A));
    MeshObject(store, "Frame", &root.transform(), M::Finish(post));
    const Color palettes[3][3] = {{Hex(0xF25C54), Hex(0xF7B267), Hex(0xFFFFFF)},
                                  {Hex(0x4CC9F0), Hex(0x4361EE), Hex(0xFFE66D)},
                                  {Hex(0x80ED99), Hex(0x22577A), Hex(0xFF70A6)}};
    auto& bill = root.AddComponent<Billboard>();
    bill._speed = 0.6f + 0.15f * static_cast<float>(variant);
    for (int f = 0; f < 3; ++f) {
      auto m = std::make_shared<engine::Mesh>();
      const Color* p = palettes[variant % 3];
      const Vec3 u{1, 0, 0}, v{0, 1, 0};
      M::AddQuad(*m, {0.0f, 2.9f, 0.03f}, u * 1.6f, v * 0.85f, p[f % 3]);
      // A simple "ad": a disc of blocks and a line of "letters" that move from frame to frame.
      for (int i = 0; i < 4; ++i) {
        const float x = -1.2f + 0.55f * static_cast<float>((i + f) % 4);
        M::AddQuad(*m, {x, 2.55f, 0.02f}, u * 0.2f, v * 0.12f, p[(f + 1) % 3]);
      }
      M::AddQuad(*m, {0.9f - 0.3f * static_cast<float>(f), 3.15f, 0.02f}, u * 0.45f, v * 0.4f, p[(f + 2) % 3]);
      bill._frames.push_back(M::Finish(m));
    }
    auto& r = root.AddComponent<engine::MeshRenderer>();
    r.mesh = bill._frames[0];
    r.SetSharedMaterial(CityMaterial());
    return root;
  });
  return engine::Templates::Get(name);
}

CableDynamic& CableLinkTemplate() {
  Ensure("CableLink", [](Scene& store) -> GameObject& {
    GameObject& go = store.CreateObject("CableLink");
    go.SetLayer(Layers::Cable);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(0.15f);
    body.SetDrag(0.4f);
    body.SetAngularDrag(1.0f);
    body.SetSleepThresholds(PieceSleepLinear, PieceSleepAngular);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.08f);
    auto& joint = go.AddComponent<engine::CharacterJoint>();
    joint.SetAnchor({0.0f, 0.0f, 0.0f});
    joint.SetBreakForce(120.0f);
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(1, {1.0f, 0.0f, 0.0f});
    line.SetWidth(0.07f, 0.07f);
    line.SetColors(Hex(0x1E1E1E), Hex(0x1E1E1E));
    auto& link = go.AddComponent<CableDynamic>();
    link.rb = &body;
    link.joint = &joint;
    link.lineRenderer = &line;
    return go;
  });
  return *engine::Templates::Get("CableLink").GetComponent<CableDynamic>();
}

/// A pole whose top is its body's position (cables tie to the top).
engine::Rigidbody& Pole(Scene& store, engine::Transform* parent, const Vec3& foot, float height, const Color& c) {
  auto mesh = std::make_shared<engine::Mesh>();
  M::AddBox(*mesh, {0.0f, -height * 0.5f, 0.0f}, {0.22f, height, 0.22f}, c, c);
  M::AddBox(*mesh, {0.0f, -0.15f, 0.0f}, {1.0f, 0.12f, 0.12f}, c, c);
  GameObject& pole = MeshObject(store, "Pole", parent, M::Finish(mesh));
  pole.SetLayer(Layers::Cable);
  pole.transform().SetLocalPosition(foot + Vec3{0.0f, height, 0.0f});
  auto& box = pole.AddComponent<engine::BoxCollider>();
  box.SetCenter({0.0f, -height * 0.5f, 0.0f});
  box.SetSize({0.22f, height, 0.22f});
  auto& body = pole.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  return body;
}

void AddCable(Scene& store, GameObject& city, float x1, float x2, float z, float height) {
  GameObject& group = store.CreateObject("Cable", &city.transform());
  group.transform().SetLocalPosition({0.0f, 0.0f, z * BuildingScale});
  engine::Rigidbody& a = Pole(store, &group.transform(), Lot({x1, G, 0.0f}), height * BuildingScale, Hex(0x5B4636));
  engine::Rigidbody& b = Pole(store, &group.transform(), Lot({x2, G, 0.0f}), height * BuildingScale, Hex(0x5B4636));
  auto& spawner = group.AddComponent<CableSpawner>();
  spawner.cablePiece = &CableLinkTemplate();
  spawner.start = &a;
  spawner.end = &b;
}

// ---------------------------------------------------------------- street blocks

enum class BlockKind { Skyline, Houses, Park, Desert, Snow, Moon, Port, Harbour, Plaza };

struct Palette {
  Color ground, pavement, accent1, accent2, accent3, foliage;
};

void AddTree(engine::Mesh& m, const Vec3& at, float s, const Color& leaves, bool snow) {
  M::AddBox(m, at + Vec3{0, 0.5f * s, 0}, Vec3{0.3f, 1.0f, 0.3f} * s, Hex(0x6B4A2F), Hex(0x6B4A2F));
  M::AddPyramid(m, at + Vec3{0, 0.8f * s, 0}, 1.7f * s, 1.6f * s, leaves);
  M::AddPyramid(m, at + Vec3{0, 1.7f * s, 0}, 1.2f * s, 1.3f * s, snow ? Hex(0xF4F7FA) : leaves * 1.1f);
}

/// Lays `items`, drawn for a whole block, into each quarter of `block` at the buildings'
/// scale: the blocks keep their 7 m grid while what stands on them matches the city.
void AddQuarters(engine::Mesh& block, const engine::Mesh& items) {
  for (const float qx : {-1.75f, 1.75f})
    for (const float qz : {-1.75f, 1.75f}) {
      const auto base = static_cast<std::uint32_t>(block.vertices.size());
      for (const Vec3& v : items.vertices) block.vertices.push_back(v * BuildingScale + Vec3{qx, 0.0f, qz});
      block.colors.insert(block.colors.end(), items.colors.begin(), items.colors.end());
      for (const std::uint32_t i : items.Triangles())
        block.Triangles().push_back(base + i);
    }
}

std::shared_ptr<engine::Mesh> StreetBlockMesh(BlockKind kind, const Palette& p, unsigned seed) {
  auto block = std::make_shared<engine::Mesh>();
  M::AddBox(*block, {0.0f, -0.1f, 0.0f}, {7.0f, 0.3f, 7.0f}, p.ground, p.ground * 0.8f);
  auto m = std::make_shared<engine::Mesh>();
  auto r = [&](unsigned k) { return M::Hash01(seed, k); };
  switch (kind) {
    case BlockKind::Skyline:
      for (int i = 0; i < 2; ++i) {
        const float h = 9.0f + 18.0f * r(static_cast<unsigned>(i));
        const float w = 2.6f + 1.6f * r(static_cast<unsigned>(i) + 10u);
        const Vec3 c{-1.6f + 3.2f * static_cast<float>(i), h * 0.5f, -0.8f + 1.6f * r(static_cast<unsigned>(i) + 20u)};
        const Color wall = Color::Lerp(p.accent1, p.accent2, r(static_cast<unsigned>(i) + 30u));
        M::AddBox(*m, c, {w, h, w}, wall * 0.8f, wall);
        for (float y = 1.5f; y < h - 0.5f; y += 1.6f)
          M::AddQuad(*m, c + Vec3{0.0f, y - h * 0.5f, -w * 0.5f - 0.02f}, {w * 0.42f, 0, 0}, {0, 0.35f, 0}, p.accent3);
      }
      break;
    case BlockKind::Houses:
      for (int i = 0; i < 3; ++i) {
        const float x = -2.3f + 2.3f * static_cast<float>(i), h = 2.0f + 1.2f * r(static_cast<unsigned>(i));
        const Color wall = Color::Lerp(p.accent1, p.accent2, r(static_cast<unsigned>(i) + 7u));
        M::AddBox(*m, {x, h * 0.5f, 0.8f}, {1.9f, h, 2.2f}, wall, wall);
        M::AddPyramid(*m, {x, h, 0.8f}, 2.3f, 1.2f, p.accent3);
        M::AddQuad(*m, {x, h * 0.55f, 0.8f - 1.12f}, {0.35f, 0, 0}, {0, 0.3f, 0}, Hex(0xBFD9EA));
      }
      AddTree(*m, {-2.6f, 0.0f, -2.3f}, 1.0f, p.foliage, false);
      AddTree(*m, {2.4f, 0.0f, -2.0f}, 1.2f, p.foliage, false);
      break;
    case BlockKind::Park:
      M::AddBox(*m, {0.0f, 0.07f, 0.0f}, {6.4f, 0.05f, 6.4f}, p.foliage * 0.9f, p.foliage * 0.7f);
      for (int i = 0; i < 5; ++i)
        AddTree(*m, {-2.5f + 5.0f * r(static_cast<unsigned>(i)), 0.05f, -2.5f + 5.0f * r(static_cast<unsigned>(i) + 9u)},
                0.9f + 0.6f * r(static_cast<unsigned>(i) + 3u), p.foliage, false);
      break;
    case BlockKind::Desert:
      for (int i = 0; i < 3; ++i) {
        const Vec3 at{-2.5f + 2.5f * static_cast<float>(i), 0.0f, -1.5f + 3.0f * r(static_cast<unsigned>(i))};
        M::AddPyramid(*m, at, 2.8f + 1.5f * r(static_cast<unsigned>(i) + 4u), 0.9f, p.accent1);
      }
      M::AddBox(*m, {1.5f, 1.2f, 1.8f}, {2.2f, 2.4f, 2.2f}, p.accent2 * 0.95f, p.accent2);
      M::AddBox(*m, {-2.0f, 1.6f, 2.2f}, {0.25f, 3.2f, 0.25f}, Hex(0x8A6A43), Hex(0x8A6A43));
      M::AddPyramid(*m, {-2.0f, 3.0f, 2.2f}, 2.2f, 0.5f, p.foliage);
      break;
    case BlockKind::Snow:
      M::AddBox(*m, {0.0f, 0.06f, 0.0f}, {6.8f, 0.06f, 6.8f}, Hex(0xF2F5F8), Hex(0xDDE3EA));
      for (int i = 0; i < 6; ++i)
        AddTree(*m, {-2.8f + 5.6f * r(static_cast<unsigned>(i)), 0.05f, -2.8f + 5.6f * r(static_cast<unsigned>(i) + 11u)},
                1.0f + 0.8f * r(static_cast<unsigned>(i) + 5u), p.foliage, true);
      break;
    case BlockKind::Moon:
      for (int i = 0; i < 3; ++i) {
        const Vec3 at{-2.4f + 4.8f * r(static_cast<unsigned>(i)), 0.0f, -2.4f + 4.8f * r(static_cast<unsigned>(i) + 6u)};
        M::AddBox(*m, at + Vec3{0, 0.08f, 0}, {1.8f, 0.16f, 1.8f}, p.ground * 0.75f, p.ground * 0.7f);
      }
      M::AddBox(*m, {1.2f, 0.9f, 1.0f}, {2.0f, 1.8f, 2.0f}, p.accent1, p.accent1 * 0.9f);
      M::AddPyramid(*m, {1.2f, 1.8f, 1.0f}, 2.0f, 1.0f, p.accent2);
      M::AddBox(*m, {-2.0f, 3.0f, 2.0f}, {0.15f, 6.0f, 0.15f}, p.accent3, p.accent3);
      M::AddBox(*m, {-2.0f, 6.1f, 2.0f}, {1.2f, 0.12f, 1.2f}, p.accent2, p.accent2);
      break;
    case BlockKind::Port:
      for (int i = 0; i < 4; ++i) {
        const Color c = i % 3 == 0 ? p.accent1 : (i % 3 == 1 ? p.accent2 : p.accent3);
        const float stack = r(static_cast<unsigned>(i)) > 0.5f ? 2.0f : 1.0f;
        for (float k = 0; k < stack; k += 1.0f)
          M::AddBox(*m, {-2.4f + 1.6f * static_cast<float>(i), 0.65f + 1.3f * k, 0.0f}, {1.4f, 1.3f, 5.6f}, c * 0.9f, c);
      }
      if (r(50) > 0.5f) {
        M::AddBox(*m, {2.8f, 6.0f, -2.5f}, {0.5f, 12.0f, 0.5f}, Hex(0xE0A030), Hex(0xE0A030));
        M::AddBox(*m, {0.5f, 11.8f, -2.5f}, {6.5f, 0.5f, 0.5f}, Hex(0xE0A030), Hex(0xE0A030));
      }
      break;
    case BlockKind::Harbour:
      M::AddBox(*m, {0.0f, 0.0f, 0.0f}, {7.0f, 0.12f, 7.0f}, Hex(0x2E7FB8), Hex(0x2A6F9F));
      for (int i = 0; i < 2; ++i) {
        const Vec3 at{-1.6f + 3.2f * static_cast<float>(i), 0.35f, -1.0f + 2.0f * r(static_cast<unsigned>(i))};
        M::AddBox(*m, at, {2.6f, 0.5f, 1.0f}, Hex(0xF4F1EA), Color::Lerp(p.accent1, p.accent2, r(static_cast<unsigned>(i) + 2u)));
        M::AddBox(*m, at + Vec3{0.3f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.7f}, Hex(0xFFFFFF), Hex(0xE8E8E8));
        M::AddBox(*m, at + Vec3{-0.4f, 1.3f, 0.0f}, {0.06f, 2.0f, 0.06f}, Hex(0xDDDDDD), Hex(0xDDDDDD));
      }
      break;
    case BlockKind::Plaza:
      M::AddBox(*m, {0.0f, 0.05f, 0.0f}, {6.6f, 0.06f, 6.6f}, p.pavement, p.pavement);
      M::AddBox(*m, {0.0f, 0.5f, 0.0f}, {1.6f, 1.0f, 1.6f}, p.accent3, p.accent3);
      M::AddBox(*m, {0.0f, 2.0f, 0.0f}, {0.4f, 2.0f, 0.4f}, p.accent1, p.accent1);
      AddTree(*m, {-2.5f, 0.0f, -2.5f}, 0.9f, p.foliage, false);
      AddTree(*m, {2.5f, 0.0f, 2.5f}, 0.9f, p.foliage, false);
      break;
  }
  AddQuarters(*block, *m);
  return M::Finish(block);
}

GameObject& StreetBlockTemplate(const std::string& name, BlockKind kind, const Palette& p, unsigned seed) {
  Ensure(name, [name, kind, p, seed](Scene& store) -> GameObject& {
    GameObject& go = MeshObject(store, name, nullptr, StreetBlockMesh(kind, p, seed));
    go.AddComponent<CityBlock>();
    return go;
  });
  return engine::Templates::Get(name);
}

// ---------------------------------------------------------------- city pieces

struct Kind {
  std::vector<std::string> storeys;  // storey template names
  int minStories = 1;
  int maxStories = 3;
  bool noRoof = false;
  Vec3 footprint{6.0f, 3.0f, 5.0f};
};

GameObject& AddBuildingSpawner(Scene& store, engine::Transform* parent, const Vec3& at, const Kind& k) {
  GameObject& go = store.CreateObject("BuildingSpawner", parent);
  go.transform().SetLocalPosition(Lot(at));
  auto& spawner = go.AddComponent<BuildingSpawner>();
  for (const std::string& s : k.storeys) spawner._buildings.emplace_back(&engine::Templates::Get(s));
  spawner._minStories = k.minStories;
  spawner._maxStories = k.maxStories;
  spawner._noRoof = k.noRoof;
  // The footprint lets the type-driven scatter see this lot before its storeys exist.
  GameObject& foot = store.CreateObject("Footprint", &go.transform());
  foot.SetLayer(Layers::IgnoreRaycast);  // rays pass the footprints
  auto& box = foot.AddComponent<engine::BoxCollider>();
  box.SetIsTrigger(true);
  box.SetCenter({0.0f, 0.6f, 0.0f});
  box.SetSize({k.footprint.x * BuildingScale, 1.2f, k.footprint.z * BuildingScale});
  return go;
}

/// A billboard standing on its own lot, at the buildings' scale; it puts up one of `variants`.
void AddBillboardLot(Scene& store, GameObject& city, const Vec3& plan, std::initializer_list<int> variants) {
  GameObject& sign = store.CreateObject("BillboardSpawner", &city.transform());
  sign.transform().SetLocalPosition(Lot(plan));
  sign.transform().SetLocalScale(Vec3(BuildingScale));
  auto& spawner = sign.AddComponent<BillboardSpawner>();
  for (int v : variants) spawner._billboards.emplace_back(&BillboardTemplate(v));
}

/// A building template for the type-driven scatter: a spawner that knows its footprint.
BuildingToSpawn& ScatterBuilding(const std::string& name, const Kind& k) {
  Ensure(name, [name, k](Scene& store) -> GameObject& {
    GameObject& go = AddBuildingSpawner(store, nullptr, Vec3{0.0f}, k);
    go.name = name;
    auto& b = go.AddComponent<BuildingToSpawn>();
    b._dimensions = {(k.footprint.x * 0.5f + 0.4f) * BuildingScale, (k.footprint.z * 0.5f + 0.4f) * BuildingScale};
    return go;
  });
  return *engine::Templates::Get(name).GetComponent<BuildingToSpawn>();
}

void AddStreetBlocks(Scene& store, GameObject& city, const std::vector<GameObject*>& nodes, float z) {
  for (float x0 : {-52.0f, -17.0f, 18.0f}) {
    GameObject& go = store.CreateObject("CityBlockSpawner", &city.transform());
    go.transform().SetLocalPosition({x0, G, z});
    auto& s = go.AddComponent<CityBlockSpawner>();
    for (GameObject* n : nodes) s._nodes.emplace_back(n);
  }
}

void AddEdges(Scene& store, GameObject& city) {
  struct Volume {
    Vec3 centre, size;
  };
  for (const Volume& v : {Volume{{-80.0f, 20.0f, 0.0f}, {10.0f, 200.0f, 200.0f}},
                          Volume{{80.0f, 20.0f, 0.0f}, {10.0f, 200.0f, 200.0f}},
                          Volume{{0.0f, -25.0f, 0.0f}, {400.0f, 10.0f, 400.0f}}}) {
    GameObject& go = store.CreateObject("DestroyPiece", &city.transform());
    go.transform().SetLocalPosition(v.centre);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(v.size);
    go.AddComponent<DestroyPiece>();
  }
}

void AddMerger(Scene& store, GameObject& city) {
  GameObject& merger = store.CreateObject("CombineShatterMesh", &city.transform());
  GameObject& mesh = store.CreateObject("mesh", &merger.transform());
  auto& r = mesh.AddComponent<engine::MeshRenderer>();
  r.mesh = std::make_shared<engine::Mesh>();
  r.SetSharedMaterial(CityMaterial());
  auto& c = merger.AddComponent<CombineShatterMesh>();
  c._shatteredBuildingMF = &r;
}

GameObject& CityRoot(Scene& store, const std::string& name) {
  GameObject& city = store.CreateObject(name);
  AddMerger(store, city);
  AddEdges(store, city);
  return city;
}

// ---------------------------------------------------------------- the cities

GameObject& Downtown(Scene& store) {
  GameObject& city = CityRoot(store, "Downtown");
  const RoofStyle flat{RoofKind::Flat, Hex(0x4F5257), Hex(0x6B6F75), 0.5f, true};
  const RoofStyle tank{RoofKind::Tank, Hex(0x5A5D62), Hex(0x74777C), 0.45f, false};
  StoreyStyle glass;
  glass.size = {6.0f, 3.2f, 5.0f};
  glass.wall = Hex(0x9AA7B4);
  glass.trim = Hex(0x6E7B88);
  glass.glass = Hex(0x2F6690);
  glass.frame = Hex(0xD9E2EA);
  glass.band = true;
  glass.winY = 0.45f;
  glass.winH = 2.2f;
  StoreyStyle brick;
  brick.size = {5.5f, 3.0f, 5.0f};
  brick.wall = Hex(0xA4553C);
  brick.trim = Hex(0xD8CBB5);
  brick.glass = Hex(0x33475B);
  brick.cols = 3;
  StoreyStyle stone = brick;
  stone.wall = Hex(0xD9D0C1);
  stone.trim = Hex(0x8C8274);
  stone.glass = Hex(0x3D5A73);
  stone.cols = 4;
  stone.winW = 0.8f;
  Kind towers{{StoreyTemplate("DowntownGlass", glass, RoofTemplate("DowntownFlatRoof", flat, glass.size))}, 5, 10};
  towers.footprint = glass.size;
  Kind offices{{StoreyTemplate("DowntownBrick", brick, RoofTemplate("DowntownTankRoof", tank, brick.size)),
                StoreyTemplate("DowntownStone", stone, RoofTemplate("DowntownFlatRoofB", flat, stone.size))},
               3, 7};
  offices.footprint = brick.size;
  int i = 0;
  for (float x = -28.0f; x <= 28.0f; x += 8.0f, ++i)
    AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, i % 2 == 0 ? towers : offices);
  for (float x = -24.0f; x <= 24.0f; x += 12.0f) AddBuildingSpawner(store, &city.transform(), {x, G, 7.0f}, towers);
  const Palette p{Hex(0x7D8288), Hex(0xA9ADB2), Hex(0x8796A8), Hex(0x5D6D80), Hex(0xB7CCE0), Hex(0x4E8B4A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("DowntownSkylineA", BlockKind::Skyline, p, 1),
                   &StreetBlockTemplate("DowntownSkylineB", BlockKind::Skyline, p, 2),
                   &StreetBlockTemplate("DowntownPlaza", BlockKind::Plaza, p, 3)},
                  45.0f);
  AddCable(store, city, -33.0f, -29.0f, -4.0f, 6.0f);
  AddCable(store, city, 30.0f, 35.5f, -4.0f, 6.0f);
  TrafficTemplates::AddTraffic(store, city, G, {.airHeight = 27.5f, .props = {-15.0f, -9.5f, -4.0f, 2.5f, 8.0f, 13.5f}});
  return city;
}

GameObject& Desert(Scene& store) {
  GameObject& city = CityRoot(store, "DesertTown");
  StoreyStyle adobe;
  adobe.size = {4.5f, 2.8f, 4.0f};
  adobe.wall = Hex(0xD9A86C);
  adobe.trim = Hex(0xB9824A);
  adobe.glass = Hex(0x3B2A1E);
  adobe.frame = Hex(0xE9C89A);
  adobe.cols = 2;
  adobe.winW = 0.7f;
  adobe.winH = 0.9f;
  adobe.winY = 1.2f;
  adobe.door = true;
  adobe.pieces = 10;
  adobe.mass = 14.0f;
  StoreyStyle pink = adobe;
  pink.wall = Hex(0xE3A587);
  pink.trim = Hex(0xC27A5B);
  StoreyStyle tower = adobe;
  tower.size = {3.6f, 3.0f, 3.6f};
  tower.door = false;
  tower.cols = 1;
  tower.wall = Hex(0xCFA070);
  const RoofStyle dome{RoofKind::Dome, Hex(0xF2EDE4), Hex(0xE2D8C8), 1.8f, false};
  const RoofStyle flat{RoofKind::Flat, Hex(0xC99A62), Hex(0xB9824A), 0.35f, false};
  auto& hutA = HutTemplate("DesertHutA", adobe, &flat);
  auto& hutB = HutTemplate("DesertHutB", pink, &dome);
  GameObject& scatter = store.CreateObject("VezazIduvSpawner", &city.transform());
  scatter.transform().SetLocalPosition({0.0f, G, 0.0f});
  auto& v = scatter.AddComponent<VezazIduvSpawner>();
  v._buildingsToSpawn = {&hutA, &hutB};
  v._numberToSpawn = 16;
  v._spawnRange = Lot({19.0f, 0.0f, 3.0f});
  Kind minaret{{StoreyTemplate("DesertTower", tower, RoofTemplate("DesertDome", dome, tower.size))}, 3, 6};
  minaret.footprint = tower.size;
  for (float x : {-29.0f, -24.5f, 24.5f, 29.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, minaret);
  const Palette p{Hex(0xE2C48E), Hex(0xD8B57E), Hex(0xD9B57A), Hex(0xCB9B63), Hex(0x9C6B3E), Hex(0x6E9A48)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("DesertDunes", BlockKind::Desert, p, 11),
                   &StreetBlockTemplate("DesertDunesB", BlockKind::Desert, p, 12)},
                  40.0f);
  AddBillboardLot(store, city, {-21.0f, G, 4.0f}, {0, 2});
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-13.0f, -6.0f, 4.0f, 11.0f}});
  return city;
}

GameObject& Valley(Scene& store) {
  GameObject& city = CityRoot(store, "ValleyCity");
  StoreyStyle flats;
  flats.size = {5.0f, 3.0f, 4.5f};
  flats.wall = Hex(0xEFE3C8);
  flats.trim = Hex(0x3D8C8C);
  flats.glass = Hex(0x2D5D6E);
  flats.cols = 3;
  flats.winW = 0.9f;
  StoreyStyle teal = flats;
  teal.wall = Hex(0x7FB7B0);
  teal.trim = Hex(0xEFE3C8);
  const RoofStyle gable{RoofKind::Gable, Hex(0xB5523B), Hex(0x8C3E2D), 1.8f, false};
  const RoofStyle flat{RoofKind::Flat, Hex(0x5E6B6B), Hex(0x4E5A5A), 0.4f, true};
  Kind homes{{StoreyTemplate("ValleyFlats", flats, RoofTemplate("ValleyGable", gable, flats.size)),
              StoreyTemplate("ValleyTeal", teal, RoofTemplate("ValleyFlatRoof", flat, teal.size))},
             2, 6};
  homes.footprint = flats.size;
  // The valley under the bridge is some 28 m wide: the homes stand on the rims either side.
  for (float x : {-62.0f, -56.0f, -50.0f, -44.0f, -38.0f, -32.0f, 32.0f, 38.0f, 44.0f, 50.0f, 56.0f, 62.0f})
    AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, homes);
  // The bridge over the valley: a deck on piers, high above the rooftops.
  auto deck = std::make_shared<engine::Mesh>();
  M::AddBox(*deck, {0.0f, 0.0f, 0.0f}, {90.0f, 1.2f, 6.0f}, Hex(0x7C7C7C), Hex(0x9A9A9A));
  M::AddBox(*deck, {0.0f, 0.9f, -2.9f}, {90.0f, 0.6f, 0.2f}, Hex(0xC2412D), Hex(0xC2412D));
  for (float x : {-36.0f, -8.0f, 8.0f, 36.0f})
    M::AddBox(*deck, {x, -16.0f, 0.0f}, {2.4f, 31.0f, 3.0f}, Hex(0x8E8E8E), Hex(0xA6A6A6));
  // A truss along the front of the deck.
  for (float x = -44.0f; x <= 44.0f; x += 4.0f) {
    M::AddBox(*deck, {x, 2.2f, -2.9f}, {0.25f, 3.2f, 0.25f}, Hex(0xC2412D), Hex(0xC2412D));
    M::AddBox(*deck, {x + 2.0f, 2.2f, -2.9f}, {0.18f, 3.2f, 0.18f}, Hex(0xA8371F), Hex(0xA8371F));
  }
  M::AddBox(*deck, {0.0f, 3.8f, -2.9f}, {90.0f, 0.35f, 0.3f}, Hex(0xC2412D), Hex(0xC2412D));
  GameObject& bridge = MeshObject(store, "Bridge", &city.transform(), M::Finish(deck));
  bridge.transform().SetLocalPosition(Lot({0.0f, G + 24.0f * BuildingScale, 6.0f}));
  bridge.transform().SetLocalScale(Vec3(BuildingScale));
  auto& box = bridge.AddComponent<engine::BoxCollider>();
  box.SetSize({90.0f, 1.2f, 6.0f});
  const Palette p{Hex(0x6E9E4F), Hex(0xB5B0A1), Hex(0xEFE3C8), Hex(0x7FB7B0), Hex(0xB5523B), Hex(0x3F7F3A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("ValleyHouses", BlockKind::Houses, p, 21),
                   &StreetBlockTemplate("ValleyPark", BlockKind::Park, p, 22)},
                  40.0f);
  AddCable(store, city, 40.0f, 54.0f, -4.0f, 5.0f);
  // The road crosses the valley on the bridge's deck.
  TrafficTemplates::AddTraffic(store, city, G,
                               {.left = -21.0f, .right = 21.0f, .farLane = 3.7f, .nearLane = 2.6f,
                                .deckHeight = G + 24.0f * BuildingScale + 0.3f, .props = {-27.0f, 27.0f}});
  return city;
}

GameObject& Snowy(Scene& store) {
  GameObject& city = CityRoot(store, "SnowyTown");
  StoreyStyle chalet;
  chalet.size = {5.0f, 2.8f, 4.5f};
  chalet.wall = Hex(0x8B4A2B);
  chalet.trim = Hex(0xF2F2EE);
  chalet.glass = Hex(0xF6D36B);  // warm lit windows
  chalet.frame = Hex(0xF2F2EE);
  chalet.cols = 2;
  chalet.winW = 1.0f;
  chalet.winH = 1.1f;
  chalet.winY = 1.0f;
  chalet.door = true;
  chalet.mass = 16.0f;
  StoreyStyle red = chalet;
  red.wall = Hex(0xB23A2E);
  StoreyStyle upper = chalet;
  upper.door = false;
  const RoofStyle snow{RoofKind::Gable, Hex(0xF7F9FB), Hex(0x5B3A25), 2.2f, false};
  Kind chalets{{StoreyTemplate("SnowChalet", chalet, RoofTemplate("SnowRoof", snow, chalet.size)),
                StoreyTemplate("SnowChaletRed", red, RoofTemplate("SnowRoofB", snow, red.size))},
               1, 3};
  chalets.footprint = chalet.size;
  Kind lodges{{StoreyTemplate("SnowLodge", upper, RoofTemplate("SnowRoofC", snow, upper.size))}, 2, 5};
  lodges.footprint = upper.size;
  GameObject& scatter = store.CreateObject("CitySpawner", &city.transform());
  auto& cs = scatter.AddComponent<CitySpawner>();
  cs._cityTypes.push_back({{&ScatterBuilding("SnowChaletLot", chalets), &ScatterBuilding("SnowLodgeLot", lodges)}});
  cs._selectedCity = 0;
  const Palette p{Hex(0xE9EEF3), Hex(0xCED6DE), Hex(0x8B4A2B), Hex(0xB23A2E), Hex(0xF7F9FB), Hex(0x2F5D45)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("SnowPines", BlockKind::Snow, p, 31), &StreetBlockTemplate("SnowPinesB", BlockKind::Snow, p, 32),
                   &StreetBlockTemplate("SnowHouses", BlockKind::Houses, p, 33)},
                  40.0f);
  AddCable(store, city, -35.0f, -29.0f, -4.0f, 5.5f);
  AddCable(store, city, 24.0f, 30.0f, -4.0f, 5.5f);
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-12.0f, -3.5f, 6.0f, 14.0f}});
  return city;
}

GameObject& Moon(Scene& store) {
  GameObject& city = CityRoot(store, "MoonBase");
  StoreyStyle module;
  module.size = {4.5f, 2.6f, 4.5f};
  module.wall = Hex(0xE6E9EE);
  module.trim = Hex(0x9AA3AD);
  module.glass = Hex(0x7FDBFF);
  module.frame = Hex(0x5B6570);
  module.cols = 2;
  module.winW = 0.8f;
  module.winH = 0.8f;
  module.winY = 1.1f;
  module.mass = 12.0f;
  StoreyStyle orange = module;
  orange.wall = Hex(0xF08A3C);
  orange.trim = Hex(0xE6E9EE);
  StoreyStyle tower = module;
  tower.size = {3.5f, 3.2f, 3.5f};
  tower.band = true;
  tower.winY = 1.0f;
  tower.winH = 1.0f;
  const RoofStyle dome{RoofKind::Dome, Hex(0xBFE9FF), Hex(0xA7B2BC), 2.2f, false};
  const RoofStyle spire{RoofKind::Spire, Hex(0xD8DDE3), Hex(0x9AA3AD), 2.5f, false};
  auto& podA = HutTemplate("MoonPod", module, &dome);
  auto& podB = HutTemplate("MoonPodOrange", orange, nullptr);
  GameObject& scatter = store.CreateObject("VezazIduvSpawner", &city.transform());
  scatter.transform().SetLocalPosition({0.0f, G, 0.0f});
  auto& v = scatter.AddComponent<VezazIduvSpawner>();
  v._buildingsToSpawn = {&podA, &podB};
  v._numberToSpawn = 12;
  v._spawnRange = Lot({18.0f, 0.0f, 2.5f});
  Kind towers{{StoreyTemplate("MoonTower", tower, RoofTemplate("MoonSpire", spire, tower.size))}, 3, 7};
  towers.footprint = tower.size;
  for (float x : {-30.0f, -24.0f, 24.0f, 30.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, towers);
  const Palette p{Hex(0x9A9A9E), Hex(0x8A8A8E), Hex(0xE6E9EE), Hex(0xBFE9FF), Hex(0x9AA3AD), Hex(0x6F6F74)};
  AddStreetBlocks(store, city, {&StreetBlockTemplate("MoonCraters", BlockKind::Moon, p, 41),
                                &StreetBlockTemplate("MoonCratersB", BlockKind::Moon, p, 42)},
                  40.0f);
  // Behind the pods, where it stands clear of them.
  AddRocketLaunchPad(store, city, {-5.0f, G, 4.0f});
  TrafficTemplates::AddTraffic(store, city, G, {.airHeight = 0.0f, .props = {-8.0f, 9.0f}});
  return city;
}

GameObject& Suburb(Scene& store) {
  GameObject& city = CityRoot(store, "Suburb");
  StoreyStyle house;
  house.size = {5.0f, 2.7f, 4.5f};
  house.wall = Hex(0xF3E9D2);
  house.trim = Hex(0xFFFFFF);
  house.glass = Hex(0x6FA8DC);
  house.cols = 2;
  house.winW = 1.1f;
  house.winH = 1.2f;
  house.winY = 0.9f;
  house.door = true;
  house.ledge = false;
  house.mass = 16.0f;
  StoreyStyle blue = house;
  blue.wall = Hex(0xA9C6E8);
  StoreyStyle green = house;
  green.wall = Hex(0xB9D7A8);
  StoreyStyle yellow = house;
  yellow.wall = Hex(0xF6D68A);
  const RoofStyle grey{RoofKind::Gable, Hex(0x59606B), Hex(0x454B55), 1.7f, false};
  const RoofStyle red{RoofKind::Gable, Hex(0xB5523B), Hex(0x8C3E2D), 1.7f, false};
  Kind houses{{StoreyTemplate("SuburbHouse", house, RoofTemplate("SuburbRoofGrey", grey, house.size)),
               StoreyTemplate("SuburbHouseBlue", blue, RoofTemplate("SuburbRoofRed", red, blue.size)),
               StoreyTemplate("SuburbHouseGreen", green, RoofTemplate("SuburbRoofGreyB", grey, green.size)),
               StoreyTemplate("SuburbHouseYellow", yellow, RoofTemplate("SuburbRoofRedB", red, yellow.size))},
              1, 3};
  houses.footprint = house.size;
  GameObject& scatter = store.CreateObject("CitySpawner", &city.transform());
  auto& cs = scatter.AddComponent<CitySpawner>();
  cs._cityTypes.push_back({{&ScatterBuilding("SuburbLot", houses)}});
  const Palette p{Hex(0x7DB35A), Hex(0xBDB8AE), Hex(0xF3E9D2), Hex(0xA9C6E8), Hex(0xB5523B), Hex(0x3F8A3A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("SuburbHouses", BlockKind::Houses, p, 51), &StreetBlockTemplate("SuburbHousesB", BlockKind::Houses, p, 52),
                   &StreetBlockTemplate("SuburbPark", BlockKind::Park, p, 53)},
                  40.0f);
  AddCable(store, city, -33.0f, -27.5f, -4.0f, 5.0f);
  AddCable(store, city, 26.0f, 32.0f, -4.0f, 5.0f);
  AddBillboardLot(store, city, {29.0f, G, 4.0f}, {1});
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-14.0f, -2.0f, 5.5f, 12.0f}, .wheel = true, .wheelX = -8.0f});
  return city;
}

GameObject& Port(Scene& store) {
  GameObject& city = CityRoot(store, "IndustrialPort");
  StoreyStyle shed;
  shed.size = {9.0f, 3.6f, 6.0f};
  shed.wall = Hex(0x4F7C82);
  shed.trim = Hex(0x2F4C50);
  shed.glass = Hex(0xC9D6D8);
  shed.cols = 5;
  shed.winW = 1.0f;
  shed.winH = 0.6f;
  shed.winY = 2.6f;
  shed.door = true;
  shed.pieces = 12;
  shed.mass = 28.0f;
  StoreyStyle rust = shed;
  rust.wall = Hex(0xA5532E);
  rust.trim = Hex(0x6B3520);
  StoreyStyle chimney;
  chimney.size = {2.2f, 3.0f, 2.2f};
  chimney.wall = Hex(0xB8B1A6);
  chimney.trim = Hex(0xC0392B);
  chimney.band = true;
  chimney.glass = Hex(0xC0392B);
  chimney.winY = 1.0f;
  chimney.winH = 0.6f;
  chimney.pieces = 8;
  chimney.mass = 10.0f;
  const RoofStyle saw{RoofKind::Gable, Hex(0x7A8B8E), Hex(0x5B6A6D), 1.2f, true};
  const RoofStyle flat{RoofKind::Flat, Hex(0x3A3A3A), Hex(0x555555), 0.4f, false};
  Kind sheds{{StoreyTemplate("PortShed", shed, RoofTemplate("PortShedRoof", saw, shed.size)),
              StoreyTemplate("PortShedRust", rust, RoofTemplate("PortShedRoofB", saw, rust.size))},
             1, 3};
  sheds.footprint = shed.size;
  Kind chimneys{{StoreyTemplate("PortChimney", chimney, RoofTemplate("PortChimneyTop", flat, chimney.size))}, 5, 9};
  chimneys.footprint = chimney.size;
  for (float x : {-27.0f, -16.0f, 5.0f, 16.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 0.0f}, sheds);
  for (float x : {-21.5f, -5.0f, 27.0f}) AddBuildingSpawner(store, &city.transform(), {x, G, 2.0f}, chimneys);
  const Palette p{Hex(0x6B6B6B), Hex(0x8A8A8A), Hex(0xC0392B), Hex(0x2E86C1), Hex(0xE0A030), Hex(0x4E6B4A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("PortContainers", BlockKind::Port, p, 61), &StreetBlockTemplate("PortContainersB", BlockKind::Port, p, 62),
                   &StreetBlockTemplate("PortQuay", BlockKind::Harbour, p, 63)},
                  40.0f);
  AddCable(store, city, -11.0f, -1.0f, -4.0f, 7.0f);
  TrafficTemplates::AddTraffic(store, city, G, {.props = {-12.0f, -7.5f, 1.0f, 9.5f, 13.0f}});
  return city;
}

GameObject& Harbour(Scene& store) {
  GameObject& city = CityRoot(store, "Harbour");
  StoreyStyle town;
  town.size = {4.0f, 3.0f, 4.0f};
  town.wall = Hex(0xF7C59F);
  town.trim = Hex(0xFFFFFF);
  town.glass = Hex(0x2A4D69);
  town.cols = 2;
  town.winW = 0.8f;
  town.mass = 16.0f;
  std::vector<Color> walls{Hex(0xF7C59F), Hex(0x8EC5E6), Hex(0xF49D9D), Hex(0xB8E0B6), Hex(0xFFE29A)};
  const RoofStyle tiles{RoofKind::Gable, Hex(0xA0432E), Hex(0x7C3424), 1.6f, false};
  Kind houses;
  houses.minStories = 2;
  houses.maxStories = 5;
  houses.footprint = town.size;
  for (size_t i = 0; i < walls.size(); ++i) {
    StoreyStyle s = town;
    s.wall = walls[i];
    const std::string n = "HarbourHouse" + std::to_string(i);
    houses.storeys.push_back(StoreyTemplate(n, s, RoofTemplate(n + "Roof", tiles, s.size)));
  }
  StoreyStyle light;
  light.size = {3.0f, 3.0f, 3.0f};
  light.wall = Hex(0xF5F5F5);
  light.trim = Hex(0xD62828);
  light.glass = Hex(0xD62828);
  light.band = true;
  light.winY = 1.1f;
  light.winH = 0.8f;
  light.pieces = 8;
  light.mass = 12.0f;
  const RoofStyle lamp{RoofKind::Spire, Hex(0xD62828), Hex(0xFFD166), 2.0f, false};
  Kind lighthouse{{StoreyTemplate("HarbourLighthouse", light, RoofTemplate("HarbourLamp", lamp, light.size))}, 6, 8};
  lighthouse.footprint = light.size;
  int i = 0;
  for (float x = -34.0f; x <= 10.5f; x += 4.4f, ++i) AddBuildingSpawner(store, &city.transform(), {x, G, (i % 2) * 1.5f}, houses);
  // Tall and thin: it stands on the flat, short of where the beach starts to fall away.
  AddBuildingSpawner(store, &city.transform(), {16.0f, G, 0.0f}, lighthouse);
  const Palette p{Hex(0xCDB891), Hex(0xB5A88A), Hex(0xF49D9D), Hex(0x8EC5E6), Hex(0xA0432E), Hex(0x4E8B4A)};
  AddStreetBlocks(store, city,
                  {&StreetBlockTemplate("HarbourBoats", BlockKind::Harbour, p, 71), &StreetBlockTemplate("HarbourHomes", BlockKind::Houses, p, 72),
                   &StreetBlockTemplate("HarbourPlaza", BlockKind::Plaza, p, 73)},
                  40.0f);
  AddCable(store, city, -36.0f, -32.0f, -4.0f, 5.0f);
  TrafficTemplates::AddTraffic(store, city, G, {.right = 11.0f, .props = {-14.0f, -8.0f, -2.5f, 4.0f}, .boats = {17.0f, 21.0f, 26.0f}});
  return city;
}

using CityBuilder = GameObject& (*)(Scene&);
const CityBuilder Builders[] = {Downtown, Desert, Valley, Snowy, Moon, Suburb, Port, Harbour};

}  // namespace

const std::vector<std::string>& CityNames() {
  static const std::vector<std::string> names{"Downtown", "DesertTown", "ValleyCity", "SnowyTown",
                                              "MoonBase", "Suburb",     "IndustrialPort", "Harbour"};
  return names;
}

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  for (size_t i = 0; i < CityNames().size(); ++i) engine::Templates::Register(CityNames()[i], Builders[i]);
}

engine::GameObject* City(int index) {
  Register();
  if (index < 0 || index >= static_cast<int>(CityNames().size())) return nullptr;
  return engine::Templates::Find(CityNames()[static_cast<size_t>(index)]);
}

}  // namespace CityTemplates
