/*
 * Builds the one-shot particle objects shown when something explodes or breaks. Each function
 * creates a root object in the given scene, hangs its particle systems beneath it, and adds a
 * GfxEffect whose recycle time is set to outlast the particles. The nuke starts from the ordinary
 * blast and adds a flash, a stem and a cap to the same root, so one GfxEffect governs the whole
 * cloud.
 */
#include "content/weapons/explosives/ExplosiveEffects.h"

#include "content/weapons/WeaponBuild.h"
#include "engine/base/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/GfxEffect.h"

namespace ExplosiveEffects {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using WeaponBuild::Additive;
using WeaponBuild::Burst;

// Scale multiplies particle counts, speeds and sizes but not lifetimes, so a bigger blast is wider
// and denser without lasting longer. Counts are truncated to whole particles: a scale of 0.5 gives
// 15 fire, 12 smoke and 13 dirt. Life should exceed 3.5 seconds, the longest smoke lifetime, or
// smoke is cut off.
GameObject& BlastEffect(Scene& store, const std::string& name, float scale, float life) {
  GameObject& go = store.CreateObject(name);
  ParticleSystem& fire = Burst(store, go, "Fire", static_cast<int>(30 * scale), {0.35f, 0.8f}, {3.0f * scale, 7.0f * scale},
                               {1.5f * scale, 3.0f * scale}, Color(1.0f, 0.85f, 0.35f), Color(1.0f, 0.35f, 0.08f));
  fire.SetSharedMaterial(Additive());
  ParticleSystem& smoke = Burst(store, go, "Smoke", static_cast<int>(24 * scale), {1.5f, 3.5f},
                                {1.0f * scale, 3.0f * scale}, {2.0f * scale, 4.0f * scale},
                                Color(0.3f, 0.28f, 0.27f, 0.85f), Color(0.5f, 0.47f, 0.44f, 0.75f));
  // Negative gravity makes the smoke drift upwards while it swells from half size to double.
  smoke.gravityModifier = -0.08f;
  smoke.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 2.0f);
  ParticleSystem& dirt = Burst(store, go, "Dirt", static_cast<int>(26 * scale), {1.0f, 2.0f}, {6.0f * scale, 12.0f * scale},
                               {0.25f * scale, 0.6f * scale}, Color(0.42f, 0.31f, 0.22f), Color(0.25f, 0.2f, 0.16f));
  // Heavy gravity pulls the clods back down after the upward cone throws them, and they keep their
  // starting size.
  dirt.gravityModifier = 2.5f;
  dirt.sizeOverLifetimeEnabled = false;
  dirt.shapeRotation = {-90.0f, 0.0f, 0.0f};
  dirt.shape = ParticleSystem::ShapeType::Cone;
  dirt.angle = 50.0f;
  auto& fx = go.AddComponent<GfxEffect>();
  fx._timeBeforeRecycle = life;
  return go;
}

GameObject& NukeEffect(Scene& store) {
  // At scale 3 the base gives 90 fire, 72 smoke and 78 dirt particles. The 12 seconds must cover
  // the cap, the last part to fade: 1.2 delay + 2 emitting + 5.5 lifetime = 8.7.
  GameObject& go = BlastEffect(store, "NukeBlast", 3.0f, 12.0f);
  // A few huge, almost still particles make the flash, gone within half a second.
  ParticleSystem& flash = Burst(store, go, "Flash", 6, {0.3f, 0.5f}, {0.0f, 0.5f}, {40.0f, 60.0f},
                                Color(1.0f, 1.0f, 0.9f), Color(1.0f, 0.95f, 0.7f));
  flash.SetSharedMaterial(Additive());
  GameObject& stem = store.CreateObject("Stem", &go.transform());
  auto& column = stem.AddComponent<ParticleSystem>();
  column.looping = false;
  column.duration = 2.5f;
  // Over the 2.5 second duration this emits about 100 particles.
  column.rateOverTime = 40.0f;
  column.shape = ParticleSystem::ShapeType::Cone;
  column.shapeRotation = {-90.0f, 0.0f, 0.0f};
  column.angle = 6.0f;
  column.radius = 2.0f;
  column.startLifetime = {3.0f, 4.5f};
  column.startSpeed = {6.0f, 9.0f};
  column.startSize = {4.0f, 6.0f};
  column.startColor = {Color(0.55f, 0.42f, 0.35f, 0.9f), Color(0.85f, 0.5f, 0.25f, 0.9f)};
  column.simulationSpace = ParticleSystem::SimulationSpace::World;
  column.sizeOverLifetimeEnabled = true;
  column.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.8f, 1.0f, 2.4f);
  column.colorOverLifetimeEnabled = true;
  column.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color(0.6f, 0.6f, 0.6f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  GameObject& capObject = store.CreateObject("Cap", &go.transform());
  capObject.transform().SetLocalPosition({0.0f, 22.0f, 0.0f});
  auto& cap = capObject.AddComponent<ParticleSystem>();
  cap.looping = false;
  cap.duration = 2.0f;
  // The delay lets the stem start climbing before the cap forms above it.
  cap.startDelay = 1.2f;
  cap.rateOverTime = 45.0f;
  cap.shape = ParticleSystem::ShapeType::Sphere;
  cap.radius = 5.0f;
  cap.startLifetime = {3.5f, 5.5f};
  cap.startSpeed = {1.0f, 4.0f};
  cap.startSize = {6.0f, 9.0f};
  cap.startColor = {Color(0.9f, 0.55f, 0.3f, 0.9f), Color(0.55f, 0.45f, 0.4f, 0.9f)};
  cap.simulationSpace = ParticleSystem::SimulationSpace::World;
  cap.sizeOverLifetimeEnabled = true;
  cap.sizeOverLifetime = engine::Curve::Linear(0.0f, 0.7f, 1.0f, 1.8f);
  cap.colorOverLifetimeEnabled = true;
  cap.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color(0.5f, 0.5f, 0.5f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  return go;
}

GameObject& BlastDebris(Scene& s) {
  GameObject& go = s.CreateObject("BlastDebris");
  Burst(s, go, "Dust", 10, {0.6f, 1.2f}, {1.0f, 3.0f}, {0.6f, 1.2f}, Color(0.7f, 0.66f, 0.6f, 0.8f),
        Color(0.5f, 0.48f, 0.45f, 0.7f));
  // Slightly longer than the dust's longest lifetime of 1.2 seconds.
  go.AddComponent<GfxEffect>()._timeBeforeRecycle = 1.5f;
  return go;
}

}  // namespace ExplosiveEffects
