/*
 * Runs a timed rain that harms what its drops land on. Firing restarts the particle systems and
 * the clock, then asks for the delayed return to the pool; Update uses the same clock to end
 * emission in time for that return. Damage comes from the particle collisions instead: a callback
 * gathers the drops on one object, adds water once and passes the count to Drench, which treats
 * the drops one by one. A negative `_rainTime` means that no rain has been fired since Initialise.
 */
#include "game/weapons/storms/AcidRain.h"

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/core/AudioController.h"
#include "game/core/FlyingSaucerMarker.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/core/WeaponController.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/terrain/TerrainModify.h"
#include "game/traffic/Car.h"
#include "game/weapons/balloons/Balloon.h"

namespace {

/// A chance "a random integer 0..99 above `above`": 49 % for 50, 19 % for 80.
bool Chance(int above) { return engine::Random::Range(0, 100) > above; }

}  // namespace

void AcidRain::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("rainParticles", rainParticles);
  v("_rainTime", _rainTime);
}

void AcidRain::FireWeapon(InputProcess&) {
  // The rain needs no aim, so both views record its use.
  engine::KeyValueStore::SetInt(gameObject().name, 1);
  if (WeaponController* weapons = WeaponController::Instance.Get()) weapons->ValidateWeaponsUsed();
  if (AudioController* audio = AudioController::Controller.Get(); audio && sound) audio->PlaySound(sound);
  transform().SetPosition(RainPosition);
  // Every system of the rain (the drops, the sheets that only show, the clouds) starts over.
  for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    ps->Clear(false);
    ps->Play(false);
  }
  _rainTime = 0.0f;
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
  // Called although the rain has just begun: the return waits `_delayRecycling` seconds, and
  // Update and the collision callback rely on InPool staying false until then.
  Recycle();
}

void AcidRain::Update() {
  if (InPool() || _rainTime < 0.0f) return;
  _rainTime += engine::Time::DeltaTime();
  // Each system gets a stop time from its own lifetime: with a delay of 10 seconds, drops living
  // at most 2 seconds stop at 8, and clouds living 4 stop at 6. The emitting test skips systems
  // that have already stopped.
  for (engine::ParticleSystem* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
    if (ps->IsEmitting() && _rainTime >= _delayRecycling - ps->startLifetime.max) ps->Stop(false);
}

void AcidRain::Initialise() { _rainTime = -1.0f; }

void AcidRain::OnParticleCollision(engine::GameObject& other) {
  engine::ParticleSystem* rain = rainParticles.Get();
  if (!rain || InPool()) return;
  const int n = rain->GetCollisionEvents(other, collisionEvents);
  if (n <= 0) return;
  // The test above guarantees that element 0 exists; the amount of water does not depend on how
  // many drops hit.
  if (TerrainModify* terrain = TerrainModify::Instance.Get()) terrain->AddWater(collisionEvents[0].intersection, WaterPerHit);
  engine::RunStats::Add("rain_hits", n);
  Drench(other, n);
}

void AcidRain::Drench(engine::GameObject& other, int hits) {
  engine::Ref<engine::GameObject> target = &other;
  const int layer = other.Layer();
  engine::Rigidbody* body = nullptr;
  if (const auto* collider = other.GetComponent<engine::Collider>()) body = collider->AttachedRigidbody();
  // An earlier drop may have destroyed the object, so it is checked again before each further one.
  for (int i = 0; i < hits && target && !target->IsDestroying(); ++i) {
    if (layer == Layers::Balloon) {
      if (Balloon* balloon = other.GetComponent<Balloon>()) balloon->Damage(BalloonDamage);
    } else if (BuildingBlock* block = other.GetComponent<BuildingBlock>()) {
      // The chances add up over the drops: with five on one block, at least one succeeds in 1 -
      // 0.51^5, about 97 % of cases.
      if (Chance(50)) block->Shatter(0);
    } else if (body) {
      bool dissolved = false;
      if (layer == Layers::Car) {
        if (Car* car = other.GetComponent<Car>()) car->Impact(1.0f);
      } else if (layer == Layers::Aircraft) {
        // At 19 % per drop, three drops bring at least one success in 1 - 0.81^3, about 47 % of
        // cases.
        if (Chance(80)) {
          if (FlyingSaucerMarker* saucer = other.GetComponent<FlyingSaucerMarker>()) {
            if (saucer->IsControllable())
              saucer->DestroyUFO();
            else
              saucer->UFOBlasted(other.transform().Position());
          }
          dissolved = true;
        }
      } else if (Chance(50)) {
        other.scene()->Destroy(other);
        engine::RunStats::Add("rain_dissolved", 1.0);
        dissolved = true;
      }
      if (dissolved)
        if (GfxEffect* debris = _debrisPsTemplate.Get())
          if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*debris, body->Position(), engine::QuatIdentity);
    } else if (layer == Layers::SAMSite) {
      // Reached only by objects without an attached body, since the body test comes first.
      if (SAMSite* site = other.GetComponent<SAMSite>()) site->DestroyObject();
    }
  }
}
