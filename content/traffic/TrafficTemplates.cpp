/*
 * Describes the traffic's vehicles, wrecks, effects, fairground wheel and street props as named
 * templates, and lays them out in a city. Register stores one builder per name; a builder joins a
 * mesh from TrafficMeshes with colliders, rigidbodies and the game's components. Some builders
 * fetch other templates by name: cars need CarBlast and CarWreck, and a prop needs its own Break
 * effect. AddTraffic registers first, then hands the car templates to the road's CarManager and
 * places copies of the props, boats and wheel. TieBuildingsToRoad finally gives that manager to
 * the building spawners.
 */
#include "content/traffic/TrafficTemplates.h"

#include <memory>
#include <string>

#include "content/art/MeshShapes.h"
#include "content/traffic/TrafficMeshes.h"
#include "content/traffic/TrafficSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/city/BuildingSpawner.h"
#include "game/core/DisableOnStart.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PhysicsObject.h"
#include "game/traffic/Car.h"
#include "game/traffic/Car2.h"
#include "game/traffic/Car3.h"
#include "game/traffic/Car4.h"
#include "game/traffic/Car5.h"
#include "game/traffic/Car6.h"
#include "game/traffic/CarManager.h"
#include "game/traffic/PlaneVehicle.h"
#include "game/traffic/Wheel.h"

namespace TrafficTemplates {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace TM = TrafficMeshes;

constexpr float Hover = 2.4f;      // how high a flying car rides

Color Hex(unsigned rgb) { return Color::FromHex(rgb); }

// One material serves everything made by Drawn, since the colours are in the vertices. A change to
// it would show on all of those objects.
std::shared_ptr<engine::Material> Lit() {
  static auto m = std::make_shared<engine::Material>("Lit");
  return m;
}
std::shared_ptr<engine::Material> Glow() {
  static auto m = std::make_shared<engine::Material>("Additive");
  return m;
}

// A null parent makes an object at the root of the store, as the vehicle and prop templates need;
// parts pass their owner's transform.
GameObject& Drawn(Scene& store, const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
  GameObject& go = store.CreateObject(name, parent);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(Lit());
  return go;
}

// The shared recipe for a single puff. Callers get the system back and adjust what differs, such
// as gravity, material or growth.
engine::ParticleSystem& Burst(Scene& store, GameObject& parent, const std::string& name, int count,
                              engine::ParticleSystem::FloatRange life, engine::ParticleSystem::FloatRange speed,
                              engine::ParticleSystem::FloatRange size, const Color& c0, const Color& c1) {
  GameObject& go = store.CreateObject(name, &parent.transform());
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.0f;
  // With no steady rate, all particles come from the one burst at time 0.
  ps.rateOverTime = 0.0f;
  ps.bursts.push_back({0.0f, count, 1, 0.01f, 1.0f});
  ps.shape = engine::ParticleSystem::ShapeType::Sphere;
  ps.radius = 0.4f;
  ps.startLifetime = life;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {c0, c1};
  // Particles stay where they were thrown, even if the effect's object moves.
  ps.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 1.4f);
  ps.colorOverLifetimeEnabled = true;
  // Plain white leaves the start colour as it is; the alpha keys alone fade the particle from 1 to
  // 0 over its life.
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return ps;
}

// ---------------------------------------------------------------- effects

/// A car going up: a ball of fire, black smoke rising and sparks flying.
GameObject& CarBlast(Scene& store) {
  GameObject& go = store.CreateObject("CarBlast");
  Burst(store, go, "Fire", 22, {0.3f, 0.7f}, {2.0f, 5.0f}, {1.0f, 2.2f}, Color(1.0f, 0.85f, 0.35f), Color(1.0f, 0.4f, 0.1f))
      .SetSharedMaterial(Glow());
  auto& smoke = Burst(store, go, "Smoke", 16, {1.8f, 3.2f}, {0.8f, 2.0f}, {1.4f, 2.6f}, Color(0.12f, 0.11f, 0.1f, 0.85f),
                      Color(0.3f, 0.28f, 0.27f, 0.75f));
  // Negative gravity makes the smoke drift upwards.
  smoke.gravityModifier = -0.15f;
  smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 2.2f);
  auto& sparks = Burst(store, go, "Sparks", 24, {0.5f, 1.1f}, {5.0f, 10.0f}, {0.08f, 0.16f}, Color(1.0f, 0.9f, 0.5f),
                       Color(1.0f, 0.6f, 0.2f));
  sparks.gravityModifier = 1.5f;
  sparks.sizeOverLifetimeEnabled = false;
  sparks.SetSharedMaterial(Glow());
  // Longer than the longest smoke particle lives, 3.2 s, so the effect is not recycled while smoke
  // still hangs in the air. Raise it along with that lifetime.
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 3.5f;
  return go;
}

