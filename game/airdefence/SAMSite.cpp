/*
 * Watches a box for aircraft, aims at the one chosen and launches missiles at it. FixedUpdate
 * picks or drops `target` by comparing the colliders inside with those of the previous step;
 * Update sweeps while there is no target, otherwise it aims and counts down to Fire. `target` and
 * `_targetCollider` are set and cleared together here, and `alive` stops both updates once
 * DestroyObject has run.
 */
#include "game/airdefence/SAMSite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/airdefence/SAMMissile.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"

namespace {
// Size of the query buffer, and so the most colliders one detection step can take in.
constexpr int MaxAircraftInside = 16;
constexpr float TrackRate = 5.0f;

/// The object a collider flies with: its body's, or its own.
engine::GameObject& Owner(engine::Collider& collider) {
  // Going to the body's object makes the target the whole aircraft, and SAMMissile::LeadPoint
  // looks for the Rigidbody on that object.
  if (engine::Rigidbody* body = collider.AttachedRigidbody()) return body->gameObject();
  return collider.gameObject();
}
}  // namespace

void SAMSite::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("rot", rot);
  v("turret", turret);
  v("samMissile", samMissile);
  v("spawnPos", spawnPos);
  v("_blastPsTemplate", _blastPsTemplate);
  v("detectionCentre", detectionCentre);
  v("detectionHalfExtents", detectionHalfExtents);
  v("wait", wait);
  v("shootWait", shootWait);
  v("leftRot", leftRot);
  v("alive", alive);
  v("target", target);
}

void SAMSite::Start() {
  wait = engine::Random::Range(3.0f, 6.0f);
  // The upper half of the range flips the first direction, so sites differ in both timing and
  // side: 3.8 keeps it, 5.2 turns it round.
  if (wait >= 4.5f) leftRot = !leftRot;
  if (Game* game = Game::Instance.Get()) game->SetSAMList();
}

void SAMSite::FixedUpdate() {
  if (!alive) return;
  const engine::Vec3 centre = transform().Position() + detectionCentre;
  // Grown to full size before the query and cut to the hits after it; otherwise the buffer would
  // be only as large as the previous step's result.
  _found.resize(MaxAircraftInside);
  const int count = engine::Physics::OverlapBoxNonAlloc(centre, detectionHalfExtents, _found, engine::QuatIdentity,
                                                        Layers::Mask(Layers::Aircraft));
  _found.resize(static_cast<size_t>(count));
  // The target leaves with its own collider.
  if (engine::Collider* own = _targetCollider.Get();
      own && std::find(_found.begin(), _found.end(), own) == _found.end()) {
    // Another aircraft that was already inside does not take over, because the loop below
    // considers newcomers only.
    target = nullptr;
    _targetCollider = nullptr;
  }
  // The latest aircraft to come in becomes the target.
  for (engine::Collider* c : _found) {
    // With A inside before and A and B found now, B becomes the target even while A is engaged. If
    // several enter in one step, the last in the list wins.
    const bool wasInside = std::any_of(_inside.begin(), _inside.end(),
                                       [c](const engine::Ref<engine::Collider>& r) { return r.Get() == c; });
    if (wasInside || !c->gameObject().ActiveInHierarchy()) continue;
    target = &Owner(*c);
    _targetCollider = c;
  }
  // Has to follow the loop; done earlier, every collider would seem to have been inside already.
  _inside.assign(_found.begin(), _found.end());
}

