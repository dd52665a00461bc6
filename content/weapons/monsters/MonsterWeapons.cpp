/*
 * Builds three creatures out of procedural parts and declares them, with their sounds and menu
 * places, to the weapon registry. Each has a template function that assembles a tree of named
 * objects, puts an animator on the root and fills in the fields of its gameplay component, and a
 * controller function that makes its clips. The clips find their targets by path, so a part's name
 * and place in the tree must match the strings in the controller. Timed clip events such as
 * RaiseGround or BeamState mark the moments the gameplay side has to act on.
 */
#include "content/weapons/monsters/MonsterWeapons.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art/CreatureKit.h"
#include "content/art/MeshShapes.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/monsters/GiantWeapons.h"
#include "content/weapons/monsters/GroundDust.h"
#include "content/weapons/monsters/MonsterSounds.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/GfxEffect.h"
#include "game/weapons/monsters/Monster.h"
#include "game/weapons/monsters/Sandworm.h"
#include "game/weapons/monsters/Tentacles.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

/// A broad, clawed foot under a leg's end.
void MeshShapesFoot(engine::Mesh& m, const Color& c) {
  // The foot hangs from a leg that is turned 180 degrees about z, so +y in this mesh ends up
  // pointing at the ground while +z, where the claw sits, still points forward.
  MeshShapes::AddBox(m, {0.0f, 0.3f, 0.6f}, {1.9f, 0.7f, 2.8f}, c, c * 0.85f);
  MeshShapes::AddPyramid(m, {0.0f, 0.0f, 2.1f}, 0.8f, 0.6f, Color(0.9f, 0.87f, 0.74f));
}

// ---------------------------------------------------------------------------------------
// Tentacles

constexpr int TentacleCount = 7;
constexpr int TentacleSegments = 9;
// Nine segments of 1.75 make an arm nearly 16 units long.
constexpr float TentacleSegmentLength = 1.75f;

// TentaclesTemplate names the parts with these two helpers and FlailController builds its paths
// from them, so both sides change together. The chain adds the segment index to the prefix:
// segment 4 of arm 3 is "T3_4".
std::string ArmName(int j) { return "Arm" + std::to_string(j); }
std::string SegmentName(int j) { return "T" + std::to_string(j) + "_"; }

/// The flailing: every segment of every arm swings on a wave that runs down the arm, each
/// arm on its own phase and pace, so the cluster writhes rather than waves in step.
std::shared_ptr<AnimatorController> FlailController() {
  constexpr float Length = 6.0f;
  auto clip = std::make_shared<AnimationClip>("Flail", true);
  clip->length = Length;
  for (int j = 0; j < TentacleCount; ++j) {
    // In the 6 s clip these give 3, 4 or 2 whole sideways swings, so that motion meets itself at
    // the loop. A new period has to divide 6 as well.
    const float period = j % 3 == 0 ? 2.0f : (j % 3 == 1 ? 1.5f : 3.0f);  // each divides the clip
    for (int i = 0; i < TentacleSegments; ++i) {
      const std::string path = CreatureKit::ChainPath(SegmentName(j), i, ArmName(j));
      // Degrees of swing, growing from 5 at the root to 5 + 1.6 * 8 = 17.8 at the last segment, so
      // the tip whips while the root barely moves.
      const float reach = 5.0f + 1.6f * static_cast<float>(i);
      // The 0.07 step per segment is what makes the wave travel along the arm; with the same phase
      // everywhere the arm would swing as one curve. The 0.13 step sets neighbouring arms apart.
      const float phase = 0.13f * static_cast<float>(j) + 0.07f * static_cast<float>(i);
      CreatureKit::Wave(*clip, path, "localEulerAngles.z", Length, 0.0f, reach, period, phase);
      // Half the reach at twice the period, on the other axis, keeps the arm from swinging in a
      // flat plane.
      CreatureKit::Wave(*clip, path, "localEulerAngles.x", Length, 0.0f, 0.5f * reach, period * 2.0f, phase + 0.25f);
    }
  }
  // One looping state with no events, parameters or transitions: nothing in the animation ends the
  // flailing, unlike the sandworm's clip.
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Flail", clip);
  return c;
}

