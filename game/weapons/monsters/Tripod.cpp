/*
 * Walks a tripod by moving its body with the stick and letting its feet catch up one at a time,
 * and flies the bolts it shoots. Spawning plants the feet and records where each rests relative to
 * the body. Each physics step then shifts the body, moves the one foot whose turn it is, and eases
 * the body's height towards the mean height of the feet. A landed foot hands the turn to the next.
 * ShootA creates a bolt at the muzzle; the bolt ends either in a single blast or, unspent, at the
 * end of its lifetime.
 */
#include "game/weapons/monsters/Tripod.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/core/WeaponMenu.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"
#include "game/ui/Joystick.h"

namespace {

// Starting 40 up with a length of 100, a probe reaches 60 below the height it was asked about.
constexpr float ProbeHeight = 40.0f;
constexpr float ProbeLength = 100.0f;
/// A foot steps when its probe point lies farther than this; the probe reaches this far ahead.
constexpr float StepDistance = 2.0f;
constexpr float Reach = 2.0f;
// Distance from its mark at which a foot counts as down and passes the turn on.
constexpr float Landed = 0.1f;

}  // namespace

void Tripod::Fields(engine::FieldVisitor& v) {
  Controllable::Fields(v);
  v("body", body);
  v("headToRot", headToRot);
  v("leg", leg);
  v("shootPoint", shootPoint);
  v("projectile", projectile);
  v("shootEffect", shootEffect);
  v("walkLayer", walkLayer);
  v("despawnEffect", despawnEffect);
  v("_despawnEffectLife", _despawnEffectLife);
  v("_stepLift", _stepLift);
  v("lowerStance", lowerStance);
  v("faceRight", faceRight);
  v("legToMove", legToMove);
  v("yPos", yPos);
  v("audioSource", audioSource);
  v("bodyTargetPos", bodyTargetPos);
  v("movePos", movePos);
  v("prevPos", prevPos);
}

void Tripod::Play(const std::shared_ptr<engine::AudioClip>& clip) const {
  if (AudioController* audio = AudioController::Controller.Get(); audio && clip) audio->PlaySound(clip);
}

// Finds the ground straight below `from`. With nothing on walkLayer within reach it returns `from`
// itself, so callers get a point either way.
engine::Vec3 Tripod::Probe(const engine::Vec3& from) const {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, hit, ProbeLength, walkLayer, engine::QueryTriggerInteraction::Ignore))
    return hit.point;
  return from;
}

