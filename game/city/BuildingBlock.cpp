/*
 * Breaks one storey of a building by swapping the intact block for a prepared shattered copy. A
 * hard enough collision or enough accumulated damage leads to Shatter, which places the copy where
 * the block stood, hands its pieces to a shared registry, starts effects and sound, sets off
 * attached charges and then switches the block off. The _shattered flag makes this happen once,
 * and releasing the block above is a separate call.
 */
#include "game/city/BuildingBlock.h"

#include <glm/glm.hpp>

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/traffic/CarManager.h"
#include "game/city/CityController.h"
#include "game/city/CombineShatterMesh.h"
#include "game/city/PieceRigidbody.h"
#include "game/core/AudioController.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"
#include "game/weapons/explosives/C4.h"
#include "game/ui/UIScoreHotSpotManager.h"

namespace {
/// Fires only start on low storeys; the valley cities (6 to 8) never burn.
constexpr float FireHeightLimit = 15.0f;
bool IsFireFreeCity(int city) { return city >= 6 && city <= 8; }
}  // namespace

// Clearing first keeps a repeated call from listing the same bodies twice.
void BuildingBlock::Awake() {
  _childRigidbodies.clear();
  if (engine::GameObject* shattered = _shatteredBlock.Get())
    for (engine::Rigidbody* body : shattered->GetComponentsInChildren<engine::Rigidbody>())
      _childRigidbodies.emplace_back(body);
}

// Passing 0 skips the health count, so one knock at or above the threshold breaks the block
// whatever health is left.
void BuildingBlock::OnCollisionEnter(const engine::Collision& collision) {
  if (!_shattered && glm::length(collision.impulse) >= _forceRequiredToShatter) Shatter(0);
}

void BuildingBlock::Shatter(int damage) {
  if (_shattered) return;
  // Only damage of 1 or more wears health down: with 3 left, a hit of 2 leaves 1 and returns, and
  // a second 2 gives -1 and goes on to break.
  if (damage >= 1) {
    HP_ -= damage;
    if (HP_ > 0) return;
  }
  if (engine::ParticleSystem* effect = aliveEffect.Get()) effect->Stop();
  if (auto* stats = Orvane::Statistics::StatisticsController::instance()) stats->CityBuildingCollapsed = true;

  engine::Transform& self = transform();
  const engine::Vec3 position = self.Position();
  const engine::Quat rotation = self.Rotation();
  engine::GameObject* shattered = _shatteredBlock.Get();
  if (shattered) {
    shattered->SetActive(true);
    shattered->transform().SetPositionAndRotation(position, rotation);
  }
  PoolManager* pool = PoolManager::Instance.Get();
  if (pool && _damagedPSTemplate && shattered)
    pool->NewObject(*_damagedPSTemplate, shattered->transform().Position(), shattered->transform().Rotation());

  if (shattered) {
    auto& registry = CombineShatterMesh::_pieceRigidbodies;
    for (PieceRigidbody* piece : shattered->GetComponentsInChildren<PieceRigidbody>()) registry.emplace_back(piece);
    const engine::Rigidbody* own = gameObject().GetComponent<engine::Rigidbody>();
    // The pieces take over the block's own motion, so a falling storey breaks up without stopping
    // in mid-air; a block with no body gives them zero.
    const engine::Vec3 velocity = own ? own->Velocity() : engine::Vec3{0.0f};
    for (engine::Rigidbody* body : shattered->GetComponentsInChildren<engine::Rigidbody>()) body->SetVelocity(velocity);
  }
  // Set before the charges below go off, so a further call during their detonation returns at the
  // top.
  _shattered = true;
  // The run's figures show how much of the city broke (tuning and demos read it).
  engine::RunStats::Add("blocks_shattered", 1.0);
  UIScoreHotSpotManager::StoreyShattered(position);

  if (position.y < FireHeightLimit && _firePSTemplate && engine::Random::Range(0, 10) >= 6 &&
      !IsFireFreeCity(CityController::_currentCity) && pool)
    pool->NewObject(*_firePSTemplate, position, engine::QuatIdentity);

  if (AudioController* audio = AudioController::Controller.Get()) audio->BuildingBreak();

  // Charges stuck to the block go off on their own, not with the hidden storey.
  std::vector<engine::Ref<C4>> charges;
  // The charges are gathered before any is detached, since detaching changes the hierarchy being
  // searched; the references let the loop skip one that has gone meanwhile.
  for (C4* charge : gameObject().GetComponentsInChildren<C4>()) charges.emplace_back(charge);
  for (auto& charge : charges) {
    if (!charge) continue;
    charge->transform().SetParent(nullptr);
    charge->Detonate();
  }

  gameObject().SetActive(false);
  // The member CarManager hides the class of that name here, hence the leading colons on the type.
  if (::CarManager* cars = CarManager.Get()) cars->StopSpawn = true;
}

// Turning kinematic off hands the block directly above to the physics, and no block higher up.
void BuildingBlock::SetRigidbody() {
  if (BuildingBlock* above = _aboveBlock.Get())
    if (auto* body = above->gameObject().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
}

void BuildingBlock::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_shatteredBlock", _shatteredBlock);
  v("_forceRequiredToShatter", _forceRequiredToShatter);
  v("_damagedPSTemplate", _damagedPSTemplate);
  v("_firePSTemplate", _firePSTemplate);
  v("aliveEffect", aliveEffect);
  v("_nextSection", _nextSection);
  v("_roofTemplate", _roofTemplate);
  // The key differs from the member name HP_, so renaming one does not call for renaming the
  // other.
  v("_HP", HP_);
  v("_shattered", _shattered);
  v("_childRigidbodies", _childRigidbodies);
  v("_aboveBlock", _aboveBlock);
  v("CarManager", CarManager);
}
