/*
 * Steers a walking beast on the physics step and turns its animation events into blasts, sounds
 * and camera shake. Spawning stands it on the ground at the walking depth and picks its side; from
 * then on FixedUpdate reads the stick and moves the body. The buttons only raise animator flags;
 * the harm is done later, when the clips send their events by name through OnMessage. Swipe and
 * pound both end in Blast, which treats what it finds by layer. The animator ties the two halves
 * together: FixedUpdate holds back walking while an attack state plays or a fidget is set.
 */
#include "game/weapons/monsters/Goju.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/core/AudioController.h"
#include "game/core/Layers.h"
#include "game/core/ShakeManager.h"
#include "game/core/WeaponMenu.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"
#include "game/traffic/Car.h"
#include "game/ui/Joystick.h"
#include "game/weapons/balloons/Balloon.h"
#include "game/weapons/base/WeaponBase.h"

namespace {

// A swipe (m = 1) gets radius 1.5 and force 200, a pound (m = 2) radius 3 and force 400.
constexpr float BlastRadiusPerMultiplier = 1.5f;
constexpr float BlastForcePerMultiplier = 200.0f;
// The same for swipe and pound, and wider than the search radius of either.
constexpr float PushRadius = 5.0f;

// fmod keeps the sign of its input, so a negative rest gets a full turn added: -30 becomes 330,
// while 400 becomes 40.
float Positive(float degrees) {
  const float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

void Goju::Fields(engine::FieldVisitor& v) {
  Controllable::Fields(v);
  v("swipePosLeft", swipePosLeft);
  v("swipePosRight", swipePosRight);
  v("hitLayerMask", hitLayerMask);
  v("_poundDust", _poundDust);
  v("_animator", _animator);
  v("_rb", _rb);
  v("_left", _left);
  v("fidgetWait", fidgetWait);
  v("_yaw", _yaw);
}

void Goju::Play(const std::shared_ptr<engine::AudioClip>& clip) const {
  if (AudioController* audio = AudioController::Controller.Get(); audio && clip) audio->PlaySound(clip);
}

void Goju::OnSpawn() {
  engine::Transform& t = transform();
  engine::RaycastHit hit;
  // The ray starts 10 above the spawn point, so a point slightly under the surface still finds the
  // ground. On a miss the height falls back to 0.
  const bool found = engine::Physics::Raycast(t.Position() + engine::Vec3{0.0f, 10.0f, 0.0f}, -t.Up(), hit, 1000.0f,
                                              Layers::Mask(Layers::Ground), engine::QueryTriggerInteraction::Ignore);
  _animator = gameObject().GetComponent<engine::Animator>();
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  const engine::Vec3 ground = found ? hit.point : engine::Vec3{0.0f};
  const float x = t.Position().x;
  t.SetPosition({x, ground.y, WalkZ});
  engine::Animator* animator = _animator.Get();
  // The animator's "Left" runs opposite to `_left`, here as in FixedUpdate: it is true when the
  // beast heads for +x. Right of centre `_left` keeps its initial true; at x = 0 or less it is
  // cleared, so from either side the beast faces the middle.
  if (x > 0.0f) {
    if (animator) animator->SetBool("Left", false);
    _yaw = LeftYaw;
  } else {
    if (animator) animator->SetBool("Left", true);
    _yaw = RightYaw;
    _left = false;
  }
  t.SetRotation(engine::AngleAxis(_yaw, {0.0f, 1.0f, 0.0f}));
  // The body gets the same pose as the transform, so that the two agree before the first physics
  // step.
  if (engine::Rigidbody* rb = _rb.Get()) {
    rb->SetPosition(t.Position());
    rb->SetRotation(t.Rotation());
  }
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetMonstersSummoned(StatisticsController::MonstersSummoned() + 1);
  engine::RunStats::Add("monsters_summoned", 1.0);
  engine::RunStats::Add("goju_summoned", 1.0);
  Controllable::OnSpawn();
}

bool Goju::Busy() const {
  const engine::Animator* animator = _animator.Get();
  if (!animator) return false;
  const std::string state = animator->GetCurrentStateName();
  // A state whose name begins with "Attack" counts, but "Slam" must match exactly. The playing
  // state decides, not the flags, so walking stays blocked after an event has cleared its flag,
  // until the animator leaves the state.
  return state.rfind("Attack", 0) == 0 || state == "Slam";
}

void Goju::FixedUpdate() {
  engine::Animator* animator = _animator.Get();
  engine::Rigidbody* rb = _rb.Get();
  if (!animator || !rb) return;
  const float dt = engine::Time::FixedDeltaTime();
  const float wanted = Joystick::movePos.x;
  animator->SetFloat("Speed", std::fabs(wanted));
  const engine::Vec3 velocity = rb->Velocity();
  // A fidget blocks walking too: the stick is ignored until ResetFidget puts "Fidget" back to 0,
  // through the EndFidget event or either attack button.
  const bool free = !Busy() && animator->GetInteger("Fidget") == 0;
  // Distance covered in this step, speed times dt: at 0.02 s the speed is 110 x 0.02 = 2.2 and the
  // distance 0.044.
  if (free && wanted != 0.0f) engine::RunStats::Add("goju_walked", WalkFactor * dt * dt);
  // Only the sign of the stick sets the velocity; its size goes to the animator's "Speed" alone.
  // Zero z velocity holds the walking depth, and y is kept so that falling goes on.
  if (free && wanted > 0.0f) {
    rb->SetVelocity({WalkFactor * dt, velocity.y, 0.0f});
    _left = false;
    animator->SetBool("Left", true);
    ResetFidget();
  } else if (free && wanted < 0.0f) {
    rb->SetVelocity({-WalkFactor * dt, velocity.y, 0.0f});
    _left = true;
    animator->SetBool("Left", false);
    ResetFidget();
  } else {
    // Also reached with the stick pushed, while an attack or fidget plays. Each step takes off 10
    // x dt of the sideways speed, 20% at 0.02 s; the clamp keeps a long step from reversing it.
    rb->SetVelocity({velocity.x - velocity.x * std::clamp(10.0f * dt, 0.0f, 1.0f), velocity.y, 0.0f});
    fidgetWait -= dt;
    if (animator->GetInteger("Fidget") == 0 && fidgetWait < 0.0f) animator->SetInteger("Fidget", engine::Random::Range(1, 3));
  }

  // Turning: the heading eases round through the front towards its side's three-quarter view.
  const float target = _left ? LeftYaw : RightYaw;
  // At 0.02 s this covers 4% of what is left: turning from 240 to 115, -125 x 0.04 = -5 gives 235.
  // The plain difference is enough because both headings lie in one turn, so the way between them
  // passes 180 and never crosses 0.
  _yaw = Positive(_yaw + (target - Positive(_yaw)) * std::clamp(2.0f * dt, 0.0f, 1.0f));
  const engine::Quat rotation = engine::AngleAxis(_yaw, {0.0f, 1.0f, 0.0f});
  transform().SetRotation(rotation);
  rb->SetRotation(rotation);
}

// Starts a new wait and clears a running fidget, which also lets the beast walk again.
void Goju::ResetFidget() {
  fidgetWait = static_cast<float>(engine::Random::Range(5, 15));
  if (engine::Animator* animator = _animator.Get()) animator->SetInteger("Fidget", 0);
}

void Goju::ShootA() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("Attack", true);
  ResetFidget();
}

// GroundSlam clears the flag at the moment of impact, not at the end of the clip.
void Goju::ShootBStart() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("Slam", true);
  ResetFidget();
}

