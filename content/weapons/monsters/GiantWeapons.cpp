// The giants the player steers: the beast (Goju) and the three-legged walker (Tripod), each
// placed by a ControllableFire weapon of the Monsters panel.
#include "content/weapons/monsters/GiantWeapons.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/art/CreatureKit.h"
#include "content/art/MeshShapes.h"
#include "content/weapons/WeaponBuild.h"
#include "content/weapons/WeaponRegistry.h"
#include "content/weapons/monsters/MonsterSounds.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/Layers.h"
#include "game/weapons/base/ControllableFire.h"
#include "content/weapons/explosives/ExplosiveEffects.h"
#include "content/weapons/monsters/GroundDust.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GfxEffect.h"
#include "game/weapons/monsters/Goju.h"
#include "game/weapons/monsters/IKControl.h"
#include "game/weapons/monsters/Tripod.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::Vec3;

/// What the giants' own blasts touch: blocks and their pieces, cars, balloons, SAM sites,
/// planes and loose bodies (not the giants themselves, nor the ground).
constexpr int GiantHitMask = Layers::Mask(Layers::Default, Layers::CarIgnored, Layers::Plane, Layers::BuildingPiece,
                                          Layers::BuildingBlock, Layers::Aircraft, Layers::Car, Layers::SAMSite,
                                          Layers::BlockPart, Layers::Balloon);

// ---------------------------------------------------------------------------------------
// Goju

constexpr float GojuStride = 1.4f;
const std::string GojuTorso = "Hips/Torso";
std::string GojuShoulder(char side) { return GojuTorso + "/Shoulder" + side; }
std::string GojuArm(char side, int i) { return CreatureKit::ChainPath(std::string("Arm") + side, i, GojuShoulder(side)); }
std::string GojuLeg(char side, int i) {
  return CreatureKit::ChainPath(std::string("Leg") + side, i, std::string("Hips/Hip") + side);
}

/// A clip that keys every moving part of the beast: what a clip leaves alone it holds at its
/// rest pose, so no state keeps a limb where the previous one left it.
class GojuClip {
 public:
  GojuClip(const char* name, float length, bool loop = false) : clip(std::make_shared<AnimationClip>(name, loop)) {
    clip->length = length;
  }
  void Keys(const std::string& path, const std::string& property, const std::vector<std::pair<float, float>>& points) {
    CreatureKit::Keys(*clip, path, property, points);
    _keyed.push_back(path + "." + property);
  }
  void Wave(const std::string& path, const std::string& property, float centre, float amplitude, float period, float phase) {
    CreatureKit::Wave(*clip, path, property, clip->length, centre, amplitude, period, phase);
    _keyed.push_back(path + "." + property);
  }
  std::shared_ptr<AnimationClip> Done() {
    struct Rest {
      std::string path, property;
      float value;
    };
    std::vector<Rest> rests{{GojuTorso, "localEulerAngles.x", 16.0f}, {GojuTorso, "localEulerAngles.y", 0.0f},
                            {GojuTorso, "localEulerAngles.z", 0.0f},  {"Hips", "localPosition.y", 5.0f},
                            {GojuTorso + "/Head", "localEulerAngles.x", -16.0f}, {GojuTorso + "/Head", "localEulerAngles.y", 0.0f},
                            {GojuTorso + "/Head/Jaw", "localEulerAngles.x", 0.0f}, {"Hips/Tail0", "localEulerAngles.y", 0.0f}};
    for (char side : {'L', 'R'}) {
      rests.push_back({GojuArm(side, 0), "localEulerAngles.x", 0.0f});
      rests.push_back({GojuArm(side, 1), "localEulerAngles.x", 10.0f});
      rests.push_back({GojuLeg(side, 0), "localEulerAngles.x", 0.0f});
      rests.push_back({GojuLeg(side, 1), "localEulerAngles.x", 0.0f});
    }
    for (const Rest& r : rests)
      if (std::find(_keyed.begin(), _keyed.end(), r.path + "." + r.property) == _keyed.end())
        CreatureKit::Keys(*clip, r.path, r.property, {{0.0f, r.value}, {clip->length, r.value}});
    return clip;
  }
  std::shared_ptr<AnimationClip> clip;

 private:
  std::vector<std::string> _keyed;
};

