/*
 * Carries a balloon from the tap that places it to its burst and return to the pool. Initialise
 * resets the copy, FireWeapon2D_ ties it with a spring joint or lets it float loose, and Update
 * then lifts it, inflates it and redraws its string. Height, knocks and outside damage all end in
 * Pop, which the alive flag limits to one run per firing. The joint does the pulling and the line
 * renderer only shows it, so the two are cleared separately.
 */
#include "game/weapons/balloons/Balloon.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/aircraft/ControllableMissile.h"

namespace {
constexpr float StickDistance = 200.0f;
constexpr float GroundProbe = 50.0f;
constexpr float KickStrength = 20.0f;
}  // namespace

void Balloon::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("ground", ground);
  v("lineRenderer", lineRenderer);
  v("hp", hp);
  v("rb", rb);
  v("scale", scale);
  v("targetPos", targetPos);
  v("target", target);
  v("alive", alive);
  v("gravity", gravity);
}

engine::SpringJoint* Balloon::String() const {
  engine::SpringJoint* joint = gameObject().GetComponent<engine::SpringJoint>();
  // A joint already being destroyed can still be found on the object, so it is reported as none
  // and Untie does not destroy it twice.
  return joint && !joint->IsDestroying() ? joint : nullptr;
}

void Balloon::Initialise() {
  const float turn = static_cast<float>(engine::Random::Range(-180, 180));
  // Multiplied from the left, so the turn is about the world's upright axis and any tilt the
  // balloon has is kept.
  transform().SetRotation(engine::AngleAxis(turn, {0.0f, 1.0f, 0.0f}) * transform().Rotation());
  target = nullptr;
  ClearString();
  scale = 0.0f;
  transform().SetLocalScale(engine::Vec3{0.0f});
  hp = 10.0f;
  // The pop effect is sized by the radius like every other weapon's, from the template.
  BlastRadius = _blastRadius;
  // Counted, not drawn: the colour leaves the game's random sequence alone.
  if (!colours.empty())
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
      renderer->SetSharedMaterial(colours[_nextColour++ % colours.size()]);
}

void Balloon::ClearString() {
  // The count is tested first because Update calls this every frame for a balloon with nothing to
  // draw to.
  if (engine::LineRenderer* line = lineRenderer.Get(); line && line->PositionCount() > 0) line->SetPositionCount(0);
}

void Balloon::Untie() {
  // Removes the joint only; the target and the drawn line are left to the caller.
  if (engine::SpringJoint* joint = String()) gameObject().scene()->Destroy(*joint);
}

void Balloon::FireWeapon(InputProcess& inputProcess) {
  // FireWeapon2D_ sets this as soon as it is reached. A copy refused by its ground check has
  // already been recycled there, and the flag keeps it from being recycled a second time below.
  _fired = false;
  FireWeaponBase::FireWeapon(inputProcess);
  if (!_fired) Recyclable::Recycle();
}

void Balloon::FireWeapon2D_(InputProcess& inputProcess) {
  _fired = true;
  engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  rb = body;
  if (body) {
    body->SetVelocity(engine::Vec3{0.0f});
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  // Gravity of -9.81 is stored as 9.81, which Update applies as an upward pull.
  gravity = -engine::Physics::Gravity().y;
  // A joint left from an earlier use has to go before a new one is added, or String could return
  // the old one.
  Untie();

  engine::Vec3 from = transform().Position();
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    from = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  }
  engine::RaycastHit hit;
  const bool found = engine::Physics::Raycast(from, {0.0f, 0.0f, 1.0f}, hit, StickDistance, _blastHitLayerMask,
                                              engine::QueryTriggerInteraction::Ignore);
  engine::LineRenderer* line = lineRenderer.Get();
  if (found && hit.collider) {
    // One unit in front of the surface, towards the camera.
    transform().SetPosition(hit.point - engine::Vec3{0.0f, 0.0f, 1.0f});
    // The check reads the transform, so the balloon is moved first. A refusal here comes before
    // any joint, sound or statistic.
    if (CheckGroundCollision()) {
      Recyclable::Recycle();
      return;
    }
    engine::GameObject& tied = hit.collider->gameObject();
    auto& joint = gameObject().AddComponent<engine::SpringJoint>();
    joint.SetConnectedBody(hit.collider->AttachedRigidbody());
    joint.SetBreakForce(StringBreakForce);
    joint.SetBreakTorque(StringBreakForce);
    joint.SetAnchor(engine::Vec3{0.0f});
    joint.SetTolerance(1.0f);
    joint.SetEnableCollision(true);
    target = &tied;
    _tiedHeight = tied.transform().Position().y;
    if (tied.Layer() == Layers::Car) engine::RunStats::Add("balloons_on_cars", 1.0);
    // Stored in local coordinates so that the string's end follows the object as it moves and
    // turns; Update converts it back to world space.
    targetPos = tied.transform().InverseTransformPoint(hit.point);
    if (line) line->SetPositions({transform().Position(), hit.point});
  } else {
    engine::Vec3 p = from;
    // A loose balloon floats at depth 0, whatever depth the ray started from.
    p.z = 0.0f;
    transform().SetPosition(p);
    if (line) line->SetPositionCount(0);
    if (CheckGroundCollision()) {
      Recyclable::Recycle();
      return;
    }
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && inflate) audio->PlaySound(inflate);
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  if (body) {
    body->AddForce(engine::Random::InsideUnitSphere() * KickStrength, engine::ForceMode::Force);
    // The weight sits in the envelope, a unit above the knot, so the balloon floats upright.
    body->SetCenterOfMass({0.0f, 1.0f, 0.0f});
  }
  hp = 10.0f;
  // Pop leaves this false, and a reused copy would neither rise nor pop without it.
  alive = true;
  engine::RunStats::Add("balloons_tied", target ? 1.0 : 0.0);
}