/// What a broken prop leaves: splinters in its colours and a crunch; barrels add a fireball.
GameObject& PropBreakEffect(Scene& store, const std::string& name, const Color& a, const Color& b, bool fire) {
  GameObject& go = store.CreateObject(name);
  auto& bits = Burst(store, go, "Bits", 14, {0.6f, 1.2f}, {2.0f, 5.0f}, {0.1f, 0.22f}, a, b);
  bits.gravityModifier = 1.0f;
  bits.sizeOverLifetimeEnabled = false;
  Burst(store, go, "Dust", 6, {0.5f, 1.0f}, {0.5f, 1.5f}, {0.4f, 0.8f}, Color(0.7f, 0.66f, 0.6f, 0.7f),
        Color(0.5f, 0.48f, 0.45f, 0.6f));
  if (fire)
    Burst(store, go, "Fire", 16, {0.3f, 0.6f}, {2.0f, 4.0f}, {0.8f, 1.6f}, Color(1.0f, 0.85f, 0.35f), Color(1.0f, 0.4f, 0.1f))
        .SetSharedMaterial(Glow());
  auto& sound = go.AddComponent<engine::AudioSource>();
  sound.clip = fire ? TrafficSounds::CarExplosion() : TrafficSounds::PropBreak();
  sound.volume = fire ? 0.6f : 0.8f;
  // The sound needs no call from outside: it starts when the effect comes to life.
  sound.playOnAwake = true;
  return go;
}

// ---------------------------------------------------------------- vehicles

/// The burnt shell and two loose wheels a car leaves behind.
GameObject& CarWreck(Scene& store) {
  // The root has no body of its own. The shell and each wheel carry a separate Rigidbody, so they
  // fly apart independently.
  GameObject& go = store.CreateObject("CarWreck");
  GameObject& shell = Drawn(store, "Shell", &go.transform(), TM::WreckShell(2.1f, 0.9f));
  shell.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  shell.AddComponent<engine::BoxCollider>().SetCenter({0.0f, 0.25f, 0.0f});
  // The same 0.9 by 2.1 as the drawn shell. Every car that leaves a wreck uses this one, whatever
  // its own size.
  shell.GetComponent<engine::BoxCollider>()->SetSize({0.9f, 0.5f, 2.1f});
  auto& body = shell.AddComponent<engine::Rigidbody>();
  body.SetMass(1.2f);
  body.SetDrag(0.2f);
  body.SetAngularDrag(0.5f);
  for (float z : {-0.7f, 0.7f}) {
    GameObject& wheel = Drawn(store, "LooseWheel", &go.transform(), TM::WreckWheel(0.2f));
    wheel.transform().SetLocalPosition({0.55f, 0.3f, z});
    wheel.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    auto& w = wheel.AddComponent<engine::Rigidbody>();
    w.SetMass(0.2f);
    w.SetAngularDrag(0.3f);
  }
  return go;
}

void CarBody(GameObject& go, float mass, const Vec3& boxCentre, const Vec3& boxSize) {
  // This sets the layer of the car's root; RoadCar sets it again on each wheel object it adds.
  go.SetLayer(Layers::Car);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  // Drag and forward grip together hold a driving car near its 4 m/s.
  body.SetDrag(0.4f);
  body.SetAngularDrag(1.0f);
  // Side on, a car rocks and flips about z but never rolls out of its lane.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
  auto& box = go.AddComponent<engine::BoxCollider>();
  box.SetCenter(boxCentre);
  box.SetSize(boxSize);
}