/// The swipe with the fist on side `side` ('L' or 'R'): the arm winds back, the body twists,
/// the arm lashes forward at shoulder height and the fist lands (`Damage`) at 0.55 s.
std::shared_ptr<AnimationClip> Swipe(char side) {
  GojuClip c(side == 'R' ? "AttackR" : "AttackL", 1.2f);
  const float twist = side == 'R' ? 1.0f : -1.0f;
  c.Keys(GojuArm(side, 0), "localEulerAngles.x", {{0.0f, 0.0f}, {0.3f, -50.0f}, {0.55f, 88.0f}, {0.75f, 80.0f}, {1.2f, 0.0f}});
  c.Keys(GojuArm(side, 1), "localEulerAngles.x", {{0.0f, 10.0f}, {0.3f, 45.0f}, {0.55f, 0.0f}, {1.2f, 10.0f}});
  c.Keys(GojuTorso, "localEulerAngles.y", {{0.0f, 0.0f}, {0.3f, 22.0f * twist}, {0.55f, -26.0f * twist}, {1.2f, 0.0f}});
  c.Keys(GojuTorso, "localEulerAngles.x", {{0.0f, 16.0f}, {0.3f, 8.0f}, {0.55f, 26.0f}, {1.2f, 16.0f}});
  c.Keys(GojuTorso + "/Head/Jaw", "localEulerAngles.x", {{0.0f, 0.0f}, {0.4f, 25.0f}, {0.8f, 25.0f}, {1.2f, 0.0f}});
  c.clip->AddEvent(0.5f, "Roar");
  c.clip->AddEvent(0.55f, "Damage");
  c.clip->AddEvent(1.1f, "EndAttack");
  return c.Done();
}

/// Arriving and the first fidget: head thrown back, arms raised, a bellow.
std::shared_ptr<AnimationClip> Bellow(const char* name, bool fidget) {
  GojuClip c(name, 2.3f);
  c.Keys(GojuTorso + "/Head", "localEulerAngles.x", {{0.0f, -16.0f}, {0.45f, -50.0f}, {1.7f, -50.0f}, {2.3f, -16.0f}});
  c.Keys(GojuTorso + "/Head/Jaw", "localEulerAngles.x", {{0.0f, 0.0f}, {0.45f, 34.0f}, {1.7f, 34.0f}, {2.3f, 0.0f}});
  c.Keys(GojuTorso, "localEulerAngles.x", {{0.0f, 16.0f}, {0.45f, -6.0f}, {1.7f, -6.0f}, {2.3f, 16.0f}});
  for (char side : {'L', 'R'}) {
    c.Keys(GojuArm(side, 0), "localEulerAngles.x", {{0.0f, 0.0f}, {0.45f, 60.0f}, {1.7f, 60.0f}, {2.3f, 0.0f}});
    c.Keys(GojuArm(side, 1), "localEulerAngles.x", {{0.0f, 10.0f}, {0.45f, 55.0f}, {1.7f, 55.0f}, {2.3f, 10.0f}});
  }
  c.clip->AddEvent(0.4f, "Roar");
  if (fidget) c.clip->AddEvent(2.25f, "EndFidget");
  return c.Done();
}

