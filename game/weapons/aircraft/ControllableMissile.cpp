/*
 * Flies a missile by easing its velocity towards its nose's direction and its nose towards the
 * stick on each physics step, until the A button, a hard hit or the ceiling sets it off. These
 * three meet in Explode, where `destroy` lets the sequence run once and also stops the steering.
 * Explode plays the effects, calls Blast and removes the object through Deactivate, which first
 * hands the steering window back. Blast sorts what it finds by layer: balloons take damage, blocks
 * shatter, and loose bodies near the missile vanish while those further off are pushed.
 */
#include "game/weapons/aircraft/ControllableMissile.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/ShakeManager.h"
#include "game/core/WeaponMenu.h"
#include "game/terrain/TerrainModify.h"
#include "game/terrain/TerrainWater.h"
#include "game/traffic/Car.h"
#include "game/ui/Joystick.h"
#include "game/weapons/balloons/Balloon.h"

void ControllableMissile::Fields(engine::FieldVisitor& v) {
  Controllable::Fields(v);
  v("BlastRadius", BlastRadius);
  v("ExplosionForce", ExplosionForce);
  v("_disintegrateRadius", _disintegrateRadius);
  v("_debrisPsTemplate", _debrisPsTemplate);
  v("_blastHitLayerMask", _blastHitLayerMask);
  v("_blastPsTemplate", _blastPsTemplate);
  v("boost", boost);
  v("rb", rb);
  v("audioSource", audioSource);
  v("destroy", destroy);
}

void ControllableMissile::OnSpawn() {
  Controllable::OnSpawn();
  rb = gameObject().GetComponent<engine::Rigidbody>();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  // Nose towards the city's centre.
  transform().SetRotation(engine::Euler(0.0f, transform().Position().x < 0.0f ? 90.0f : -90.0f, 0.0f));
  // The body gets the pose too, so that physics starts from the turned nose.
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetPosition(transform().Position());
    body->SetRotation(transform().Rotation());
  }
  engine::RunStats::Add("missiles_launched", 1.0);
}

void ControllableMissile::Update() {
  if (engine::AudioSource* source = audioSource.Get()) {
    const float dt = engine::Time::DeltaTime();
    // Covers 3 * dt of the gap each frame: at 0.02 s a boost moves the pitch from 0.4 to 0.436.
    // The clamp keeps a long frame from overshooting.
    source->pitch = source->pitch + ((boost ? 1.0f : 0.4f) - source->pitch) * std::clamp(3.0f * dt, 0.0f, 1.0f);
  }
}

void ControllableMissile::FixedUpdate() {
  if (destroy) return;
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  const float dt = engine::Time::FixedDeltaTime();
  const engine::Vec2 stick = Joystick::movePos;

  // Speed grows with the stick's push, four times over while boosting.
  const float s = std::fabs(stick.x) + std::fabs(stick.y) + 20.0f;
  const float c = boost ? 4.0f : 1.0f;
  // With the stick at rest and a step of 0.02 s this is 0.02 * 10 * 20 = 4, or 16 while boosting.
  // `c` also sets the blend below, so a boost closes 8% of the gap a step instead of 2%.
  const engine::Vec3 wanted = transform().Forward() * dt * 10.0f * s * c;
  engine::Vec3 velocity = glm::mix(body->Velocity(), wanted, std::clamp(c * dt, 0.0f, 1.0f));

  engine::Vec3 position = body->Position();
  if (position.y > SlowY) velocity.y -= 0.2f;
  if (position.y > CeilingY) {
    body->SetVelocity(velocity);
    Explode();
    return;
  }
  // Off one edge of the street, in at the other, a little faster.
  if (position.x > WrapX) {
    velocity.x += 5.0f;
    position.x = -position.x;
    body->SetPosition(position);
    transform().SetPosition(position);
  } else if (position.x < -WrapX) {
    velocity.x -= 5.0f;
    position.x = -position.x;
    body->SetPosition(position);
    transform().SetPosition(position);
  }
  body->SetVelocity(velocity);

  // The nose swings from straight ahead towards the stick's direction.
  const engine::Vec3 ahead = position + transform().Forward();
  const engine::Vec3 towards = position + engine::Vec3{stick.x, stick.y, 0.0f};
  // The position cancels out, leaving 0.96 of the forward direction plus 0.04 of the stick at a
  // step of 0.02 s. A centred stick therefore keeps the heading, and a harder push turns the nose
  // faster.
  const engine::Vec3 look = glm::mix(ahead, towards, std::clamp(2.0f * dt, 0.0f, 1.0f)) - position;
  // A look of almost no length has no direction to normalise, so the old rotation stays.
  if (glm::length(look) > 1e-4f) {
    const engine::Quat rotation = engine::LookRotation(glm::normalize(look), {0.0f, 1.0f, 0.0f});
    transform().SetRotation(rotation);
    body->SetRotation(rotation);
  }
  // Spin picked up from knocks dies away by 2% a step at 0.02 s.
  body->SetAngularVelocity(glm::mix(body->AngularVelocity(), engine::Vec3{0.0f}, std::clamp(dt, 0.0f, 1.0f)));
}

void ControllableMissile::ShootA() { Explode(); }
void ControllableMissile::ShootBStart() { boost = true; }
void ControllableMissile::ShootBStop() { boost = false; }