// Shared by road cars, the flying car and boats. Run it before a kind's own settings, as
// BoatTemplate does, or it overwrites them.
void CarDefaults(Car& car) {
  car._hp = 4.0f;
  car._shakeAmount = 0.25f;
  // Fetched by name, so CarBlast and CarWreck must be registered before any vehicle template is
  // built, and CarBlast must carry a GfxEffect.
  car._blastPsTemplate = engine::Templates::Get("CarBlast").GetComponent<GfxEffect>();
  car._explosion = TrafficSounds::CarExplosion();
  car.vehicleChunks = &engine::Templates::Get("CarWreck");
  // The "Car blasts" blast: small, but enough to throw the next car or shatter a storey.
  car._explosionForce = 160.0f;
  car._blastRadius = 3.0f;
  car._disintegrateRadius = 0.0f;
}

template <class CarKind>
GameObject& RoadCar(Scene& store, const std::string& name, const TM::CarLook& look) {
  GameObject& go = Drawn(store, name, nullptr, TM::Car(look));
  // One box covers body and cabin but not the wheels. For the default look the height is 0.68 and
  // the centre 0.2 + 0.34 = 0.54, so it reaches from 0.2 to 0.88.
  const float height = look.bodyHeight + look.cabinHeight;
  CarBody(go, 1.5f, {0.0f, look.ride + height * 0.5f, 0.0f}, {look.width, height, look.length});
  // CarKind has to derive from Car: the component is added as its own type and set up through the
  // base.
  Car& car = go.AddComponent<CarKind>();
  CarDefaults(car);
  for (float z : {-look.length * 0.33f, look.length * 0.33f})
    for (float s : {-1.0f, 1.0f}) {
      // These objects hold colliders and draw nothing. The visible wheels are part of the car's
      // mesh, at the same x and z.
      GameObject& w = store.CreateObject("Wheel", &go.transform());
      w.SetLayer(Layers::Car);
      // At rest the suspension holds the car with its wheels on the ground.
      w.transform().SetLocalPosition({s * (look.width * 0.5f - 0.06f), look.wheelRadius + 0.12f, z});
      auto& wheel = w.AddComponent<engine::WheelCollider>();
      wheel.SetRadius(look.wheelRadius);
      // The collider is mounted 0.12 above the drawn wheel's centre, so with the body at its drawn
      // height the wheel uses 0.12 of this 0.15 travel to reach the ground.
      wheel.SetSuspensionDistance(0.15f);
      wheel.SetSuspensionSpring({50.0f, 4.0f, 0.5f});
      wheel.SetMass(0.1f);
      wheel.SetForwardFriction(0.4f);
      wheel.SetSidewaysFriction(1.0f);
      // The order is the -z axle first, and on each axle the -x side first.
      car._wheels.emplace_back(&wheel);
    }
  return go;
}

GameObject& FlyingCarTemplate(Scene& store) {
  GameObject& go = Drawn(store, "Car6", nullptr, TM::FlyingCar(Hex(0x8E44AD), Hover));
  // Mesh and box are both lifted by Hover while the root stays at road level. The box spans 2.4 to
  // 3.0, and the car can start from the same nodes as the road cars.
  CarBody(go, 1.5f, {0.0f, Hover + 0.3f, 0.0f}, {0.95f, 0.6f, 2.3f});
  Car& car = go.AddComponent<Car6>();
  CarDefaults(car);
  car._flyingCar = true;
  return go;
}