/// The beast's clips and their states: it arrives with a roar, stands breathing, walks with
/// a footfall a foot, swipes (A), pounds with both fists (B) and fidgets when left idle.
std::shared_ptr<AnimatorController> GojuController() {
  GojuClip idle("Idle", 2.4f, true);
  idle.Wave(GojuTorso, "localEulerAngles.x", 16.0f, 2.5f, 2.4f, 0.0f);
  idle.Wave("Hips", "localPosition.y", 5.0f, 0.08f, 2.4f, 0.25f);
  for (char side : {'L', 'R'}) {
    idle.Wave(GojuArm(side, 0), "localEulerAngles.x", 6.0f, 4.0f, 2.4f, side == 'L' ? 0.0f : 0.5f);
    idle.Wave(GojuArm(side, 1), "localEulerAngles.x", 14.0f, 4.0f, 2.4f, 0.1f);
  }
  idle.Wave(GojuTorso + "/Head", "localEulerAngles.y", 0.0f, 8.0f, 2.4f, 0.0f);
  idle.Wave("Hips/Tail0", "localEulerAngles.y", 0.0f, 10.0f, 2.4f, 0.0f);

  GojuClip walk("Walk", GojuStride, true);
  for (char side : {'L', 'R'}) {
    const float phase = side == 'L' ? 0.0f : 0.5f;
    walk.Wave(GojuLeg(side, 0), "localEulerAngles.x", 0.0f, 28.0f, GojuStride, phase);
    walk.Wave(GojuLeg(side, 1), "localEulerAngles.x", -16.0f, 16.0f, GojuStride, phase + 0.25f);
    // Arms swing against the legs, knuckles low like an ape's.
    walk.Wave(GojuArm(side, 0), "localEulerAngles.x", 8.0f, -24.0f, GojuStride, phase);
    walk.Wave(GojuArm(side, 1), "localEulerAngles.x", 18.0f, 8.0f, GojuStride, phase + 0.25f);
  }
  walk.Wave("Hips", "localPosition.y", 5.0f, 0.3f, GojuStride * 0.5f, 0.0f);
  walk.Wave(GojuTorso, "localEulerAngles.z", 0.0f, 5.0f, GojuStride, 0.0f);
  walk.Wave(GojuTorso, "localEulerAngles.x", 20.0f, 2.0f, GojuStride * 0.5f, 0.0f);
  walk.Wave("Hips/Tail0", "localEulerAngles.y", 0.0f, 14.0f, GojuStride, 0.0f);
  walk.clip->AddEvent(0.25f * GojuStride, "Footstep");
  walk.clip->AddEvent(0.75f * GojuStride, "Footstep");

  // The pound: both arms rise overhead as it rears back, then the fists come down together
  // in front of it (`GroundSlam` at 0.8 s) and it rises again.
  GojuClip slam("Slam", 1.7f);
  for (char side : {'L', 'R'}) {
    // The arms' angle adds to the torso's pitch: at the blow the fists point just ahead of straight down.
    slam.Keys(GojuArm(side, 0), "localEulerAngles.x", {{0.0f, 0.0f}, {0.55f, 185.0f}, {0.8f, -8.0f}, {1.15f, -8.0f}, {1.7f, 0.0f}});
    slam.Keys(GojuArm(side, 1), "localEulerAngles.x", {{0.0f, 10.0f}, {0.55f, 20.0f}, {0.8f, 0.0f}, {1.7f, 10.0f}});
  }
  slam.Keys(GojuTorso, "localEulerAngles.x", {{0.0f, 16.0f}, {0.55f, -12.0f}, {0.8f, 36.0f}, {1.15f, 36.0f}, {1.7f, 16.0f}});
  slam.Keys("Hips", "localPosition.y", {{0.0f, 5.0f}, {0.55f, 5.4f}, {0.8f, 4.1f}, {1.15f, 4.1f}, {1.7f, 5.0f}});
  slam.Keys(GojuTorso + "/Head/Jaw", "localEulerAngles.x", {{0.0f, 0.0f}, {0.5f, 30.0f}, {0.9f, 30.0f}, {1.4f, 0.0f}});
  slam.clip->AddEvent(0.8f, "GroundSlam");

  // The second fidget: it beats its chest, fist after fist.
  GojuClip beat("ChestBeat", 2.2f);
  for (char side : {'L', 'R'}) {
    const float offset = side == 'L' ? 0.0f : 0.3f;
    std::vector<std::pair<float, float>> upper{{0.0f, 0.0f}}, lower{{0.0f, 10.0f}};
    for (int i = 0; i < 3; ++i) {
      const float t = 0.2f + offset + 0.6f * static_cast<float>(i);
      upper.push_back({t, 75.0f});
      upper.push_back({t + 0.15f, 55.0f});
      lower.push_back({t, 100.0f});
      lower.push_back({t + 0.15f, 120.0f});
    }
    upper.push_back({2.2f, 0.0f});
    lower.push_back({2.2f, 10.0f});
    beat.Keys(GojuArm(side, 0), "localEulerAngles.x", upper);
    beat.Keys(GojuArm(side, 1), "localEulerAngles.x", lower);
  }
  beat.Keys(GojuTorso, "localEulerAngles.x", {{0.0f, 16.0f}, {0.3f, 0.0f}, {1.9f, 0.0f}, {2.2f, 16.0f}});
  for (int i = 0; i < 6; ++i) beat.clip->AddEvent(0.35f + 0.3f * static_cast<float>(i), "Thud");
  beat.clip->AddEvent(2.15f, "EndFidget");

  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Left", AnimatorParameterType::Bool)
      .AddParameter("Speed", AnimatorParameterType::Float)
      .AddParameter("Attack", AnimatorParameterType::Bool)
      .AddParameter("Slam", AnimatorParameterType::Bool)
      .AddParameter("Fidget", AnimatorParameterType::Int);
  c->AddState("Arrive", Bellow("Arrive", false));
  c->AddState("Idle", idle.Done());
  c->AddState("Walk", walk.Done());
  c->AddState("AttackR", Swipe('R'));
  c->AddState("AttackL", Swipe('L'));
  c->AddState("Slam", slam.Done());
  c->AddState("Fidget1", Bellow("Fidget1", true));
  c->AddState("Fidget2", beat.Done());
  c->defaultState = "Arrive";
  // Facing -x ("Left" false) it swipes with the right fist, facing +x with the left.
  for (const char* from : {"Arrive", "Idle", "Walk", "Fidget1", "Fidget2"}) {
    c->AddTransition(from, "AttackR").If("Attack").IfNot("Left").Duration(0.1f);
    c->AddTransition(from, "AttackL").If("Attack").If("Left").Duration(0.1f);
    c->AddTransition(from, "Slam").If("Slam").Duration(0.1f);
  }
  c->AddTransition("Arrive", "Walk").Greater("Speed", 0.01f).Duration(0.3f);
  c->AddTransition("Arrive", "Idle").ExitTime(1.0f).Duration(0.2f);
  c->AddTransition("Idle", "Walk").Greater("Speed", 0.01f).Duration(0.2f);
  c->AddTransition("Walk", "Idle").Less("Speed", 0.01f).Duration(0.25f);
  for (const char* from : {"Arrive", "Idle"}) {
    c->AddTransition(from, "Fidget1").Equals("Fidget", 1.0f).Duration(0.2f);
    c->AddTransition(from, "Fidget2").Equals("Fidget", 2.0f).Duration(0.2f);
  }
  c->AddTransition("Fidget1", "Idle").Equals("Fidget", 0.0f).Duration(0.2f);
  c->AddTransition("Fidget2", "Idle").Equals("Fidget", 0.0f).Duration(0.2f);
  c->AddTransition("AttackR", "Idle").IfNot("Attack").Duration(0.15f);
  c->AddTransition("AttackL", "Idle").IfNot("Attack").Duration(0.15f);
  c->AddTransition("Slam", "Idle").IfNot("Slam").ExitTime(1.0f).Duration(0.15f);
  return c;
}