/// A dark mass of flesh with glowing eyes at the top; seven arms hang from its underside,
/// thick at the root, thin at the tip, purple above and pink on the sucker side.
GameObject& TentaclesTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Tentacles");
  const Color flesh(0.42f, 0.16f, 0.40f), fleshDark(0.26f, 0.09f, 0.27f), sucker(0.86f, 0.48f, 0.62f);
  CreatureKit::Part(s, &go.transform(), "Mass", CreatureKit::Blob({4.2f, 2.4f, 3.4f}, 10, 6, fleshDark, flesh, 0x7E1u),
                    {0.0f, -0.6f, 0.0f});
  // One glow material serves both eyes.
  const auto eye = CreatureKit::Glow(Color(1.0f, 0.85f, 0.2f));
  for (float x : {-1.3f, 1.3f})
    CreatureKit::Part(s, &go.transform(), "Eye",
                      CreatureKit::Blob({0.6f, 0.4f, 0.3f}, 6, 4, Color(1.0f, 0.9f, 0.3f), Color(1.0f, 0.6f, 0.1f), 0xE1u),
                      {x, -0.9f, -3.45f}, Vec3{0.0f}, eye);
  for (int j = 0; j < TentacleCount; ++j) {
    // Spreads the seven roots evenly, about 51 degrees apart, round an ellipse 2.6 wide and 1.8
    // deep from its centre.
    const float a = 2.0f * engine::Pi * static_cast<float>(j) / TentacleCount;
    const Vec3 root{std::cos(a) * 2.6f, -2.2f, std::sin(a) * 1.8f};
    // Pointing down and a little outwards.
    const float outwards = 12.0f * std::cos(a);
    // The arm is an empty holder that carries the turn of about 180 degrees which hangs the chain
    // downwards. The flail writes the segments' own angles around zero, so a turn stored on the
    // first segment would be overwritten.
    GameObject& arm = CreatureKit::Part(s, &go.transform(), ArmName(j), nullptr, root, {8.0f * std::sin(a), 0.0f, 180.0f - outwards});
    CreatureKit::Chain(s, arm.transform(), SegmentName(j), TentacleSegments, TentacleSegmentLength, 0.95f, 0.12f,
                       j % 2 ? flesh : fleshDark, sucker);
  }
  auto& animator = go.AddComponent<engine::Animator>();
  animator.controller = FlailController();
  auto& t = go.AddComponent<Tentacles>();
  t._sound = MonsterSounds::TentaclesMoan();
  t._fireCoolDownTime = 4.0f;
  return go;
}

// ---------------------------------------------------------------------------------------
// Sandworm

constexpr int WormSegments = 12;
constexpr float WormSegmentLength = 1.9f;
/// When it bursts out of the ground and when it is gone again, seconds into its animation.
constexpr float BurstTime = 1.4f;
// Last key of the dive and time of the EndAnimation event.
constexpr float EndTime = 4.6f;