GameObject& BoatTemplate(Scene& store, const std::string& name, bool fishing, const Color& hull) {
  GameObject& go = Drawn(store, name, nullptr, TM::Boat(fishing, hull));
  go.SetLayer(Layers::Car);
  // These must equal the sizes in TrafficMeshes::Boat, for the box and the floaters are derived
  // from them.
  const float length = fishing ? 3.4f : 2.8f, width = fishing ? 1.2f : 1.0f;
  auto& body = go.AddComponent<engine::Rigidbody>();
  // Four floaters carry 3 kg with the keel 0.2 m under the water line.
  body.SetMass(3.0f);
  body.SetDrag(1.5f);
  body.SetAngularDrag(3.0f);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
  auto& box = go.AddComponent<engine::BoxCollider>();
  // Shifted back by 0.15 and shortened by 0.3, the box starts flush with the stern and leaves the
  // last 0.3 m of the narrowing bow uncovered.
  box.SetCenter({0.0f, 0.3f, -0.15f});
  box.SetSize({width, 0.6f, length - 0.3f});
  Car& boat = go.AddComponent<Car>();
  CarDefaults(boat);
  boat._boat = true;
  // Undoes what CarDefaults has just set: a boat leaves no car wreck.
  boat.vehicleChunks = nullptr;
  // Floaters sit at keel height, 40% of the width and 35% of the length from the middle. For the
  // speedboat that is 0.4 to each side and 0.98 fore and aft.
  const float fx = width * 0.4f, fz = length * 0.35f;
  boat._boatFloaters = {{-fx, 0.0f, -fz}, {fx, 0.0f, -fz}, {-fx, 0.0f, fz}, {fx, 0.0f, fz}};
  return go;
}

GameObject& PlaneTemplate(Scene& store) {
  GameObject& go = store.CreateObject("Plane");
  go.tag = "Plane";
  go.SetLayer(Layers::Plane);
  auto& body = go.AddComponent<engine::Rigidbody>();
  // Without gravity the plane keeps its height while it flies.
  body.SetUseGravity(false);
  body.SetMass(2.0f);
  // A blast close by jolts a flying plane but does not turn it; a touch frees it.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  body.SetAngularDrag(0.5f);
  GameObject& hull = Drawn(store, "Hull", &go.transform(), TM::Plane(Hex(0xF4F1EA), Hex(0x2E86C1)));
  // The collider is on the hull, not the root, so the hull needs the layer too.
  hull.SetLayer(Layers::Plane);
  auto& box = hull.AddComponent<engine::BoxCollider>();
  // As wide as the wings and as deep as the whole plane, so the empty corners beside nose and tail
  // count as solid.
  box.SetSize({3.6f, 0.6f, 2.8f});
  hull.AddComponent<PlaneVehicle>();
  return go;
}

// ---------------------------------------------------------------- fairground wheel

constexpr float WheelRadius = 4.0f;
// A gondola reaches 1.2 below its pivot, so at the bottom of the wheel its floor is at 5.8 - 4 -
// 1.2 = 0.6, which is 0.3 above the top of the base.
constexpr float AxleHeight = 5.8f;  // the lowest gondola clears the base
constexpr int Gondolas = 8;