bool Balloon::CheckGroundCollision() const {
  // The ray starts 50 above the balloon and ends at it, so a hit means that ground lies overhead.
  // With the surface at 0, a balloon at -1 is found buried, while for one at 1 the ray stops short
  // of the surface.
  const engine::Vec3 from = transform().Position() + engine::Vec3{0.0f, GroundProbe, 0.0f};
  return engine::Physics::Raycast(from, {0.0f, -1.0f, 0.0f}, GroundProbe, ground, engine::QueryTriggerInteraction::Ignore);
}

void Balloon::Update() {
  if (!alive) return;
  const float dt = engine::Time::DeltaTime();
  if (transform().Position().y > PopHeight) {
    // A balloon with the 10 hit points given at firing pops in its first frame above the limit.
    hp -= 10.0f;
    if (hp <= 0.0f) {
      Pop();
      return;
    }
  }
  // At 60 frames a second dt * 60 is 1 and the force is about 9.81 * 1.5 = 14.7. At 30 frames it
  // doubles, so fewer pushes give the same average lift.
  if (engine::Rigidbody* body = rb.Get())
    body->AddForce({0.0f, gravity * Buoyancy * dt * 60.0f, 0.0f}, engine::ForceMode::Force);
  if (scale < 1.0f) {
    // Progress takes a quarter of a second to reach 1.
    scale = std::min(1.0f, scale + 4.0f * dt);
    const engine::Vec3 s = transform().LocalScale();
    // Closes a growing share of the gap to full size: at progress 0.5 a size of 0.2 becomes 0.6.
    // At progress 1 the gap closes completely, so the balloon ends at exactly 1.
    transform().SetLocalScale(s + (engine::Vec3{1.0f} - s) * scale);
  }
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  engine::GameObject* tied = target.Get();
  // When the tied object is gone or switched off only the line is hidden; the joint is not touched
  // here.
  if (tied && tied->ActiveInHierarchy()) {
    line->SetPositions({transform().Position(), tied->transform().TransformPoint(targetPos)});
    const double lift = tied->transform().Position().y - _tiedHeight;
    if (lift > engine::RunStats::Get("balloon_lift_max")) engine::RunStats::Set("balloon_lift_max", lift);
  } else {
    ClearString();
  }
}

void Balloon::OnJointBreak(float) {
  // The balloon stays alive and floats on, now with nothing to draw a string to.
  ClearString();
  target = nullptr;
}

void Balloon::OnCollisionEnter(const engine::Collision& collision) {
  if (!alive) return;
  // Hit by the steered missile: counts even when the balloon survives it.
  if (collision.gameObject && collision.gameObject->GetComponentInParent<ControllableMissile>())
    if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
      achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::POP_ARTIST);
  // A knock at 12 costs 7 hit points, and one at 15 pops a fresh balloon. The lower bound of 0
  // stops gentle touches from adding hit points.
  hp -= std::max(glm::length(collision.relativeVelocity) - HarmlessSpeed, 0.0f);
  if (hp <= 0.0f) Pop();
}

void Balloon::Damage(float damage) {
  hp -= damage;
  // No alive test is needed here, because Pop ignores a balloon that has already burst.
  if (hp <= 0.0f) Pop();
}

void Balloon::Pop() {
  if (!alive) return;
  // Cleared before the rest, so damage arriving during the burst cannot start another.
  alive = false;
  // Otherwise the joint would go into the pool with the balloon, still fastened to the old target.
  Untie();
  ClearString();
  target = nullptr;
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  const engine::Vec3 position = transform().Position();
  // The effect's own scale is multiplied by a hundredth of the radius, so a BlastRadius of 50
  // shows it at half size.
  if (GfxEffect* effect = BlastPsTemplate(); effect && PoolManager::Instance)
    if (GfxEffect* shown = PoolManager::Instance->NewObject(*effect, position, engine::QuatIdentity))
      shown->transform().SetLocalScale(shown->transform().LocalScale() * (BlastRadius / 100.0f));
  engine::RunStats::Add("balloons_popped", 1.0);
  Recycle();
}