/// Tunnels up under the street, bursts out and rears high, arches over and dives back in
/// beside where it came up.
std::shared_ptr<AnimatorController> EmergeController() {
  auto clip = std::make_shared<AnimationClip>("Emerge");
  // The extra 0.1 s keeps the event at EndTime inside the clip rather than on its very end.
  clip->length = EndTime + 0.1f;
  // Heights are for the foot of a worm roughly 23 units long (12 segments of 1.9). At -27 all of
  // it is below the object's origin, at -23.5 the maw is about level with it, and at the -4 peak
  // some 19 units of body stand clear. Lengthening the worm means moving these keys too.
  CreatureKit::Keys(*clip, "Body", "localPosition.y",
                    {{0.0f, -27.0f}, {BurstTime - 0.1f, -23.5f}, {2.1f, -7.0f}, {2.8f, -4.0f}, {3.6f, -11.0f}, {EndTime, -30.0f}});
  CreatureKit::Keys(*clip, "Body", "localPosition.x", {{0.0f, 0.0f}, {2.4f, 0.0f}, {EndTime, 5.0f}});
  // A negative z angle leans towards +x, the side the body slides to while it dives.
  CreatureKit::Keys(*clip, "Body", "localEulerAngles.z", {{0.0f, 0.0f}, {2.2f, 6.0f}, {EndTime, -25.0f}});
  for (int i = 1; i < WormSegments; ++i) {
    // The segments are nested, so their angles add up towards the head. The k values sum to 66 /
    // 12 = 5.5, which makes -16 * 5.5 = -88 degrees of curl at 3.2 s and -110 at the end, before
    // the body's own lean.
    const float k = static_cast<float>(i) / WormSegments;
    // The upper segments curl first and most: the head turns over and down.
    CreatureKit::Keys(*clip, CreatureKit::ChainPath("W", i, "Body"), "localEulerAngles.z",
                      {{0.0f, 0.0f}, {BurstTime, 1.0f}, {2.4f, 4.0f * k}, {3.2f, -16.0f * k}, {EndTime, -20.0f * k}});
  }
  // The jaws gape as it rears, and shut as it dives.
  const std::string head = CreatureKit::ChainPath("W", WormSegments - 1, "Body") + "/Head/Teeth";
  // Scaling x and z alone opens the ring of teeth without making them longer. The first key equals
  // the 0.7 scale set in SandwormTemplate, so the jaws don't jump when the clip starts.
  CreatureKit::Keys(*clip, head, "localScale.x", {{0.0f, 0.7f}, {2.0f, 1.25f}, {3.2f, 1.25f}, {EndTime, 0.7f}});
  CreatureKit::Keys(*clip, head, "localScale.z", {{0.0f, 0.7f}, {2.0f, 1.25f}, {3.2f, 1.25f}, {EndTime, 0.7f}});
  // The same moment as the clod burst in EarthBurst, and the roar's voice comes in 1.4 s into its
  // sound as well. Moving BurstTime shifts the event and the burst, but not the sound.
  clip->AddEvent(BurstTime, "RaiseGround");
  clip->AddEvent(EndTime, "EndAnimation");
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("EndAnimation", AnimatorParameterType::Bool);
  c->AddState("Emerge", clip);
  c->AddState("Gone");
  // This tests the bool parameter; the clip event of the same name is a separate thing and doesn't
  // satisfy the condition by itself.
  c->AddTransition("Emerge", "Gone").If("EndAnimation");
  c->defaultState = "Emerge";
  return c;
}

/// Earth and sand: a trickle while the ground heaves, then a burst of clods as it breaks out.
ParticleSystem& EarthBurst(Scene& s, GameObject& parent) {
  GameObject& o = s.CreateObject("Earth", &parent.transform());
  o.transform().SetLocalPosition({0.0f, 0.3f, -1.5f});
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = 3.0f;
  // At 14 a second about 20 grains appear before the burst. Over the 3 s run the total is 42 + 90
  // = 132, well under maxParticles, so the burst isn't cut short.
  ps.rateOverTime = 14.0f;
  // Counted from the moment the system is played, so it meets the animation only if both start
  // together.
  ps.bursts.push_back({BurstTime, 90, 1, 0.01f, 1.0f});
  ps.maxParticles = 220;
  ps.shape = ParticleSystem::ShapeType::Cone;
  // Turns the cone from its +z axis to point straight up.
  ps.shapeRotation = {-90.0f, 0.0f, 0.0f};
  ps.angle = 35.0f;
  ps.radius = 2.0f;
  ps.startLifetime = {1.0f, 2.2f};
  ps.startSpeed = {4.0f, 11.0f};
  ps.startSize = {0.4f, 1.3f};
  ps.startColor = {Color(0.66f, 0.52f, 0.34f, 0.95f), Color(0.42f, 0.31f, 0.2f, 0.9f)};
  ps.gravityModifier = 1.0f;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.SetSharedMaterial(std::make_shared<engine::Material>("Transparent"));
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
  return ps;
}