GameObject& GondolaTemplate(Scene& store, int i) {
  static const Color colours[] = {Hex(0xE74C3C), Hex(0x3498DB), Hex(0xF1C40F), Hex(0x2ECC71)};
  // The index affects just the name and the colour, and the colours repeat after four. The wheel's
  // template is built with index 0.
  GameObject& go = Drawn(store, "Gondola" + std::to_string(i), nullptr, TM::Gondola(colours[i % 4]));
  auto& box = go.AddComponent<engine::BoxCollider>();
  // Covers the cabin from -1.2 to -0.6 and leaves the rod out, so the rod touches nothing.
  box.SetCenter({0.0f, -0.9f, 0.0f});
  box.SetSize({0.9f, 0.6f, 0.7f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(0.06f);
  body.SetAngularDrag(0.8f);
  auto& hinge = go.AddComponent<engine::HingeJoint>();
  // The hinge turns about z, the wheel's own axis, which lets the cabin hang upright while the rim
  // goes round.
  hinge.SetAxis({0.0f, 0.0f, 1.0f});
  hinge.SetBreakForce(200.0f);
  return go;
}

GameObject& FerrisWheel(Scene& store) {
  GameObject& go = store.CreateObject("FerrisWheel");
  auto& wheel = go.AddComponent<Wheel>();
  GameObject& standObject = Drawn(store, "Stand", &go.transform(), TM::WheelStand(AxleHeight, 1.6f));
  auto& stand = standObject.AddComponent<engine::Rigidbody>();
  stand.SetMass(80.0f);
  stand.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
  auto& base = standObject.AddComponent<engine::BoxCollider>();
  base.SetCenter({0.0f, 0.15f, 0.0f});
  // The base as WheelStand draws it for a depth of 1.6: 6.38 wide, 0.3 high and 1.6 + 1.0 = 2.6
  // deep.
  base.SetSize({AxleHeight * 1.1f, 0.3f, 2.6f});
  for (float z : {-0.8f, 0.8f}) {
    // Upright boxes stand in for the leaning legs. Their inner faces are at z = 0.7 on either
    // side, so the rim, 0.45 to each side, turns freely between them.
    GameObject& post = store.CreateObject("Post", &standObject.transform());
    auto& col = post.AddComponent<engine::BoxCollider>();
    col.SetCenter({0.0f, AxleHeight * 0.5f, z});
    col.SetSize({0.5f, AxleHeight, 0.2f});
  }
  // One spoke per gondola: the same constant sets the spokes, the rim's collider parts and the
  // hanging points, so these stay lined up.
  GameObject& rimObject = Drawn(store, "Rim", &go.transform(), TM::WheelRim(WheelRadius, Gondolas, 0.9f));
  rimObject.transform().SetLocalPosition({0.0f, AxleHeight, 0.0f});
  auto& rim = rimObject.AddComponent<engine::Rigidbody>();
  // Light, so the small steady torque of the wheel keeps it turning about once in 25 s.
  rim.SetMass(0.6f);
  rim.SetAngularDrag(0.08f);
  rim.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
  for (int i = 0; i < Gondolas; ++i) {
    const float a = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(Gondolas);
    GameObject& seg = store.CreateObject("RimPart", &rimObject.transform());
    seg.transform().SetLocalPosition({std::cos(a) * WheelRadius, std::sin(a) * WheelRadius, 0.0f});
    // Turned a quarter past its own angle, so that the box's long x side follows the rim. The part
    // at angle 0 sits at (4, 0) and stands upright.
    seg.transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, a * 180.0f / engine::Pi + 90.0f));
    // The length is that of the chord between two neighbouring points: 2 * 4 * sin(22.5 degrees) =
    // 3.06. Eight such boxes make up a rough ring.
    seg.AddComponent<engine::BoxCollider>().SetSize({2.0f * WheelRadius * std::sin(engine::Pi / Gondolas), 0.2f, 0.9f});
    // Hanging points lie in the rim's own space, at the middle of each part. With the marker
    // inserted below, the list has nine entries, and the gondolas' points are 1 to 8.
    wheel.spawnPos.push_back({std::cos(a) * WheelRadius, std::sin(a) * WheelRadius, 0.0f});
  }
  // The first point only marks the rim's start; a gondola hangs at each of the others.
  wheel.spawnPos.insert(wheel.spawnPos.begin(), Vec3{0.0f, WheelRadius, 0.0f});
  // Two hinges on one axis, at the front and back rings of the rim, tie it to the stand. The Wheel
  // gets both in braceJoints.
  for (float z : {-0.45f, 0.45f}) {
    auto& brace = rimObject.AddComponent<engine::HingeJoint>();
    brace.SetAxis({0.0f, 0.0f, 1.0f});
    brace.SetAnchor({0.0f, 0.0f, z});
    brace.SetConnectedBody(&stand);
    brace.SetBreakForce(900.0f);
    wheel.braceJoints.emplace_back(&brace);
  }
  wheel.wheelObject = &rim;
  // A single gondola is built here as a template of its own, outside the wheel's hierarchy. The
  // Wheel component receives it next to the list of points.
  wheel.podObject = &GondolaTemplate(store, 0);
  return go;
}

// ---------------------------------------------------------------- props