/// Dust and grit thrown up where a fist hits the ground.
ParticleSystem& PoundDust(Scene& s, engine::Transform& parent) {
  GameObject& o = s.CreateObject("PoundDust", &parent);
  return GroundDust{0.6f, 40, 80, 1.5f, {0.9f, 1.8f}, {2.0f, 6.0f}, {1.2f, 2.6f},
                    Color(0.66f, 0.58f, 0.47f, 0.75f), Color(0.48f, 0.42f, 0.35f, 0.65f), 0.25f, 2.0f}
      .AddTo(o);
}

/// A hulking, hunched beast about fifteen units tall, facing +z: charcoal hide with a rust
/// belly and back plates, a horned head with a heavy jaw, fangs and burning red eyes, long
/// arms ending in huge knuckled fists, short thick legs with clawed feet, and a tail.
GameObject& GojuBeastTemplate(Scene& s) {
  GameObject& go = s.CreateObject("GojuBeast");
  go.SetLayer(Layers::Giant);
  const Color hide(0.24f, 0.23f, 0.26f), hideDark(0.14f, 0.13f, 0.16f), belly(0.62f, 0.36f, 0.22f),
      plate(0.72f, 0.44f, 0.2f), bone(0.93f, 0.9f, 0.8f);
  GameObject& hips = CreatureKit::Part(s, &go.transform(), "Hips", CreatureKit::Blob({2.5f, 1.7f, 2.1f}, 9, 5, hideDark, hide, 0x601u),
                                       {0.0f, 5.0f, 0.0f});
  GameObject& torso = CreatureKit::Part(s, &hips.transform(), "Torso", CreatureKit::Segment(5.6f, 2.5f, 3.5f, 9, hide, hideDark),
                                        {0.0f, 0.5f, 0.0f}, {16.0f, 0.0f, 0.0f});
  CreatureKit::Part(s, &torso.transform(), "Belly", CreatureKit::Blob({2.3f, 2.6f, 1.4f}, 8, 5, belly, belly * 0.8f, 0x602u),
                    {0.0f, 2.6f, 1.7f});
  CreatureKit::Part(s, &torso.transform(), "Mane", CreatureKit::Blob({3.6f, 1.6f, 2.8f}, 9, 5, hideDark, hide, 0x603u),
                    {0.0f, 5.2f, -0.3f});
  CreatureKit::Part(s, &torso.transform(), "Plates", CreatureKit::Spikes(7, 1.2f, 1.1f, 2.0f, plate), {0.0f, 3.8f, -2.6f},
                    {-75.0f, 0.0f, 0.0f});
  CreatureKit::Part(s, &torso.transform(), "UpperPlates", CreatureKit::Spikes(5, 1.0f, 1.0f, 1.7f, plate), {0.0f, 5.8f, -2.3f},
                    {-60.0f, 0.0f, 0.0f});

  // The head juts forward from the shoulders; it leans back against the torso's hunch.
  GameObject& head = CreatureKit::Part(s, &torso.transform(), "Head", CreatureKit::Blob({1.7f, 1.4f, 2.0f}, 8, 5, hide, hideDark, 0x604u),
                                       {0.0f, 6.1f, 1.9f}, {-16.0f, 0.0f, 0.0f});
  CreatureKit::Part(s, &head.transform(), "Brow", CreatureKit::Blob({1.6f, 0.45f, 0.7f}, 8, 3, hideDark, hideDark * 0.8f, 0x605u),
                    {0.0f, 0.55f, 1.5f});
  GameObject& jaw = CreatureKit::Part(s, &head.transform(), "Jaw", CreatureKit::Blob({1.4f, 0.55f, 1.6f}, 8, 4, belly, hide, 0x606u),
                                      {0.0f, -0.9f, 0.8f});
  CreatureKit::Part(s, &jaw.transform(), "Fangs", CreatureKit::Spikes(6, 0.9f, 0.28f, 0.6f, bone), {0.0f, 0.35f, 0.7f});
  CreatureKit::Part(s, &head.transform(), "UpperFangs", CreatureKit::Spikes(6, 0.95f, 0.3f, 0.7f, bone), {0.0f, -0.45f, 1.3f},
                    {180.0f, 0.0f, 0.0f});
  const auto eye = CreatureKit::Glow(Color(1.0f, 0.18f, 0.08f));
  for (float x : {-0.75f, 0.75f})
    CreatureKit::Part(s, &head.transform(), "Eye",
                      CreatureKit::Blob({0.36f, 0.22f, 0.22f}, 6, 4, Color(1.0f, 0.35f, 0.1f), Color(1.0f, 0.1f, 0.05f), 0xE3u),
                      {x, 0.25f, 1.85f}, Vec3{0.0f}, eye);
  for (float side : {-1.0f, 1.0f})
    CreatureKit::Part(s, &head.transform(), "Horn", CreatureKit::Segment(2.2f, 0.5f, 0.05f, 6, bone, bone * 0.8f),
                      {side * 1.2f, 0.8f, 0.1f}, {-25.0f, 0.0f, -side * 40.0f});

  // Long arms: the shoulders stand wide, the fists hang near the knees.
  for (char side : {'L', 'R'}) {
    const float x = side == 'L' ? -3.3f : 3.3f;
    GameObject& shoulder = CreatureKit::Part(s, &torso.transform(), std::string("Shoulder") + side,
                                             CreatureKit::Blob({1.5f, 1.4f, 1.5f}, 7, 4, hide, hideDark, 0x607u),
                                             {x, 4.7f, 0.2f}, {-16.0f, 0.0f, side == 'L' ? 168.0f : 192.0f});
    auto arm = CreatureKit::Chain(s, shoulder.transform(), std::string("Arm") + side, 2, 3.3f, 1.25f, 0.95f, hide, hideDark);
    GameObject& fist = CreatureKit::Part(s, &arm.back()->transform(), "Fist",
                                         CreatureKit::Blob({1.35f, 1.3f, 1.45f}, 8, 5, hideDark, hide, 0x608u), {0.0f, 3.6f, 0.0f});
    CreatureKit::Part(s, &fist.transform(), "Knuckles", CreatureKit::Spikes(4, 0.8f, 0.4f, 0.6f, bone), {0.0f, 0.9f, 0.5f});
    GameObject& mark = s.CreateObject(std::string("SwipePos") + side, &fist.transform());
    (void)mark;
  }
  for (char side : {'L', 'R'}) {
    const float x = side == 'L' ? -1.7f : 1.7f;
    GameObject& hip = CreatureKit::Part(s, &hips.transform(), std::string("Hip") + side, nullptr, {x, -0.5f, 0.0f}, {0.0f, 0.0f, 180.0f});
    auto leg = CreatureKit::Chain(s, hip.transform(), std::string("Leg") + side, 2, 2.25f, 1.5f, 1.05f, hideDark, hide);
    engine::Mesh foot;
    MeshShapes::AddBox(foot, {0.0f, 0.3f, 0.6f}, {2.2f, 0.7f, 3.0f}, hideDark, hideDark * 0.85f);
    MeshShapes::AddPyramid(foot, {-0.6f, 0.0f, 2.2f}, 0.6f, 0.5f, bone);
    MeshShapes::AddPyramid(foot, {0.6f, 0.0f, 2.2f}, 0.6f, 0.5f, bone);
    CreatureKit::Part(s, &leg.back()->transform(), "Foot", std::make_shared<engine::Mesh>(foot), {0.0f, 2.2f, 0.0f});
  }
  CreatureKit::Chain(s, hips.transform(), "Tail", 5, 1.7f, 1.3f, 0.3f, hide, hideDark, {0.0f, -0.2f, -1.6f}, {-115.0f, 0.0f, 0.0f});

  // Some eleven units tall on the street's near side.
  go.transform().SetLocalScale(Vec3{0.72f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(4000.0f);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);
  auto& feet = go.AddComponent<engine::CapsuleCollider>();
  feet.SetCenter({0.0f, 2.6f, 0.0f});
  feet.SetRadius(1.9f);
  feet.SetHeight(5.2f);

  auto& animator = go.AddComponent<engine::Animator>();
  animator.controller = GojuController();
  auto& goju = go.AddComponent<Goju>();
  goju.hitLayerMask = GiantHitMask;
  goju.roar = MonsterSounds::GojuRoar();
  goju.thud = MonsterSounds::GojuThud();
  goju.footstep = MonsterSounds::GojuFootstep();
  goju.groundPound = MonsterSounds::GojuPound();
  for (char side : {'L', 'R'}) {
    engine::Transform* mark = go.transform().Find("Hips/Torso/Shoulder" + std::string(1, side) + "/Arm" + side + "0/Arm" + side +
                                                  "1/Fist/SwipePos" + side);
    if (!mark) continue;
    (side == 'L' ? goju.swipePosLeft : goju.swipePosRight) = mark;
    goju._poundDust.emplace_back(&PoundDust(s, *mark));
  }
  return go;
}

/// The Monsters panel's beast: a tap places it on the ground under the tapped x.
GameObject& GojuTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Goju");
  auto& fire = go.AddComponent<ControllableFire>();
  fire.controllable = &engine::Templates::Get("GojuBeast");
  fire._fireCoolDownTime = 2.0f;
  return go;
}