void Goju::EndAttack() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("Attack", false);
}

void Goju::Damage() {
  // Facing left the right fist strikes, facing right the left one. Without that fist there is
  // neither blast nor count.
  const engine::Transform* fist = (_left ? swipePosRight : swipePosLeft).Get();
  if (!fist) return;
  engine::RunStats::Add("goju_swipes", 1.0);
  Blast(fist->Position(), 1.0f);
}

void Goju::GroundSlam() {
  ShakeManager::_shakeIntensity += 0.5f;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool("Slam", false);
  engine::RunStats::Add("goju_pounds", 1.0);
  // Each fist blasts on its own, so a body within reach of both is pushed twice.
  if (const engine::Transform* fist = swipePosLeft.Get()) Blast(fist->Position(), 2.0f);
  if (const engine::Transform* fist = swipePosRight.Get()) Blast(fist->Position(), 2.0f);
  Play(groundPound);
  for (const engine::Ref<engine::ParticleSystem>& dust : _poundDust)
    if (engine::ParticleSystem* ps = dust.Get()) ps->Play();
}

void Goju::Blast(const engine::Vec3& blastPosition, float m) {
  // A fresh list: a blast it sets off (a car, a balloon) may query the shared buffer meanwhile.
  const std::vector<engine::Collider*> found =
      engine::Physics::OverlapCapsule({blastPosition.x, blastPosition.y, -10.0f}, {blastPosition.x, blastPosition.y, 10.0f},
                                      BlastRadiusPerMultiplier * m, hitLayerMask);
  if (TerrainModify* ground = TerrainModify::Instance.Get())
    ground->DamageWater({blastPosition.x, blastPosition.y, 0.0f}, 10.0f, 3.0f * m);
  const engine::Vec3 centre{blastPosition.x, blastPosition.y, 0.0f};
  const float force = BlastForcePerMultiplier * m;
  // Held as Refs because harming one object can destroy another further down the list; each is
  // checked again when its turn comes.
  std::vector<engine::Ref<engine::Collider>> colliders(found.begin(), found.end());
  for (const engine::Ref<engine::Collider>& ref : colliders) {
    engine::Collider* collider = ref.Get();
    if (!collider || collider->gameObject().IsDestroying()) continue;
    engine::GameObject& object = collider->gameObject();
    const int layer = object.Layer();
    if (layer == Layers::Balloon) {
      if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(10.0f);
      continue;
    }
    if (layer == Layers::BuildingBlock || layer == Layers::BlockPart) {
      engine::GameObject* owner = &object;
      // A part's BuildingBlock sits on its parent, so a part without a parent is skipped.
      if (layer == Layers::BlockPart) owner = object.transform().Parent() ? &object.transform().Parent()->gameObject() : nullptr;
      BuildingBlock* block = owner ? owner->GetComponent<BuildingBlock>() : nullptr;
      if (!block) continue;
      block->Shatter(0);
      engine::RunStats::Add("goju_blocks", 1.0);
      // Shatter runs first; the push then goes to the block's child bodies, not to the block
      // itself.
      for (const engine::Ref<engine::Rigidbody>& piece : block->_childRigidbodies)
        if (engine::Rigidbody* body = piece.Get()) body->AddExplosionForce(force, centre, PushRadius);
      continue;
    }
    engine::Rigidbody* body = WeaponBase::FindBody(*collider);
    // The beast's own body can be among the finds and must not be thrown by its own blast.
    if (body && body == _rb.Get()) continue;
    if (body && layer == Layers::Car)
      if (Car* car = object.GetComponent<Car>())
        car->Impact(glm::distance(transform().Position(), car->transform().Position()) - 3.0f);
    // Only a site without a body is destroyed here; one with a body is pushed below like other
    // bodies.
    if (!body && layer == Layers::SAMSite)
      if (SAMSite* site = object.GetComponent<SAMSite>()) site->DestroyObject();
    // For cars the centre is 1 lower, which makes the push lift them more.
    if (body)
      body->AddExplosionForce(force, layer == Layers::Car ? centre - engine::Vec3{0.0f, 1.0f, 0.0f} : centre, PushRadius);
  }
}

