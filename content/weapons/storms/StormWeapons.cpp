#include "content/weapons/storms/StormWeapons.h"

#include <memory>
#include <string>

#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/storms/StormSounds.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/weapons/storms/AcidRain.h"
#include "game/weapons/storms/Hurricane.h"
#include "game/weapons/storms/Lightning.h"
#include "game/weapons/storms/LightningWeapon.h"
#include "game/weapons/storms/Tornado.h"
#include "game/weapons/storms/WindStreak.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;
using namespace WeaponBuild;

/// What the storms act on: loose things, projectiles, pieces, blocks, saucers, cars, balloons.
constexpr int StormTargets = Layers::Mask(Layers::Default, Layers::CarIgnored, Layers::BuildingPiece, Layers::BuildingBlock,
                                          Layers::Aircraft, Layers::Car, Layers::Balloon);
/// What a raindrop lands on: all that, the ground, SAM sites and the parts of blocks.
constexpr int RainLandsOn = StormTargets | Layers::Mask(Layers::Ground, Layers::SAMSite, Layers::BlockPart);

std::shared_ptr<engine::Material> Transparent() {
  static auto m = std::make_shared<engine::Material>("Transparent");
  return m;
}

/// Fades a particle in quickly and out over its life.
engine::Gradient FadeInOut(float peak = 1.0f) {
  return engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{0.0f, 0.0f}, {peak, 0.15f}, {0.0f, 1.0f}});
}

ParticleSystem& Looping(Scene& store, GameObject& go, float rate, ParticleSystem::FloatRange life,
                        ParticleSystem::FloatRange speed, ParticleSystem::FloatRange size, const Color& c0, const Color& c1) {
  auto& ps = go.AddComponent<ParticleSystem>();
  (void)store;
  ps.looping = true;
  ps.duration = 5.0f;
  ps.rateOverTime = rate;
  ps.startLifetime = life;
  ps.startSpeed = speed;
  ps.startSize = size;
  ps.startColor = {c0, c1};
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = FadeInOut();
  return ps;
}

// Effects -------------------------------------------------------------------------------

/// Where acid eats a thing away: a green fizz and a wisp of yellow smoke.
GameObject& AcidFizz(Scene& s) {
  GameObject& go = s.CreateObject("AcidFizz");
  ParticleSystem& fizz = Burst(s, go, "Fizz", 14, {0.3f, 0.7f}, {1.0f, 3.0f}, {0.15f, 0.35f}, Color(0.7f, 1.0f, 0.25f),
                               Color(0.35f, 0.85f, 0.15f));
  fizz.SetSharedMaterial(Additive());
  fizz.gravityModifier = 0.5f;
  ParticleSystem& smoke = Burst(s, go, "Smoke", 6, {0.8f, 1.6f}, {0.3f, 0.8f}, {0.6f, 1.2f},
                                Color(0.75f, 0.8f, 0.35f, 0.5f), Color(0.55f, 0.6f, 0.3f, 0.4f));
  smoke.gravityModifier = -0.3f;
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 1.8f;
  return go;
}

/// What the tornado swallows: a puff of grit.
GameObject& TornadoDebris(Scene& s) {
  GameObject& go = s.CreateObject("TornadoDebris");
  ParticleSystem& grit = Burst(s, go, "Grit", 12, {0.5f, 1.0f}, {2.0f, 5.0f}, {0.15f, 0.3f}, Color(0.35f, 0.3f, 0.25f),
                               Color(0.2f, 0.18f, 0.16f));
  grit.particleShape = engine::ParticleShape::Square;
  grit.startRotation = {0.0f, 180.0f};
  Burst(s, go, "Dust", 5, {0.6f, 1.2f}, {0.5f, 1.5f}, {1.0f, 1.8f}, Color(0.55f, 0.5f, 0.44f, 0.6f),
        Color(0.45f, 0.42f, 0.38f, 0.5f));
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 1.5f;
  return go;
}

// Acid rain -----------------------------------------------------------------------------