// ---------------------------------------------------------------------------------------
// Tripod

constexpr float TripodFootRadius = 5.5f;
constexpr float TripodThigh = 6.2f;
constexpr float TripodShin = 6.4f;

/// Where foot `i` rests from the body, degrees round the vertical: two in front (towards the
/// camera), one behind.
float TripodFootAngle(int i) { return i == 0 ? 210.0f : (i == 1 ? 330.0f : 90.0f); }

/// A spray of green sparks and a flash: the walker winking out.
GameObject& TripodDespawnEffect(Scene& s) {
  GameObject& go = s.CreateObject("TripodDespawn");
  ParticleSystem& sparks = WeaponBuild::Burst(s, go, "Sparks", 120, {0.5f, 1.4f}, {6.0f, 18.0f}, {0.3f, 0.9f},
                                              Color(0.7f, 1.0f, 0.6f), Color(0.2f, 0.9f, 0.4f));
  sparks.SetSharedMaterial(WeaponBuild::Additive());
  sparks.gravityModifier = 0.6f;
  ParticleSystem& flash = WeaponBuild::Burst(s, go, "Flash", 4, {0.25f, 0.45f}, {0.0f, 0.5f}, {14.0f, 20.0f},
                                             Color(0.85f, 1.0f, 0.85f), Color(0.4f, 1.0f, 0.6f));
  flash.SetSharedMaterial(WeaponBuild::Additive());
  return go;
}