struct PropKind {
  const char* name;
  // A plain function without arguments, so the table itself builds no mesh; the mesh is made with
  // the template.
  std::shared_ptr<engine::Mesh> (*mesh)();
  // Full size of the collider, which stands on the origin.
  Vec3 box;
  float mass;
  // Zero means no blast. A value above zero also gives the Break effect its fireball and the
  // explosion sound; in the table below that is the barrel alone.
  float explosion;
  // The two colours between which the splinters vary.
  Color a, b;
};

// Barrel takes a colour, which the table's function pointer cannot pass, so this fixes it.
std::shared_ptr<engine::Mesh> RedBarrel() { return TM::Barrel(Hex(0xC0392B)); }

// Light, so a bomb close by flings them into the street hard enough to break.
const PropKind Props[] = {
    {"Barrel", RedBarrel, {0.5f, 0.7f, 0.5f}, 0.5f, 6.0f, Hex(0xC0392B), Hex(0x7B241C)},
    {"Crate", TM::Crate, {0.6f, 0.6f, 0.6f}, 0.3f, 0.0f, Hex(0xB7874F), Hex(0x8A6236)},
    {"Hydrant", TM::Hydrant, {0.3f, 0.55f, 0.3f}, 1.0f, 0.0f, Hex(0xD93025), Hex(0x9E9E9E)},
    {"Bench", TM::Bench, {1.4f, 0.8f, 0.4f}, 0.6f, 0.0f, Hex(0x9C6B3E), Hex(0x2F3A3F)},
    {"Bin", TM::Bin, {0.45f, 0.7f, 0.45f}, 0.25f, 0.0f, Hex(0x2E7D4F), Hex(0x9E9E9E)},
};

GameObject& PropTemplate(Scene& store, const PropKind& k) {
  GameObject& go = Drawn(store, k.name, nullptr, k.mesh());
  go.SetLayer(Layers::Default);
  auto& box = go.AddComponent<engine::BoxCollider>();
  // Half the height up, which puts the bottom of the box on the origin, where the prop's mesh
  // stands.
  box.SetCenter({0.0f, k.box.y * 0.5f, 0.0f});
  box.SetSize(k.box);
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(k.mass);
  auto& prop = go.AddComponent<PhysicsObject>();
  // Under the city's gravity of -4 nothing lands at 20 m/s, the class's default (rubble hits
  // the street at 3 to 7): a prop breaks at 5, faster than a car drives into it.
  prop._destructionForceRequired = 5.0f;
  // The name must match the one Register builds, such as "CrateBreak", and that template must
  // exist by now.
  prop._destroyEffect = &engine::Templates::Get(std::string(k.name) + "Break");
  prop._explosionForce = k.explosion;
  prop._blastRadius = 3.0f;
  return go;
}

}  // namespace