/// The drops that land (on the rain's own object, so their hits reach it), a sheet of
/// finer drops that only show, and the sickly clouds they fall from.
GameObject& AcidRainTemplate(Scene& s) {
  GameObject& go = s.CreateObject("AcidRain");
  // The drops: the landing ones cost a ray each per frame, so there are few of them (about
  // 300 alive, some 3 % of a frame's work) and the sheet below carries the look.
  ParticleSystem& drops = Looping(s, go, 320.0f, {1.6f, 1.6f}, {17.0f, 20.0f}, {0.14f, 0.2f}, Color(0.62f, 1.0f, 0.22f, 0.95f),
                                  Color(0.45f, 0.9f, 0.15f, 0.9f));
  drops.duration = 20.0f;
  drops.shape = ParticleSystem::ShapeType::Box;
  drops.boxSize = {60.0f, 4.0f, 0.0f};  // x along the city, y becomes depth once turned down
  drops.shapeRotation = {90.0f, 0.0f, 0.0f};
  drops.colorOverLifetimeEnabled = false;
  drops.particleShape = engine::ParticleShape::Disc;
  drops.collisionEnabled = true;
  drops.collidesWith = RainLandsOn;
  drops.bounce = 0.0f;
  drops.lifetimeLoss = 1.0f;
  drops.maxParticles = 500;
  drops.SetSharedMaterial(Transparent());

  GameObject& sheetObject = s.CreateObject("Sheet", &go.transform());
  ParticleSystem& sheet = Looping(s, sheetObject, 900.0f, {0.85f, 0.95f}, {18.0f, 21.0f}, {0.12f, 0.17f},
                                  Color(0.78f, 1.0f, 0.45f, 0.8f), Color(0.6f, 0.95f, 0.35f, 0.7f));
  sheet.duration = 20.0f;
  sheet.shape = ParticleSystem::ShapeType::Box;
  sheet.boxSize = {60.0f, 10.0f, 0.0f};
  sheet.shapeRotation = {90.0f, 0.0f, 0.0f};
  sheet.colorOverLifetime = FadeInOut(1.0f);
  sheet.maxParticles = 1000;
  sheet.particleShape = engine::ParticleShape::Disc;
  sheet.SetSharedMaterial(Transparent());

  GameObject& cloudObject = s.CreateObject("Clouds", &go.transform());
  cloudObject.transform().SetLocalPosition({0.0f, -1.0f, 5.0f});  // a band across the top of the view
  ParticleSystem& clouds = Looping(s, cloudObject, 14.0f, {2.5f, 3.0f}, {0.2f, 0.6f}, {9.0f, 15.0f},
                                   Color(0.33f, 0.4f, 0.2f, 0.8f), Color(0.22f, 0.28f, 0.16f, 0.85f));
  clouds.duration = 20.0f;
  clouds.bursts.push_back({0.0f, 26, 1, 0.01f, 1.0f});
  clouds.shape = ParticleSystem::ShapeType::Box;
  clouds.boxSize = {64.0f, 5.0f, 2.0f};
  clouds.colorOverLifetime = FadeInOut(1.0f);
  clouds.maxParticles = 80;

  auto& rain = go.AddComponent<AcidRain>();
  rain.rainParticles = &drops;
  rain.sound = StormSounds::AcidRainHiss();
  rain._fireCoolDownTime = 4.0f;
  rain._delayRecycling = 10.0f;
  rain._debrisPsTemplate = Effect("AcidFizz");
  return go;
}

// Hurricane -----------------------------------------------------------------------------