void Tripod::OnSpawn() {
  engine::Transform& t = transform();
  const engine::Vec3 at = t.Position();
  // Set before the body and feet are read, since their world positions shift with this transform
  // if they hang under it.
  t.SetPosition({at.x, at.y, WalkZ});
  engine::Transform* b = body.Get();
  const engine::Vec3 bodyAt = b ? b->Position() : t.Position();
  for (int i = 0; i < Feet && i < static_cast<int>(leg.size()); ++i) {
    engine::Transform* foot = leg[static_cast<size_t>(i)].Get();
    if (!foot) continue;
    const engine::Vec3 f = foot->Position();
    // The ray is vertical, so x and z stay the foot's distance from the body: foot at 12, body at
    // 10, offset 2. FixedUpdate adds the body's position back; the y part only goes into the
    // height its probes start from.
    offset[static_cast<size_t>(i)] = Probe({f.x - bodyAt.x, f.y + ProbeHeight, f.z - bodyAt.z});
    const engine::Vec3 ground = Probe(f + engine::Vec3{0.0f, ProbeHeight, 0.0f});
    foot->SetPosition(ground);
    legPos[static_cast<size_t>(i)] = ground;
  }
  prevPos = bodyTargetPos = bodyAt;
  // Needs the feet planted already. The body height starts 4 below the first foot, and FixedUpdate
  // eases it to the stance height.
  yPos = (!leg.empty() && leg[0] ? leg[0]->Position().y : bodyAt.y) - 4.0f;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetMonstersSummoned(StatisticsController::MonstersSummoned() + 1);
  engine::RunStats::Add("monsters_summoned", 1.0);
  engine::RunStats::Add("tripod_summoned", 1.0);
  Controllable::OnSpawn();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void Tripod::FixedUpdate() {
  engine::Transform* b = body.Get();
  if (!b) return;
  const float dt = engine::Time::FixedDeltaTime();

  engine::Vec3 bodyAt = b->Position();
  // Applied per physics step without dt: a stick x of 3 moves the body 0.03 each step.
  bodyAt.x += Joystick::movePos.x / 100.0f;
  b->SetPosition(bodyAt);
  // Not a position but the seconds since the last landing, used below as the share of the way the
  // stepping foot covers.
  movePos += dt;

  if (engine::Transform* head = headToRot.Get()) {
    const engine::Quat facing = engine::AngleAxis(faceRight ? 90.0f : 270.0f, {0.0f, 1.0f, 0.0f});
    head->SetRotation(glm::slerp(head->Rotation(), facing, std::clamp(5.0f * dt, 0.0f, 1.0f)));
  }

  float heights = 0.0f;
  // The easing at the end changes only y, so this is the stick's share of this step. A stick x of
  // 3 gives 0.03 and counts as walking; 0.5 gives 0.005 and counts as standing, though the body
  // still creeps.
  const float moved = bodyAt.x - prevPos.x;
  const int feet = std::min(Feet, static_cast<int>(leg.size()));
  for (int i = 0; i < feet; ++i) {
    engine::Transform* foot = leg[static_cast<size_t>(i)].Get();
    if (!foot) continue;
    heights += foot->Position().y;
    // Every foot adds to the mean height, but only the one whose turn it is moves.
    if (i != legToMove) continue;
    const engine::Vec3& rest = offset[static_cast<size_t>(i)];
    engine::Vec3& target = legPos[static_cast<size_t>(i)];
    engine::Vec3 hit;
    if (std::fabs(moved) > 0.01f) {
      // Reaching ahead of the rest point, the way the body goes.
      const float ahead = moved < 0.0f ? -Reach : Reach;
      hit = Probe({rest.x + bodyAt.x + ahead, rest.y + bodyAt.y + ProbeHeight, rest.z + bodyAt.z});
      // Set only while walking, so a standing tripod keeps its last facing.
      faceRight = moved >= 0.0f;
    } else {
      hit = Probe({rest.x + bodyAt.x, rest.y + bodyAt.y + ProbeHeight, rest.z + bodyAt.z});
      // Standing, the foot is always sent back under its rest point, however near it already is.
      target = hit;
    }
    // Walking right with the body at 10 and an offset of 2, the probe lands at x = 14: a foot at
    // 11 is 3 away and gets a new mark. Once within 2 of the probe point, it finishes the way to
    // the last mark set.
    if (glm::distance(foot->Position(), hit) > StepDistance) target = hit;
    const engine::Vec3 from = foot->Position();
    // The share grows with time, 2%, 4%, 6% of the remaining way at 0.02 s steps, so the foot
    // starts gently and is on its mark after a second at the latest.
    foot->SetPosition(from + (target - from) * std::clamp(movePos, 0.0f, 1.0f));
    // Path covered since the last landing; more than 1 makes it a real step with sound and shake.
    _stepTravel += glm::distance(from, foot->Position());
    const float left = glm::distance(foot->Position(), target);
    // The ankle lifts while the foot is on its way and sets down as it arrives.
    if (engine::Transform* ankle = foot->ChildCount() > 0 ? &foot->GetChild(0) : nullptr)
      ankle->SetLocalPosition({0.0f, std::min(0.5f * left, _stepLift), 0.0f});
    if (left < Landed) {
      // A foot that came down from a real step (not one already standing on its mark).
      if (_stepTravel > StepDistance * 0.5f) {
        ++_steps;
        engine::RunStats::Add("tripod_steps", 1.0);
        ShakeManager::_shakeIntensity += 0.06f;
        Play(stepSound);
      }
      _stepTravel = 0.0f;
      movePos = 0.0f;
      // The next foot in the loop can get its turn within this same step. With movePos at 0 it
      // does not move yet, but if it already stands on its mark it passes the turn on at once.
      legToMove = (legToMove + 1) % feet;
    }
  }

  if (feet > 0) {
    // The height is smoothed twice: at 0.02 s `yPos` closes 8% of its gap to the stance height,
    // then the body closes 10% of its gap to `yPos`.
    yPos += (heights / static_cast<float>(feet) + (lowerStance ? CrouchHeight : StandHeight) - yPos) *
            std::clamp(4.0f * dt, 0.0f, 1.0f);
  }
  bodyTargetPos = {bodyAt.x, yPos, bodyAt.z};
  b->SetPosition(bodyAt + (bodyTargetPos - bodyAt) * std::clamp(5.0f * dt, 0.0f, 1.0f));
  // Taken after all moves, so that the next step measures only its own stick movement.
  prevPos = b->Position();
}

void Tripod::ShootA() {
  if (engine::ParticleSystem* flash = shootEffect.Get()) flash->Play();
  const engine::GameObject* source = projectile.Get();
  const engine::Transform* muzzle = shootPoint.Get();
  // The bolt takes the muzzle's rotation, from which TripodProjectile::Start derives its flight.
  // Flash and sound do not depend on a bolt being made.
  if (source && muzzle) {
    gameObject().scene()->Instantiate(*source, muzzle->Position(), muzzle->Rotation());
    engine::RunStats::Add("tripod_bolts", 1.0);
  }
  if (engine::AudioSource* source = audioSource.Get(); source && shootSound) source->PlayOneShot(shootSound);
}

void Tripod::Deactivate() {
  // The menu drops its controllable before the tripod is destroyed.
  if (WeaponMenu* menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>()) {
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  Play(despawnSound);
  engine::Scene& scene = *gameObject().scene();
  if (const engine::GameObject* effect = despawnEffect.Get()) {
    // FixedUpdate moves the body, not this transform, so the effect belongs where the body has
    // walked to.
    const engine::Vec3 at = body ? body->Position() : transform().Position();
    engine::GameObject& copy = scene.Instantiate(*effect, at, engine::QuatIdentity);
    // The copy is a separate object with its own delayed removal, so it outlasts the tripod.
    scene.Destroy(copy, _despawnEffectLife);
  }
  engine::RunStats::Add("tripod_removed", 1.0);
  scene.Destroy(gameObject());
}

// ---------------------------------------------------------------------------------------

void TripodProjectile::Fields(engine::FieldVisitor& v) {
  WeaponBase::Fields(v);
  v("alive", alive);
  v("_lifeTime", _lifeTime);
  v("_age", _age);
}

void TripodProjectile::Start() {
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  // Normalising makes the speed exactly `Speed`. Without a rigidbody the bolt gets no velocity
  // here and waits out its lifetime.
  if (engine::Rigidbody* rb = gameObject().GetComponent<engine::Rigidbody>())
    rb->SetVelocity(glm::normalize(transform().Forward()) * Speed);
}

void TripodProjectile::Update() {
  _age += engine::Time::DeltaTime();
  // A bolt that hits nothing goes without a blast; clearing `alive` makes a later contact do
  // nothing.
  if (alive && _age > _lifeTime) {
    alive = false;
    gameObject().scene()->Destroy(gameObject());
  }
}

void TripodProjectile::OnCollisionEnter(const engine::Collision&) { Detonate(); }

void TripodProjectile::OnTriggerEnter(engine::Collider&) {
  // Checked before the water is touched, so a spent bolt entering a second trigger does not
  // disturb it again.
  if (!alive) return;
  if (TerrainModify* ground = TerrainModify::Instance.Get()) ground->DamageWater(transform().Position(), 50.0f, 3.0f);
  Detonate();
}

void TripodProjectile::Detonate() {
  if (!alive) return;
  // Cleared before Blast, so that a contact reported during the blast, or a second one in the same
  // step, cannot set it off twice.
  alive = false;
  const engine::Vec3 at = transform().Position();
  Blast(at);
  engine::RunStats::Add("tripod_bolt_blasts", 1.0);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  gameObject().scene()->Destroy(gameObject());
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*effect, at, engine::QuatIdentity);
}