void Register() {
  static bool done = false;
  // Later calls do nothing, which lets AddTraffic call this for every city.
  if (done) return;
  done = true;
  using engine::Templates;
  // The order matters for anything that looks up a template by name: blast and wreck come before
  // the cars, and each Break effect before its prop.
  Templates::Register("CarBlast", [](Scene& s) -> GameObject& { return CarBlast(s); });
  Templates::Register("CarWreck", [](Scene& s) -> GameObject& { return CarWreck(s); });
  Templates::Register("Car", [](Scene& s) -> GameObject& {
    // The defaults of CarLook are the sedan; the other kinds change just what differs.
    TM::CarLook sedan;
    return RoadCar<Car>(s, "Car", sedan);
  });
  Templates::Register("Car2", [](Scene& s) -> GameObject& {
    TM::CarLook van;
    van.length = 2.5f;
    van.bodyHeight = 0.5f;
    van.cabinHeight = 0.45f;
    van.cabinLength = 0.8f;
    van.cabinShift = 0.05f;
    van.paint = van.roof = Hex(0x2E86C1);
    van.windows = 3;
    return RoadCar<Car2>(s, "Car2", van);
  });
  Templates::Register("Car3", [](Scene& s) -> GameObject& {
    TM::CarLook taxi;
    taxi.paint = taxi.roof = Hex(0xF4C20D);
    taxi.stripe = true;
    taxi.sign = true;
    return RoadCar<Car3>(s, "Car3", taxi);
  });
  Templates::Register("Car4", [](Scene& s) -> GameObject& {
    TM::CarLook pickup;
    pickup.length = 2.4f;
    pickup.cabinLength = 0.35f;
    pickup.cabinShift = 0.12f;
    pickup.paint = pickup.roof = Hex(0x27AE60);
    pickup.bed = true;
    pickup.windows = 1;
    return RoadCar<Car4>(s, "Car4", pickup);
  });
  Templates::Register("Car5", [](Scene& s) -> GameObject& {
    TM::CarLook compact;
    compact.length = 1.8f;
    compact.width = 0.85f;
    compact.cabinLength = 0.6f;
    compact.cabinShift = -0.02f;
    compact.paint = Hex(0xECF0F1);
    compact.roof = Hex(0xE67E22);
    compact.windows = 1;
    return RoadCar<Car5>(s, "Car5", compact);
  });
  Templates::Register("Car6", [](Scene& s) -> GameObject& { return FlyingCarTemplate(s); });
  Templates::Register("Boat", [](Scene& s) -> GameObject& { return BoatTemplate(s, "Boat", false, Hex(0x1F618D)); });
  Templates::Register("FishingBoat", [](Scene& s) -> GameObject& { return BoatTemplate(s, "FishingBoat", true, Hex(0x922B21)); });
  Templates::Register("Plane", [](Scene& s) -> GameObject& { return PlaneTemplate(s); });
  Templates::Register("FerrisWheel", [](Scene& s) -> GameObject& { return FerrisWheel(s); });
  for (const PropKind& k : Props) {
    const std::string effect = std::string(k.name) + "Break";
    // `effect` is captured by value because the string ends with this turn of the loop. The prop's
    // own lambda below may hold a reference, since k is an element of Props, which lives as long
    // as the program.
    Templates::Register(effect, [effect, k](Scene& s) -> GameObject& {
      return PropBreakEffect(s, effect, k.a, k.b, k.explosion > 0.0f);
    });
    Templates::Register(k.name, [&k](Scene& s) -> GameObject& { return PropTemplate(s, k); });
  }
}