void Goju::Jump() {
  // FixedUpdate later wears the sideways part away, or overwrites it when walking, but leaves the
  // upward part alone.
  if (engine::Rigidbody* rb = _rb.Get()) rb->AddForce({-30.0f, 6.0f, 0.0f}, engine::ForceMode::VelocityChange);
}

void Goju::Footstep() {
  ShakeManager::_shakeIntensity += 0.2f;
  Play(footstep);
  if (TerrainModify* ground = TerrainModify::Instance.Get()) ground->DamageWaterXOnly(transform().Position(), 100.0f, 6.0f);
}

void Goju::Roar() { Play(roar); }
void Goju::Thud() { Play(thud); }

void Goju::Deactivate() {
  // The menu lets go of the beast before it is destroyed, so that it does not keep steering a
  // removed object.
  if (WeaponMenu* menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>()) {
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  engine::RunStats::Add("goju_removed", 1.0);
  gameObject().scene()->Destroy(gameObject());
}

// The names must match the events in the clips. "EndFidget" is the one that differs from its
// method, and an unknown name returns false.
bool Goju::OnMessage(std::string_view name) {
  if (name == "EndAttack") EndAttack();
  else if (name == "Damage") Damage();
  else if (name == "Jump") Jump();
  else if (name == "Footstep") Footstep();
  else if (name == "Roar") Roar();
  else if (name == "Thud") Thud();
  else if (name == "GroundSlam") GroundSlam();
  else if (name == "EndFidget") ResetFidget();
  else return false;
  return true;
}