/// A ringed, sand-coloured worm thicker towards its head, which is a round maw lined with
/// a ring of teeth and a dark throat.
GameObject& SandwormTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Sandworm");
  const Color sand(0.78f, 0.62f, 0.40f), ring(0.55f, 0.40f, 0.26f);
  // Starts at the clip's first height, so the worm is already buried before the animator's first
  // update.
  GameObject& body = CreatureKit::Part(s, &go.transform(), "Body", nullptr, {0.0f, -27.0f, 0.0f});
  const auto segments = CreatureKit::Chain(s, body.transform(), "W", WormSegments, WormSegmentLength, 1.35f, 2.1f, sand, ring);
  // Set at 95% of the last segment's length, so the head overlaps it and no gap opens when the
  // neck bends.
  GameObject& head = CreatureKit::Part(s, &segments.back()->transform(), "Head",
                                       CreatureKit::Segment(0.9f, 2.1f, 2.3f, 8, ring, sand), {0.0f, WormSegmentLength * 0.95f, 0.0f});
  CreatureKit::Part(s, &head.transform(), "Throat", CreatureKit::Blob({1.6f, 0.5f, 1.6f}, 8, 4, Color(0.25f, 0.06f, 0.08f), Color(0.4f, 0.1f, 0.1f), 0x5Au),
                    {0.0f, 0.85f, 0.0f});
  GameObject& teeth = CreatureKit::Part(s, &head.transform(), "Teeth", CreatureKit::Spikes(10, 1.75f, 0.55f, 1.3f, Color(0.96f, 0.93f, 0.82f)),
                                        {0.0f, 0.8f, 0.0f});
  teeth.transform().SetLocalScale({0.7f, 1.0f, 0.7f});
  auto& animator = go.AddComponent<engine::Animator>();
  animator.controller = EmergeController();
  auto& w = go.AddComponent<Sandworm>();
  // The earth hangs from the root, not from Body, so it stays at the surface while the worm rises
  // and sinks.
  w._particles = &EarthBurst(s, go);
  w._sound = MonsterSounds::SandwormRoar();
  w._fireCoolDownTime = 4.0f;
  return go;
}


// ---------------------------------------------------------------------------------------
// Walking monster

constexpr float StrideSeconds = 1.2f;