/// Dust and litter driven along +x, haze gusts, and streaks of wind with trails.
GameObject& HurricaneTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Hurricane");
  // Everything blows in from beyond the left edge of the city.
  ParticleSystem& dust = Looping(s, go, 70.0f, {2.5f, 3.5f}, {16.0f, 24.0f}, {0.4f, 1.0f}, Color(0.62f, 0.55f, 0.45f, 0.55f),
                                 Color(0.5f, 0.46f, 0.4f, 0.45f));
  dust.shape = ParticleSystem::ShapeType::Box;
  dust.shapePosition = {-38.0f, 1.0f, 0.0f};
  dust.shapeRotation = {0.0f, 90.0f, 0.0f};  // boxes emit along +z: turned to +x
  dust.boxSize = {6.0f, 14.0f, 1.0f};
  dust.playOnAwake = false;

  GameObject& litterObject = s.CreateObject("Litter", &go.transform());
  ParticleSystem& litter = Looping(s, litterObject, 45.0f, {2.5f, 3.5f}, {14.0f, 22.0f}, {0.12f, 0.28f},
                                   Color(0.3f, 0.26f, 0.2f, 1.0f), Color(0.55f, 0.42f, 0.25f, 1.0f));
  litter.shape = ParticleSystem::ShapeType::Box;
  litter.shapePosition = {-38.0f, 0.0f, -1.0f};
  litter.shapeRotation = {0.0f, 90.0f, 0.0f};
  litter.boxSize = {6.0f, 10.0f, 1.0f};
  litter.particleShape = engine::ParticleShape::Square;
  litter.startRotation = {0.0f, 360.0f};
  litter.gravityModifier = 0.25f;
  litter.colorOverLifetime = FadeInOut(1.0f);
  litter.playOnAwake = false;

  GameObject& hazeObject = s.CreateObject("Haze", &go.transform());
  ParticleSystem& haze = Looping(s, hazeObject, 10.0f, {3.0f, 4.0f}, {18.0f, 24.0f}, {5.0f, 9.0f},
                                 Color(0.92f, 0.94f, 0.96f, 0.16f), Color(0.8f, 0.84f, 0.88f, 0.12f));
  haze.shape = ParticleSystem::ShapeType::Box;
  haze.shapePosition = {-40.0f, 4.0f, -2.0f};
  haze.shapeRotation = {0.0f, 90.0f, 0.0f};
  haze.boxSize = {6.0f, 16.0f, 1.0f};
  haze.playOnAwake = false;

  // Streaks: each a short trail running across the view.
  for (int i = 0; i < 12; ++i) {
    GameObject& streakObject = s.CreateObject("Streak" + std::to_string(i), &go.transform());
    streakObject.transform().SetLocalPosition({0.0f, 0.0f, -3.0f});
    auto& trail = streakObject.AddComponent<engine::TrailRenderer>();
    trail.time = 0.22f;
    trail.startWidth = 0.14f;
    trail.endWidth = 0.0f;
    trail.startColor = Color(1.0f, 1.0f, 1.0f, 0.75f);
    trail.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    trail.minVertexDistance = 0.3f;
    auto& streak = streakObject.AddComponent<WindStreak>();
    streak.seed = static_cast<std::uint32_t>(i + 1) * 7919u;
    streak.speed = 28.0f + static_cast<float>(i % 4) * 3.0f;
    streak.waveHeight = 0.35f;
    streak.lowest = -2.5f;
    streak.highest = 13.0f;
  }

  auto& storm = go.AddComponent<Hurricane>();
  storm._particles = &dust;
  storm._effectLayerMask = StormTargets;
  // Gusts a few storeys high, strong enough at the city's -4 gravity to slide storeys and
  // hurl their pieces down the street.
  storm._effectRadius = 5.0f;
  storm._force = 160.0f;
  storm._length = 8.0f;
  storm._sound = StormSounds::HurricaneHowl();
  storm._fireCoolDownTime = 4.0f;
  storm._delayRecycling = 2.5f;  // the last dust blows through before the storm goes
  return go;
}

// Lightning -----------------------------------------------------------------------------

GameObject& LightningWeaponTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Lightning");
  go.AddComponent<LightningWeapon>()._fireCoolDownTime = 4.0f;
  return go;
}

/// The sky's lightning: a bolt and four branches of glowing line, high above the view.
GameObject& SkyLightningTemplate(Scene& s) {
  GameObject& go = s.CreateObject("SkyLightning");
  go.transform().SetPosition({0.0f, 44.0f, 0.0f});
  auto& lightning = go.AddComponent<Lightning>();
  for (int i = 0; i < 5; ++i) {
    GameObject& line = s.CreateObject(i == 0 ? "Bolt" : "Branch" + std::to_string(i), &go.transform());
    auto& r = line.AddComponent<engine::LineRenderer>();
    r.SetSharedMaterial(Additive());
    r.startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    r.endColor = i == 0 ? Color(0.8f, 0.88f, 1.0f, 1.0f) : Color(0.6f, 0.72f, 1.0f, 0.7f);
    r.SetWidth(0.0f, 0.0f);
    lightning._beams.emplace_back(&r);
  }
  lightning._sound = StormSounds::Thunder();
  return go;
}

// Tornado -------------------------------------------------------------------------------

/// Heights of the funnel's segments above its base, and the width of each ring of dust.
constexpr float SegmentHeights[] = {0.0f, 2.0f, 5.0f, 9.0f, 14.0f, 20.0f};
constexpr float SegmentRadii[] = {1.0f, 1.2f, 1.9f, 2.8f, 3.9f, 5.2f};
constexpr float FunnelDepth = -2.5f;

std::shared_ptr<engine::Material> FunnelMaterial() {
  static auto m = std::make_shared<engine::Material>("Transparent");
  return m;
}