/// The bolt's blast: the shared fire and smoke with a green-white flash in it.
GameObject& TripodBoltBlastEffect(Scene& s) {
  GameObject& go = ExplosiveEffects::BlastEffect(s, "TripodBoltBlast", 0.9f, 3.5f);
  ParticleSystem& flash = WeaponBuild::Burst(s, go, "Flash", 6, {0.15f, 0.3f}, {0.0f, 1.0f}, {5.0f, 8.0f},
                                             Color(0.9f, 1.0f, 0.85f), Color(0.45f, 1.0f, 0.55f));
  flash.SetSharedMaterial(WeaponBuild::Additive());
  return go;
}

/// A glowing green bolt with a short trail of sparks; it flies straight (no gravity).
GameObject& TripodProjectileTemplate(Scene& s) {
  GameObject& go = s.CreateObject("TripodProjectile");
  go.SetLayer(Layers::CarIgnored);
  CreatureKit::Part(s, &go.transform(), "Core", CreatureKit::Segment(1.8f, 0.28f, 0.12f, 6, Color(0.8f, 1.0f, 0.8f), Color(0.5f, 1.0f, 0.6f)),
                    {0.0f, 0.0f, -0.6f}, {90.0f, 0.0f, 0.0f}, CreatureKit::Glow(Color(0.5f, 1.0f, 0.55f)));
  WeaponBuild::AddBody(go, 0.35f, 2.0f);
  go.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  GameObject& trailObject = s.CreateObject("Trail", &go.transform());
  auto& trail = trailObject.AddComponent<ParticleSystem>();
  trail.rateOverTime = 90.0f;
  trail.maxParticles = 80;
  trail.startLifetime = {0.15f, 0.35f};
  trail.startSpeed = {0.0f, 1.0f};
  trail.startSize = {0.3f, 0.7f};
  trail.startColor = {Color(0.7f, 1.0f, 0.7f, 0.9f), Color(0.3f, 0.9f, 0.4f, 0.7f)};
  trail.simulationSpace = ParticleSystem::SimulationSpace::World;
  trail.SetSharedMaterial(WeaponBuild::Additive());
  auto& bolt = go.AddComponent<TripodProjectile>();
  bolt._explosionForce = 650.0f;
  bolt._blastRadius = 5.0f;
  bolt._disintegrateRadius = 1.5f;
  bolt._blastPsTemplate = WeaponBuild::Effect("TripodBoltBlast");
  if (GameObject* debris = engine::Templates::Find("BlastDebris")) bolt._debrisPsTemplate = debris->GetComponent<GfxEffect>();
  bolt._explosion = MonsterSounds::TripodBoltBlast();
  return go;
}