void SAMSite::Update() {
  if (!alive) return;
  const float dt = engine::Time::DeltaTime();
  engine::GameObject* aim = target.Get();
  // A target switched off between physics steps is dropped at once, and this frame goes on with
  // the sweep.
  if (aim && !aim->ActiveInHierarchy()) {
    target = nullptr;
    _targetCollider = nullptr;
    aim = nullptr;
  }
  engine::GameObject* base = rot.Get();
  if (!aim) {
    // The last second of each period is a pause. With wait = 4 the base turns for 3 s, about 120
    // degrees, stands for 1 s and then reverses.
    if (wait > 1.0f && base) {
      const float turn = SweepSpeed * dt * (leftRot ? 1.0f : -1.0f);
      base->transform().SetLocalRotation(base->transform().LocalRotation() * engine::AngleAxis(turn, {0.0f, 1.0f, 0.0f}));
    }
    wait -= dt;
    if (wait <= 0.0f) {
      wait = static_cast<float>(engine::Random::Range(3, 6));
      leftRot = !leftRot;
    }
    return;
  }

  const engine::Vec3 targetPosition = aim->transform().Position();
  if (base) {
    const engine::Vec3 d = targetPosition - base->transform().Position();
    // A target straight above or below has no bearing, so the base keeps its yaw.
    if (d.x * d.x + d.z * d.z > 1e-6f) {
      // Measured from +z towards +x: a target along +x gives 90 degrees.
      const float yaw = std::atan2(d.x, d.z) * engine::Rad2Deg;
      const engine::Quat want = engine::AngleAxis(yaw, {0.0f, 1.0f, 0.0f});
      // Covers a share of the remaining angle, so the motion eases in: a frame of 0.02 s closes a
      // tenth of it.
      base->transform().SetRotation(engine::Slerp(base->transform().Rotation(), want, TrackRate * dt));
    }
  }
  if (engine::GameObject* launcher = turret.Get()) {
    const engine::Vec3 d = targetPosition - launcher->transform().Position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Negated because a positive turn about x tips +z downwards: a target 10 up and 10 away gives
    // -45 degrees.
    const float pitch = -std::atan2(d.y, std::max(flat, 1e-4f)) * engine::Rad2Deg;
    const engine::Quat want = engine::AngleAxis(pitch, {1.0f, 0.0f, 0.0f});
    // Set as a local rotation, since the launcher already takes its yaw from the base it hangs on.
    launcher->transform().SetLocalRotation(engine::Slerp(launcher->transform().LocalRotation(), want, TrackRate * dt));
  }
  // Runs only while engaging and keeps its value between targets: lost with 0.5 s left, the next
  // aircraft is fired at after 0.5 s of tracking.
  shootWait -= dt;
  if (shootWait <= 0.0f) {
    Fire();
    shootWait = ShootInterval;
  }
}

void SAMSite::Fire() {
  const SAMMissile* missileTemplate = samMissile.Get();
  if (!missileTemplate) return;
  // Without a spawn point, missiles leave from the site's own position and rotation.
  const engine::Transform& from = spawnPos.Get() ? spawnPos.Get()->transform() : transform();
  engine::GameObject& copy = engine::Instantiate(missileTemplate->gameObject(), from.Position(), from.Rotation());
  if (AudioController* audio = AudioController::Controller.Get(); audio && fireSound) audio->PlaySound(fireSound);
  SAMMissile* missile = copy.GetComponent<SAMMissile>();
  if (!missile) return;
  // The missile leaves through the site's own colliders without touching them.
  for (engine::Collider* mine : copy.GetComponentsInChildren<engine::Collider>(true))
    for (engine::Collider* site : gameObject().GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(*mine, *site);
  // Comes after the collision pairs are switched off, because this call lets the missile start
  // flying.
  missile->OnSpawn(target.Get());
  engine::RunStats::Add("sam_missiles_fired", 1.0);
}

void SAMSite::OnCollisionEnter(const engine::Collision& collision) {
  // Only relative speed counts here; the mass of what hits the site plays no part.
  if (glm::length(collision.relativeVelocity) > HardKnock) DestroyObject();
}

void SAMSite::DestroyObject() {
  if (!alive) return;
  alive = false;
  if (Game* game = Game::Instance.Get()) {
    // Counted before CheckSAMStatus, so that the check sees this site included.
    ++game->SAMSitesDestroyed;
    game->CheckSAMStatus();
  }
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*effect, transform().Position(), engine::QuatIdentity);
  engine::RunStats::Add("sam_sites_destroyed", 1.0);
  gameObject().scene()->Destroy(gameObject());
}