void AddTraffic(Scene& store, GameObject& city, float groundY, const TrafficPlan& plan) {
  Register();
  using engine::Templates;
  GameObject& root = store.CreateObject("Traffic", &city.transform());
  GameObject& roadObject = store.CreateObject("Road", &root.transform());
  auto& road = roadObject.AddComponent<CarManager>();
  // Makes a marker under the road object and returns its transform. The position is local to the
  // road, and the yaw is the heading of what starts there.
  auto end = [&](const char* name, float x, float y, float z, float yaw) -> engine::Transform& {
    GameObject& node = store.CreateObject(name, &roadObject.transform());
    node.transform().SetLocalPosition({x, y, z});
    node.transform().SetLocalRotation(engine::Euler(0.0f, yaw, 0.0f));
    return node.transform();
  };
  const bool deck = plan.deckHeight > 0.0f;
  // A deck height of zero or less means a road at ground level. With a deck the road alone is
  // lifted; props, boats and the wheel below keep groundY.
  const float roadY = deck ? plan.deckHeight : groundY;
  // Left starts on the far lane and right on the near one, facing opposite ways, so the two
  // streams do not meet head-on.
  road._leftSpawnNode = &end("LeftSpawnNode", plan.left, roadY, plan.farLane, 90.0f);
  road._rightSpawnNode = &end("RightSpawnNode", plan.right, roadY, plan.nearLane, -90.0f);
  for (const char* kind : {"Car", "Car2", "Car3", "Car4", "Car5"})
    road._carObjects.emplace_back(Templates::Get(kind).GetComponent<Car>());
  // In the same list as the road cars, so it starts from the same nodes and its height comes from
  // its mesh.
  if (plan.flyingCars) road._carObjects.emplace_back(Templates::Get("Car6").GetComponent<Car>());
  road._raycastSpawn = !deck;
  road._spawnMin = 1.5f;
  road._spawnMax = 3.5f;
  // Zero or less leaves out the plane and its nodes. The nodes are at 25 to each side, whatever
  // the road's ends are.
  if (plan.airHeight > 0.0f) {
    road._plane = &Templates::Get("Plane");
    road._leftAirSpawnNode = &end("LeftAirSpawnNode", -25.0f, plan.airHeight, -1.5f, 90.0f);
    road._rightAirSpawnNode = &end("RightAirSpawnNode", 25.0f, plan.airHeight, -1.5f, -90.0f);
    road._spawnAirMin = 4.0f;
    road._spawnAirMax = 30.0f;
  }
  // Scatter spawners test every layer: a bed under the road keeps their buildings off it
  // while the city is laid out, then goes.
  GameObject& bed = store.CreateObject("RoadBed", &root.transform());
  bed.SetLayer(Layers::IgnoreRaycast);  // the road bed stays out of pointer rays
  // Behind the far lane it reaches a metre further: a building turned 45 degrees on the row
  // behind would otherwise stand a corner in the lane.
  const float bedNear = plan.nearLane - 0.6f, bedFar = plan.farLane + 1.0f;
  // Raised by half of its 1.2 height, so the box stands on the road surface. Lanes at -1 and 1
  // give edges of -1.6 and 2.0, hence a middle of 0.2 and a depth of 3.6.
  bed.transform().SetLocalPosition({0.0f, roadY + 0.6f, (bedNear + bedFar) * 0.5f});
  auto& bedBox = bed.AddComponent<engine::BoxCollider>();
  // As a trigger the bed can be found by overlap tests but pushes nothing away.
  bedBox.SetIsTrigger(true);
  bedBox.SetSize({plan.right - plan.left, 1.2f, bedFar - bedNear});
  bed.AddComponent<DisableOnStart>();

  for (size_t i = 0; i < plan.props.size(); ++i) {
    // Picks the kind from index and position without chance, so a plan gives the same street each
    // time. Index 2 at x = 4 gives 14 + 112 = 126, and 126 % 5 = 1, the crate. The 100 keeps the
    // sum positive for x down to about -33; a negative float must not be cast to size_t.
    const PropKind& k = Props[(i * 7 + static_cast<size_t>(plan.props[i] * 3.0f + 100.0f)) % std::size(Props)];
    GameObject& prop = store.Instantiate(Templates::Get(k.name), &root.transform());
    prop.transform().SetLocalPosition({plan.props[i], groundY, plan.pavement});
  }
  for (size_t i = 0; i < plan.boats.size(); ++i) {
    // Even entries are speedboats at z = -3, odd ones fishing boats at -1.8, so boats heading
    // opposite ways keep to separate lines.
    GameObject& boat = store.Instantiate(Templates::Get(i % 2 ? "FishingBoat" : "Boat"), &root.transform());
    // Bow to the left or right in turn; they start just above the sea and settle.
    boat.transform().SetLocalPosition({plan.boats[i], groundY, -3.0f + 1.2f * static_cast<float>(i % 2)});
    boat.transform().SetLocalRotation(engine::Euler(0.0f, i % 2 ? -90.0f : 90.0f, 0.0f));
  }
  if (plan.wheel) {
    GameObject& wheel = store.Instantiate(Templates::Get("FerrisWheel"), &root.transform());
    wheel.transform().SetLocalPosition({plan.wheelX, groundY, plan.wheelZ});
  }
  // Has to come after the CarManager is added above, as it searches the city for it.
  TieBuildingsToRoad(city);
  // Laid out before the scatter spawners of the city, so they see the bed and the wheel.
  root.transform().SetAsFirstSibling();
}

void TieBuildingsToRoad(GameObject& city) {
  CarManager* road = city.GetComponentInChildren<CarManager>(true);
  // A city without a road leaves its spawners untouched.
  if (!road) return;
  // Spawners that already have a manager keep it, so calling this again is harmless. It reaches
  // those present now; spawners added later need another call.
  for (BuildingSpawner* spawner : city.GetComponentsInChildren<BuildingSpawner>(true))
    if (!spawner->_carManager) spawner->_carManager = road;
}

}  // namespace TrafficTemplates