/// A three-legged war machine about fourteen units tall: a riveted bronze hull ringed with a
/// glowing green band, a hooded head with a green eye and a gun under it, and three long
/// jointed legs whose knees stand high and out (each leg reaches for its foot).
GameObject& TripodWalkerTemplate(Scene& s) {
  GameObject& go = s.CreateObject("TripodWalker");
  const Color hull(0.55f, 0.45f, 0.32f), hullDark(0.36f, 0.29f, 0.21f), steel(0.48f, 0.5f, 0.53f),
      steelDark(0.3f, 0.32f, 0.35f), glow(0.45f, 1.0f, 0.5f);
  const auto glowing = CreatureKit::Glow(glow);
  GameObject& body = CreatureKit::Part(s, &go.transform(), "Body", CreatureKit::Blob({2.8f, 1.3f, 2.8f}, 12, 6, hull, hullDark, 0x7121u),
                                       {0.0f, Tripod::StandHeight, 0.0f});
  CreatureKit::Part(s, &body.transform(), "Band", CreatureKit::Segment(0.35f, 2.75f, 2.75f, 12, glow, glow * 0.8f),
                    {0.0f, -0.2f, 0.0f}, Vec3{0.0f}, glowing);
  CreatureKit::Part(s, &body.transform(), "Keel", CreatureKit::Blob({1.6f, 0.9f, 1.6f}, 8, 4, hullDark, steelDark, 0x7122u),
                    {0.0f, -1.1f, 0.0f});
  CreatureKit::Part(s, &body.transform(), "Vents", CreatureKit::Spikes(8, 2.2f, 0.5f, 0.7f, steelDark), {0.0f, 0.7f, 0.0f});

  // The head faces +z of its own frame; the walker turns it to +x or -x.
  GameObject& head = CreatureKit::Part(s, &body.transform(), "Head", CreatureKit::Blob({1.7f, 1.0f, 2.1f}, 10, 5, hull, hullDark, 0x7123u),
                                       {0.0f, 1.5f, 0.0f});
  head.transform().SetLocalRotation(engine::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
  CreatureKit::Part(s, &head.transform(), "Hood", CreatureKit::Blob({1.9f, 0.45f, 2.3f}, 10, 3, hullDark, hull, 0x7124u),
                    {0.0f, 0.55f, -0.2f});
  CreatureKit::Part(s, &head.transform(), "Eye", CreatureKit::Blob({0.7f, 0.35f, 0.3f}, 8, 4, glow, Color(0.8f, 1.0f, 0.8f), 0xE4u),
                    {0.0f, 0.1f, 1.95f}, Vec3{0.0f}, glowing);
  CreatureKit::Part(s, &head.transform(), "Gun", CreatureKit::Segment(1.6f, 0.32f, 0.24f, 8, steel, steelDark),
                    {0.0f, -0.55f, 1.3f}, {96.0f, 0.0f, 0.0f});
  GameObject& muzzle = s.CreateObject("ShootPoint", &head.transform());
  muzzle.transform().SetLocalPosition({0.0f, -0.72f, 3.0f});
  // Slightly down: the bolts strike the storeys ahead rather than fly over them.
  muzzle.transform().SetLocalRotation(engine::AngleAxis(6.0f, {1.0f, 0.0f, 0.0f}));
  ParticleSystem& flash = WeaponBuild::Burst(s, muzzle, "MuzzleFlash", 18, {0.1f, 0.25f}, {2.0f, 8.0f}, {0.6f, 1.4f},
                                             Color(0.85f, 1.0f, 0.8f), Color(0.4f, 1.0f, 0.5f));
  flash.SetSharedMaterial(WeaponBuild::Additive());

  auto& walker = go.AddComponent<Tripod>();
  for (int i = 0; i < Tripod::Feet; ++i) {
    const float a = glm::radians(TripodFootAngle(i));
    const Vec3 out{std::cos(a), 0.0f, std::sin(a)};
    // The hip on the hull's rim; the knee's pole high above and beyond the foot.
    GameObject& hip = CreatureKit::Part(s, &body.transform(), "Hip" + std::to_string(i),
                                        CreatureKit::Blob(Vec3{0.7f}, 6, 4, steel, steelDark, 0x7130u + static_cast<unsigned>(i)),
                                        out * 2.3f + Vec3{0.0f, -0.5f, 0.0f});
    GameObject& pole = s.CreateObject("Pole" + std::to_string(i), &body.transform());
    pole.transform().SetLocalPosition(out * 9.0f + Vec3{0.0f, 6.0f, 0.0f});
    // Laid out along the straight line to the foot; the reach solver bends it every frame.
    const Vec3 footLocal = out * TripodFootRadius - Vec3{0.0f, Tripod::StandHeight, 0.0f};
    const Vec3 along = glm::normalize(footLocal - hip.transform().LocalPosition());
    GameObject& thigh = CreatureKit::Part(s, &hip.transform(), "Thigh" + std::to_string(i),
                                          CreatureKit::Segment(TripodThigh, 0.5f, 0.36f, 7, steel, steelDark), Vec3{0.0f});
    thigh.transform().SetLocalRotation(engine::FromToRotation({0.0f, 1.0f, 0.0f}, along));
    GameObject& shin = CreatureKit::Part(s, &thigh.transform(), "Shin" + std::to_string(i),
                                         CreatureKit::Segment(TripodShin, 0.36f, 0.2f, 7, steelDark, steel), {0.0f, TripodThigh, 0.0f});
    CreatureKit::Part(s, &shin.transform(), "Knee", CreatureKit::Blob(Vec3{0.55f}, 6, 4, hullDark, hull, 0x7140u + static_cast<unsigned>(i)),
                      Vec3{0.0f});
    GameObject& tip = s.CreateObject("Tip" + std::to_string(i), &shin.transform());
    tip.transform().SetLocalPosition({0.0f, TripodShin, 0.0f});

    GameObject& foot = CreatureKit::Part(s, &go.transform(), "Foot" + std::to_string(i), nullptr,
                                         out * TripodFootRadius);
    GameObject& ankle = CreatureKit::Part(s, &foot.transform(), "Ankle",
                                          CreatureKit::Segment(0.5f, 0.9f, 0.5f, 7, steelDark, steel), Vec3{0.0f});
    auto& ik = tip.AddComponent<IKControl>();
    ik.chainLength = 2;
    ik.target = &ankle.transform();
    ik.pole = &pole.transform();
    walker.leg.emplace_back(&foot.transform());
  }

  walker.body = &body.transform();
  walker.headToRot = &head.transform();
  walker.shootPoint = &muzzle.transform();
  walker.shootEffect = &flash;
  walker.projectile = &engine::Templates::Get("TripodProjectile");
  walker.walkLayer = Layers::Mask(Layers::Ground);
  walker.shootSound = MonsterSounds::TripodShot();
  walker.despawnSound = MonsterSounds::TripodDespawn();
  walker.stepSound = MonsterSounds::TripodStep();
  walker.despawnEffect = &engine::Templates::Get("TripodDespawn");
  go.AddComponent<engine::AudioSource>();
  return go;
}

/// The Monsters panel's walker: a tap places it over the tapped point; it settles onto its feet.
GameObject& TripodTemplate(Scene& s) {
  GameObject& go = s.CreateObject("Tripod");
  auto& fire = go.AddComponent<ControllableFire>();
  fire.controllable = &engine::Templates::Get("TripodWalker");
  fire._fireCoolDownTime = 2.0f;
  return go;
}

}  // namespace

void DeclareGiantWeapons() {
  WeaponRegistry::Declare({
      .weapon = {"Goju", GojuTemplate},
      .parts = {{"GojuBeast", GojuBeastTemplate}},
      .sounds = {MonsterSounds::GojuRoar, MonsterSounds::GojuThud, MonsterSounds::GojuFootstep, MonsterSounds::GojuPound},
      .menu = {"Monsters", 3, "Goju"},
      .demos = {{"goju_rampage.txt", "goju_rampage"}},
  });
  WeaponRegistry::Declare({
      .weapon = {"Tripod", TripodTemplate},
      .parts = {{"TripodBoltBlast", TripodBoltBlastEffect},
                {"TripodProjectile", TripodProjectileTemplate},
                {"TripodDespawn", TripodDespawnEffect},
                {"TripodWalker", TripodWalkerTemplate}},
      .sounds = {MonsterSounds::TripodShot, MonsterSounds::TripodBoltBlast, MonsterSounds::TripodStep,
                 MonsterSounds::TripodDespawn},
      .menu = {"Monsters", 4, "Tripod"},
      .demos = {{"tripod.txt", "tripod"}},
  });
}