/// Six rings of whirling dust that follow one another, grit flung from the base.
GameObject& TornadoTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Tornado");
  auto& tornado = go.AddComponent<Tornado>();
  for (int i = 0; i < 6; ++i) {
    GameObject& joint = s.CreateObject("Segment" + std::to_string(i), &go.transform());
    // Above the base the funnel stands a little in front of the street (each segment keeps
    // its own depth as it follows the one below), so the towers do not hide it.
    joint.transform().SetLocalPosition({0.0f, SegmentHeights[i], i == 0 ? 0.0f : FunnelDepth});
    const float r = SegmentRadii[i];
    ParticleSystem& ring = Looping(s, joint, 30.0f + 8.0f * static_cast<float>(i), {1.1f, 1.6f}, {1.5f, 3.5f},
                                   {0.9f + 0.35f * r, 1.4f + 0.5f * r}, Color(0.66f, 0.63f, 0.58f, 0.7f),
                                   Color(0.45f, 0.43f, 0.4f, 0.8f));
    ring.shape = ParticleSystem::ShapeType::Cone;
    ring.shapeRotation = {-90.0f, 0.0f, 0.0f};  // up
    ring.radius = r;
    ring.angle = 12.0f;
    ring.orbitalSpeed = 320.0f - 25.0f * static_cast<float>(i);
    ring.sizeOverLifetimeEnabled = true;
    ring.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 1.3f);
    ring.SetSharedMaterial(FunnelMaterial());
    ring.maxParticles = 120;
    tornado._joints.emplace_back(&joint);
    if (i == 2) tornado._rend = &ring;
  }
  // Grit and dust thrown out around the base.
  GameObject& base = *tornado._joints[0].Get();
  GameObject& gritObject = s.CreateObject("Grit", &base.transform());
  ParticleSystem& grit = Looping(s, gritObject, 40.0f, {0.8f, 1.4f}, {4.0f, 8.0f}, {0.12f, 0.3f},
                                 Color(0.3f, 0.26f, 0.22f, 1.0f), Color(0.18f, 0.16f, 0.14f, 1.0f));
  grit.shape = ParticleSystem::ShapeType::Cone;
  grit.shapeRotation = {-90.0f, 0.0f, 0.0f};
  grit.radius = 1.5f;
  grit.angle = 70.0f;
  grit.gravityModifier = 1.0f;
  grit.orbitalSpeed = 200.0f;
  grit.particleShape = engine::ParticleShape::Square;
  grit.startRotation = {0.0f, 360.0f};
  grit.SetSharedMaterial(FunnelMaterial());
  grit.maxParticles = 80;

  tornado._length = 10.0f;
  tornado._sound = StormSounds::TornadoRoar();
  tornado._effectLayerMask = StormTargets;
  // The pull lifts pieces against the city's -4 gravity; its sideways kick swirls them.
  tornado._effectRadius = 4.5f;
  tornado._force = 30.0f;
  tornado._destroyDistance = 0.25f;
  tornado._destroyEffect = Effect("TornadoDebris");
  tornado._fireCoolDownTime = 4.0f;
  return go;
}

}  // namespace

void DeclareStormWeapons() {
  WeaponRegistry::Declare({
      .weapon = {"AcidRain", AcidRainTemplate},
      .parts = {{"AcidFizz", AcidFizz}},
      .sounds = {StormSounds::AcidRainHiss},
      .menu = {"Storms", 0, "AcidRain"},
      .demos = {{"acid_rain.txt", "acid_rain"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"Hurricane", HurricaneTemplate},
      .sounds = {StormSounds::HurricaneHowl},
      .menu = {"Storms", 1, "Hurricane"},
      .settingsRecord = "HurricaneSettings",
      .demos = {{"hurricane_suburb.txt", "hurricane_suburb"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"Lightning", LightningWeaponTemplate},
      .parts = {{"SkyLightning", SkyLightningTemplate}},
      .sounds = {StormSounds::Thunder},
      .menu = {"Storms", 2, "Lightning"},
      .demos = {{"lightning_strikes.txt", "lightning_strikes"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"Tornado", TornadoTemplate},
      .parts = {{"TornadoDebris", TornadoDebris}},
      .sounds = {StormSounds::TornadoRoar},
      .menu = {"Storms", 3, "Tornado"},
      .demos = {{"tornado_downtown.txt", "tornado_downtown"}},
  });
}

void AddLightningToPlayScene(engine::Scene& scene) { scene.Instantiate(engine::Templates::Get("SkyLightning")); }