void ControllableMissile::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.relativeVelocity) > ImpactSpeed) Explode();
}

void ControllableMissile::Explode() {
  if (destroy) return;
  // Set before Blast, so a further contact or button press is turned away by the check above.
  destroy = true;
  const engine::Vec3 at = transform().Position();
  if (GfxEffect* effect = _blastPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*effect, at, engine::QuatIdentity);
  if (AudioController* audio = AudioController::Controller.Get(); audio && _blastSound) audio->PlaySound(_blastSound);
  ShakeManager::_shakeIntensity += 2.0f;
  Blast(at);
  engine::RunStats::Add("missiles_exploded", 1.0);
  // Comes last, because Blast still reads the missile's transform.
  Deactivate();
}

void ControllableMissile::Deactivate() {
  if (WeaponMenu* menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>()) {
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  gameObject().scene()->Destroy(gameObject());
}

void ControllableMissile::Blast(const engine::Vec3& blastPosition) {
  if (!std::isfinite(blastPosition.x) || !std::isfinite(blastPosition.y) || !std::isfinite(blastPosition.z)) return;
  // Only the first `count` entries of the shared buffer belong to this query.
  const int count = PhysicsUtility::OverlapSphere(blastPosition, BlastRadius, _blastHitLayerMask);
  // A shattered block can set off charges stuck to it, whose blasts reuse the shared buffer:
  // read this blast's results from a copy.
  _found.assign(PhysicsUtility::colliders.begin(), PhysicsUtility::colliders.begin() + count);
  // The water straight, not through the ground's modifier.
  if (TerrainModify* terrain = TerrainModify::Instance.Get())
    if (TerrainWater* water = terrain->terrainWater.Get()) water->WaterDamage(blastPosition, ExplosionForce * 10.0f, BlastRadius);

  const engine::Vec3 missilePosition = transform().Position();
  for (const engine::Ref<engine::Collider>& found : _found) {
    engine::Collider* collider = found.Get();
    // An object found by the query may be gone by the time its turn comes, for example through a
    // block shattered earlier in this loop.
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    const int layer = object.Layer();
    if (layer == Layers::Balloon) {
      if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(10.0f);
      continue;
    }
    if (layer == Layers::BuildingBlock || layer == Layers::BlockPart) {
      engine::GameObject* owner = &object;
      if (layer == Layers::BlockPart) {
        // For a part, the BuildingBlock is looked up on its parent; a part without a parent is
        // skipped.
        engine::Transform* parent = object.transform().Parent();
        owner = parent ? &parent->gameObject() : nullptr;
      }
      BuildingBlock* block = owner ? owner->GetComponent<BuildingBlock>() : nullptr;
      if (!block) continue;
      block->Shatter(0);
      for (const engine::Ref<engine::Rigidbody>& piece : block->_childRigidbodies) {
        engine::Rigidbody* body = piece.Get();
        // Pieces close to the missile are removed, the rest are pushed. A piece that has gone
        // gives false here and is then ignored by AddExplosionForce.
        if (!CheckDisintegrate(body, missilePosition)) AddExplosionForce(body, blastPosition);
      }
      continue;
    }
    // Every other collider: the body on its own object (pieces too, not from the registry).
    engine::Rigidbody* body = collider->AttachedRigidbody();
    // Impact gets the distance past the blast's edge: a car 3 m away with a radius of 5 passes -2,
    // so inside the radius the value is negative.
    if (body && layer == Layers::Car)
      if (Car* car = object.GetComponent<Car>())
        car->Impact(glm::distance(missilePosition, car->transform().Position()) - BlastRadius);
    if (!body && layer == Layers::SAMSite)
      if (SAMSite* site = object.GetComponent<SAMSite>()) site->DestroyObject();
    if (body && !CheckDisintegrate(body, missilePosition)) {
      // For a car the force starts 1 m lower, so it is thrown upwards more.
      const engine::Vec3 centre = layer == Layers::Car ? blastPosition - engine::Vec3{0.0f, 1.0f, 0.0f} : blastPosition;
      AddExplosionForce(body, centre);
    }
  }
}

bool ControllableMissile::CheckDisintegrate(engine::Rigidbody* body, const engine::Vec3& srcPos) {
  if (!body) return false;
  engine::GameObject& object = body->gameObject();
  const int layer = object.Layer();
  if (layer == Layers::Balloon) {
    if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(10.0f);
    return true;
  }
  // Bodies on other layers, cars among them, are not removed here, and the caller pushes them
  // instead.
  if (layer != Layers::BuildingPiece && layer != Layers::Default && layer != Layers::BuildingBlock) return false;
  // Measured to the body's position, not its surface, so a large body can touch the missile and
  // still only be pushed.
  if (glm::distance(srcPos, body->Position()) > _disintegrateRadius) return false;
  // No list of pieces already removed: a piece met twice is removed twice, which the
  // deferred destruction takes as once.
  const engine::Vec3 position = body->Position();
  object.scene()->Destroy(object);
  if (GfxEffect* debris = _debrisPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*debris, position, engine::QuatIdentity);
  return true;
}

void ControllableMissile::AddExplosionForce(engine::Rigidbody* body, const engine::Vec3& blastPosition) {
  if (!body) return;
  body->AddExplosionForce(ExplosionForce, blastPosition, BlastRadius, 0.0f, engine::ForceMode::Force);
}
