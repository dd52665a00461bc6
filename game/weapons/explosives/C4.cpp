/*
 * Sticks a charge to whatever lies under the pointer and later sets it off once. Firing places it,
 * hangs it under a building block if that is what was hit, joins it to the struck body and
 * registers it with C4Manager. Detonate is then called from the manager's timed sequence or by a
 * shattering block. It leaves the list, lets go of its hold, blasts and returns to the pool, with
 * `_alive` keeping a second call from doing anything.
 */
#include "game/weapons/explosives/C4.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/RunStats.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/GfxEffect.h"
#include "game/core/InputProcess.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/explosives/C4Manager.h"

void C4::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("_shakeAmount", _shakeAmount);
  v("_fj", _fj);
  v("_parent", _parent);
  v("_alive", _alive);
}

void C4::Awake() { _skyColour = engine::Color(2.0f, 1.0f, 0.0f, 1.0f); }

void C4::Initialise() { _alive = true; }

void C4::StrengthsFor(const WeaponSettings& settings, float templateForce, float templateRadius, float& force,
                      float& radius) {
  // The template values go in first, so both outputs are set even on the early return: with no
  // saved record, a template of 500 and 20 gives back 500 and 20.
  force = templateForce;
  radius = templateRadius;
  if (!settings.C4Settings) return;
  force = settings.C4Settings->ExplosionForce;
  radius = settings.C4Settings->BlastRadius;
}

void C4::FireWeapon(InputProcess& inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  StrengthsFor(Game::WeaponSettings, _explosionForce, _blastRadius, ExplosionForce, BlastRadius);
}

void C4::FireWeapon2D_(InputProcess& inputProcess) {
  _alive = true;
  engine::RaycastHit hit;
  bool found = false;
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    const engine::Vec3 from = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // The ray runs along +z from the pointer's world point and ignores triggers, so a charge
    // cannot stick to a trigger volume.
    found = engine::Physics::Raycast(from, {0.0f, 0.0f, 1.0f}, hit, StickDistance, _blastHitLayerMask,
                                     engine::QueryTriggerInteraction::Ignore);
  }
  if (!found || !hit.collider) {
    // Nothing to stick to: the charge is thrown away, not kept in the pool.
    gameObject().scene()->Destroy(gameObject());
    return;
  }
  // Registered only after a hit, so a charge that missed never enters the detonation list.
  C4Manager::AddC4(*this);
  transform().SetPosition(hit.point);
  engine::GameObject& struck = hit.collider->gameObject();
  engine::Rigidbody* other = hit.collider->AttachedRigidbody();
  // On a storey the charge hangs under the block, so the block's shattering sets it off.
  if (struck.Layer() == Layers::BuildingBlock) {
    transform().SetParent(&struck.transform(), true);
    _parent = &struck;
  } else {
    // Null marks a charge that was not hung under a block, and Unstick then leaves its parent
    // alone.
    _parent = nullptr;
  }
  if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vec3{0.0f});
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  // Unstick destroys the joint and clears `_fj`, so a reused charge gets a new joint here.
  engine::FixedJoint* joint = _fj.Get();
  if (!joint) {
    joint = &gameObject().AddComponent<engine::FixedJoint>();
    _fj = joint;
  }
  joint->SetConnectedBody(other);
}

void C4::Unstick() {
  if (engine::FixedJoint* joint = _fj.Get()) {
    gameObject().scene()->Destroy(*joint);
    _fj = nullptr;
  }
  // Back under the pool, so a storey destroyed later cannot take the pooled charge with it.
  if (_parent) {
    engine::Transform* home = PoolManager::Instance ? &PoolManager::Instance->transform() : nullptr;
    transform().SetParent(home, true);
    _parent = nullptr;
  }
}

void C4::Detonate() {
  if (!_alive) return;
  // Cleared before the blast: the blast may shatter the storey this charge sits on, and
  // the storey sets off its charges, this one included.
  _alive = false;
  // In the manager's own sequence the entry is already gone; the call still matters, because an
  // empty list hides the button and ends the sequence.
  C4Manager::RemoveC4(*this);
  const engine::Vec3 position = transform().Position();
  Unstick();
  if (ExplosionForce >= MinimumForce) Blast(position);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _explosion) audio->PlaySound(_explosion);
  ShakeManager::_shakeIntensity += _shakeAmount;
  if (GfxEffect* effect = BlastPsTemplate(); effect && PoolManager::Instance) {
    // A radius of 50 halves the scale the copy came with; 100 leaves it as it is.
    if (GfxEffect* shown = PoolManager::Instance->NewObject(*effect, position, engine::QuatIdentity))
      shown->transform().SetLocalScale(shown->transform().LocalScale() * (BlastRadius / 100.0f));
  }
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  engine::RunStats::Add("c4_detonated", 1.0);
  Recycle();
}