/// Its walk (legs swinging in turn, the hips bobbing, a footfall event per foot with the
/// foot's index) and its beam (the head lowers, the beam runs from 0.6 s to 3.0 s, then it walks on).
std::shared_ptr<AnimatorController> MonsterController() {
  auto walk = std::make_shared<AnimationClip>("Walk", true);
  walk->length = StrideSeconds;
  for (int side = 0; side < 2; ++side) {
    const std::string hip = side == 0 ? "Hips/HipL" : "Hips/HipR";
    // Half a cycle apart: one leg swings forward while the other swings back.
    const float phase = side == 0 ? 0.0f : 0.5f;
    CreatureKit::Wave(*walk, CreatureKit::ChainPath("Leg" + std::to_string(side), 0, hip), "localEulerAngles.x",
                      StrideSeconds, 0.0f, 24.0f, StrideSeconds, phase);
    // Centred on -14 with a reach of 14, the knee runs from -28 to 0 degrees and so never bends
    // the wrong way.
    CreatureKit::Wave(*walk, CreatureKit::ChainPath("Leg" + std::to_string(side), 1, hip), "localEulerAngles.x",
                      StrideSeconds, -14.0f, 14.0f, StrideSeconds, phase + 0.25f);
    CreatureKit::Wave(*walk, "Hips/Body/Arm" + std::to_string(side) + "0", "localEulerAngles.x", StrideSeconds, 0.0f,
                      -18.0f, StrideSeconds, phase);
  }
  // Two bobs per stride, one for each step. The clip writes the absolute height, so 6.6 must stay
  // equal to the hips' height in MonsterTemplate.
  CreatureKit::Wave(*walk, "Hips", "localPosition.y", StrideSeconds, 6.6f, 0.25f, StrideSeconds * 0.5f, 0.0f);
  CreatureKit::Wave(*walk, "Tail0", "localEulerAngles.y", StrideSeconds, 0.0f, 8.0f, StrideSeconds, 0.0f);
  // Footfalls come at 0.3 s and 0.9 s, half a stride apart like the legs. The index follows the
  // order of _footDust: 0 is left, 1 is right.
  walk->AddEvent(0.25f * StrideSeconds, "WalkShake", {.intParameter = 0});
  walk->AddEvent(0.75f * StrideSeconds, "WalkShake", {.intParameter = 1});

  auto beam = std::make_shared<AnimationClip>("Beam");
  beam->length = 3.6f;
  // The head is down by 0.5 s, before the beam starts at 0.6 s, and rises only after it stops at
  // 3.0 s.
  CreatureKit::Keys(*beam, "Hips/Body/Head", "localEulerAngles.x", {{0.0f, 0.0f}, {0.5f, 12.0f}, {3.0f, 12.0f}, {3.5f, 0.0f}});
  CreatureKit::Keys(*beam, "Hips/Body", "localEulerAngles.x", {{0.0f, 0.0f}, {0.5f, 6.0f}, {3.0f, 6.0f}, {3.5f, 0.0f}});
  // Start and stop send the same event with no argument, so the receiver has to keep track of
  // which one it is getting.
  beam->AddEvent(0.6f, "BeamState");
  beam->AddEvent(3.0f, "BeamState");
  beam->AddEvent(3.4f, "ContinueWalking");

  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("FireBeam", AnimatorParameterType::Bool).AddParameter("RemoveObstacle", AnimatorParameterType::Bool);
  c->AddState("Walk", walk);
  c->AddState("Beam", beam);
  c->AddTransition("Walk", "Beam").If("FireBeam").Duration(0.2f);
  // The way back depends on the bool alone: until FireBeam is cleared the animator stays in Beam,
  // even past the clip's end.
  c->AddTransition("Beam", "Walk").IfNot("FireBeam").Duration(0.2f);
  c->defaultState = "Walk";
  return c;
}

// The puff sits on the creature's root at the x of one hip, not on the foot, so it stays at ground
// level while the leg swings.
ParticleSystem& FootDust(Scene& s, GameObject& parent, const std::string& name, float x) {
  GameObject& o = s.CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition({x, 0.2f, 0.0f});
  // Grains live up to 1.6 s and a foot lands every 1.2 s, so two puffs of one foot can overlap: 48
  // grains, within the cap of 60.
  return GroundDust{0.5f, 24, 60, 1.2f, {0.8f, 1.6f}, {1.0f, 3.0f}, {1.0f, 2.2f},
                    Color(0.62f, 0.55f, 0.45f, 0.7f), Color(0.5f, 0.44f, 0.36f, 0.6f), 0.1f, 1.8f}
      .AddTo(o);
}

