/*
 * Drops a spinning canister from a fixed height over the pointer's x and breaks it into pooled
 * bomblets. Update, on height, and OnCollisionEnter, on contact, both lead to Detonate, which
 * calls FireBomb once per bomblet and then recycles the canister. `_burst` allows one burst until
 * Initialise clears it. FireBomb relies on Detonate having put the canister's own colliders into
 * `_burstColliders` first.
 */
#include "game/weapons/explosives/Clusterbomb.h"

#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/core/InputProcess.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/core/WeaponMenu.h"

namespace {

constexpr float DropSpeed = 5.0f;
constexpr float SpinScale = 100.0f;
constexpr float ScatterForce = 500.0f;
constexpr float ScatterTorque = 200.0f;

}  // namespace

void Clusterbomb::Fields(engine::FieldVisitor& v) {
  FireWeaponBase::Fields(v);
  v("BombsToSpawn", BombsToSpawn);
  v("_bombObject", _bombObject);
  v("_bombsToSpawn", _bombsToSpawn);
}

void Clusterbomb::Initialise() {
  _burst = false;
  // Without a saved record the template's count serves.
  const auto& record = Game::WeaponSettings.ClusterBombSettings;
  BombsToSpawn = record ? record->BombsToSpawn : _bombsToSpawn;
}

void Clusterbomb::FireWeapon2D_(InputProcess& inputProcess) {
  float x = transform().Position().x;
  if (const engine::Camera* camera = inputProcess.Camera()) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    const engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    x = world.x;
    if (auto* menu = dynamic_cast<WeaponMenu*>(inputProcess._menu.Get())) menu->ShowTarget({world.x, world.y, 0.0f});
  }
  // Only x follows the pointer. From 34 down to the burst height of 26 is 8 units, 1.6 s at the
  // starting speed of 5 alone.
  transform().SetPosition({x, DropHeight, 0.0f});
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity({0.0f, -DropSpeed, 0.0f});
    body->SetAngularVelocity(engine::Random::InsideUnitSphere() * SpinScale);
  }
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetWeaponsFired(StatisticsController::WeaponsFired() + 1);
}

void Clusterbomb::Update() {
  if (transform().Position().y < BurstHeight) Detonate();
}

void Clusterbomb::OnCollisionEnter(const engine::Collision&) {
  // Contacts of a canister already back in the pool are ignored; `_burst` covers repeats before
  // that.
  if (!InPool()) Detonate();
}

void Clusterbomb::Detonate() {
  if (_burst) return;
  _burst = true;
  _burstColliders.clear();
  for (engine::Collider* own : gameObject().GetComponentsInChildren<engine::Collider>()) _burstColliders.emplace_back(own);
  for (int i = 0; i < BombsToSpawn; ++i) FireBomb();
  _burstColliders.clear();
  Recycle();
}

void Clusterbomb::FireBomb() {
  PoolManager* pool = PoolManager::Instance.Get();
  const Recyclable* bomblet = _bombObject.Get();
  // Without a pool or a bomblet template nothing is spawned, yet Detonate still recycles the
  // canister.
  if (!pool || !bomblet) return;
  const engine::Quat rotation = engine::Random::Rotation();
  Recyclable* copy = pool->NewObject(*bomblet, transform().Position(), rotation);
  if (!copy) return;
  // They all start at the canister's centre: left to collide they would blow each other up
  // there, and the whole cluster would go off as one blast.
  for (engine::Collider* collider : copy->gameObject().GetComponentsInChildren<engine::Collider>()) {
    // Each new collider is paired with all gathered before it, then joins them. With one collider
    // on the canister and on each of 10 bomblets, that makes 1 + 2 + ... + 10 = 55 ignored pairs.
    for (const engine::Ref<engine::Collider>& other : _burstColliders)
      if (engine::Collider* o = other.Get()) engine::Physics::IgnoreCollision(*collider, *o);
    _burstColliders.emplace_back(collider);
  }
  auto* body = copy->gameObject().GetComponent<engine::Rigidbody>();
  // A bomblet without a body stays in play but gets no push.
  if (!body) return;
  // Scattered along the street, not out of it: thrown towards or away from the camera a
  // bomblet would fall past the strip of ground and never go off.
  engine::Vec3 scatter = engine::Random::InsideUnitSphere();
  scatter.z = 0.0f;
  // The random vector is at most 1 long, so the push is anything from 0 to 500, and bomblets
  // scatter unevenly.
  body->AddForce(scatter * ScatterForce, engine::ForceMode::Force);
  body->SetDrag(0.0f);
  body->SetAngularDrag(0.0f);
  body->AddTorque(engine::Random::InsideUnitSphere() * ScatterTorque, engine::ForceMode::Force);
}