/// A green giant some twenty units tall facing +z: hips, a thick torso, a horned head with
/// glowing eyes, two jointed legs with broad feet, arms and a swinging tail. The beam leaves
/// its mouth pitched down across the street ahead.
GameObject& MonsterTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Monster");
  const Color skin(0.30f, 0.56f, 0.24f), skinDark(0.20f, 0.40f, 0.17f), belly(0.62f, 0.70f, 0.38f), horn(0.9f, 0.87f, 0.74f);
  GameObject& hips = CreatureKit::Part(s, &go.transform(), "Hips", CreatureKit::Blob({2.2f, 1.4f, 1.8f}, 8, 5, skinDark, skin, 0x41u), {0.0f, 6.6f, 0.0f});
  GameObject& body = CreatureKit::Part(s, &hips.transform(), "Body", CreatureKit::Segment(6.0f, 2.2f, 2.7f, 8, skin, belly), {0.0f, 0.5f, 0.0f});
  // The torso gets a material of its own with its emission at zero. It is the part handed to the
  // component as _monsterMesh below.
  auto bodyMaterial = std::make_shared<engine::Material>("Lit");
  bodyMaterial->name = "Monster Skin";
  bodyMaterial->SetFloat("_EmissionAmount", 0.0f);
  body.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(bodyMaterial);
  GameObject& head = CreatureKit::Part(s, &body.transform(), "Head", CreatureKit::Blob({1.8f, 1.6f, 2.3f}, 8, 5, skin, skinDark, 0x42u), {0.0f, 7.0f, 0.8f});
  CreatureKit::Part(s, &head.transform(), "Jaw", CreatureKit::Blob({1.4f, 0.6f, 1.8f}, 8, 4, belly, skin, 0x43u), {0.0f, -1.0f, 0.9f});
  const auto eye = CreatureKit::Glow(Color(1.0f, 0.8f, 0.2f));
  for (float x : {-0.8f, 0.8f})
    CreatureKit::Part(s, &head.transform(), "Eye", CreatureKit::Blob({0.38f, 0.28f, 0.25f}, 6, 4, Color(1.0f, 0.9f, 0.3f), Color(1.0f, 0.55f, 0.1f), 0xE2u),
                      {x, 0.4f, 2.05f}, Vec3{0.0f}, eye);
  CreatureKit::Part(s, &head.transform(), "Horns", CreatureKit::Spikes(6, 1.1f, 0.6f, 1.4f, horn), {0.0f, 1.2f, -0.3f});
  CreatureKit::Part(s, &body.transform(), "Spines", CreatureKit::Spikes(5, 0.9f, 0.8f, 1.6f, skinDark), {0.0f, 3.5f, -2.3f}, {-70.0f, 0.0f, 0.0f});
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -2.7f : 2.7f;
    // The 180 turns the chain downwards and the 15 splays each arm away from the torso: 165
    // degrees on the left, 195 on the right.
    auto arm = CreatureKit::Chain(s, body.transform(), "Arm" + std::to_string(side), 2, 2.4f, 0.8f, 0.5f, skin, skinDark,
                                  {x, 5.4f, 0.4f}, {0.0f, 0.0f, 180.0f + (side == 0 ? -15.0f : 15.0f)});
    CreatureKit::Part(s, &arm.back()->transform(), "Claws", CreatureKit::Spikes(3, 0.4f, 0.35f, 0.9f, horn), {0.0f, 2.3f, 0.0f});
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.4f : 1.4f;
    // The hip joint is at 6.6 - 0.4 = 6.2 and the leg is two segments of 3.1, so a straight leg
    // just reaches y = 0. Change one of these and the others must follow. The empty joint also
    // holds the half turn, leaving the leg's own angles to the walk.
    GameObject& hip = CreatureKit::Part(s, &hips.transform(), side == 0 ? "HipL" : "HipR", nullptr, {x, -0.4f, 0.0f}, {0.0f, 0.0f, 180.0f});
    auto leg = CreatureKit::Chain(s, hip.transform(), "Leg" + std::to_string(side), 2, 3.1f, 1.15f, 0.8f, skinDark, skin);
    engine::Mesh foot;
    MeshShapesFoot(foot, skinDark);
    CreatureKit::Part(s, &leg.back()->transform(), "Foot", std::make_shared<engine::Mesh>(foot), {0.0f, 3.0f, 0.0f});
  }
  // Attached to the root rather than the hips, so it doesn't bob with them and its clip path is
  // plain "Tail0". The -110 lays it backwards and slightly down.
  auto tail = CreatureKit::Chain(s, go.transform(), "Tail", 5, 1.8f, 1.2f, 0.25f, skin, skinDark, {0.0f, 6.0f, -1.5f}, {-110.0f, 0.0f, 0.0f});
  (void)tail;

  // As a child of the head the beam follows the firing pose: 6 degrees from the body and 12 from
  // the head add to its own 20, about 38 degrees down.
  GameObject& beamObject = s.CreateObject("Beam", &head.transform());
  beamObject.transform().SetLocalPosition({0.0f, -0.6f, 2.4f});
  // Pitched down and turned towards the street in front of it (it walks behind the street),
  // so the ray crosses the storeys between it and the camera.
  beamObject.transform().SetLocalEulerAngles({20.0f, -17.0f, 0.0f});
  auto& beam = beamObject.AddComponent<ParticleSystem>();
  beam.playOnAwake = false;
  beam.looping = true;
  beam.duration = 1.0f;
  // At most 160 * 0.6 = 96 particles are alive at once. They fly between 70 * 0.45 = 31.5 and 80 *
  // 0.6 = 48 units, which sets how far the beam is seen to reach.
  beam.rateOverTime = 160.0f;
  beam.maxParticles = 400;
  beam.shape = ParticleSystem::ShapeType::Cone;
  beam.angle = 1.5f;
  beam.radius = 0.25f;
  beam.startLifetime = {0.45f, 0.6f};
  beam.startSpeed = {70.0f, 80.0f};
  beam.startSize = {0.9f, 1.6f};
  beam.startColor = {Color(1.0f, 0.85f, 0.35f, 1.0f), Color(1.0f, 0.45f, 0.1f, 0.9f)};
  // In world space, particles already fired keep their line when the head moves.
  beam.simulationSpace = ParticleSystem::SimulationSpace::World;
  beam.SetSharedMaterial(CreatureKit::Glow(Color(1.0f, 0.6f, 0.2f)));

  auto& animator = go.AddComponent<engine::Animator>();
  animator.controller = MonsterController();
  auto& m = go.AddComponent<Monster>();
  m._beam = &beam;
  m._monsterMesh = &body;
  m._footDust = {&FootDust(s, go, "DustL", -1.4f), &FootDust(s, go, "DustR", 1.4f)};
  m._footstep = MonsterSounds::MonsterFootstep();
  m._fire = MonsterSounds::MonsterBeam();
  m._removeObstacle = MonsterSounds::MonsterPush();
  // Looked up by name when this template is built; if BlastDebris isn't found by then, the field
  // is left as it was.
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) m._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  m._explosionForce = 20.0f;
  m._blastRadius = 4.0f;
  m._fireCoolDownTime = 4.0f;
  return go;
}

}  // namespace

void DeclareMonsterWeapons() {
  // Templates and sounds are handed over as functions, not results, so the registry can build them
  // when it needs them. Each sound function makes its clip on the first call and returns the same
  // one afterwards.
  WeaponRegistry::Declare({
      .weapon = {"Monster", MonsterTemplate},
      .sounds = {MonsterSounds::MonsterFootstep, MonsterSounds::MonsterBeam, MonsterSounds::MonsterPush},
      .menu = {"Monsters", 0, "Monster"},
      .demos = {{"monster_walk.txt", "monster_walk"}},
  });

  WeaponRegistry::Declare({
      .weapon = {"Tentacles", TentaclesTemplate},
      .sounds = {MonsterSounds::TentaclesMoan},
      .menu = {"Monsters", 1, "Tentacles"},
      .demos = {{"tentacles.txt", "tentacles"}},
  });

  WeaponRegistry::Declare({
      .weapon = {"Sandworm", SandwormTemplate},
      .sounds = {MonsterSounds::SandwormRoar},
      .menu = {"Monsters", 2, "Sandworm"},
      .demos = {{"sandworm.txt", "sandworm"}},
  });

  // The steered giants belong to the same panel, so one call to DeclareMonsterWeapons declares
  // them too.
  DeclareGiantWeapons();
}
