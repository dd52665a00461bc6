/*
 * Applies an explosion to the city and returns weapons to the pool. Blast gathers the colliders in
 * reach and passes them one by one to BlastCollider, which picks the effect by layer: damage,
 * shattering, destruction, disintegration or a push. CheckDisintegrate runs before
 * AddExplosionForce, because a removed body must not be pushed. Blasts can nest, so the depth
 * counter decides which result buffer a blast may use.
 */
#include "game/weapons/base/WeaponBase.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/airdefence/SAMSite.h"
#include "game/city/BuildingBlock.h"
#include "game/city/DebrisManager.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/GfxEffect.h"
#include "game/core/Layers.h"
#include "game/core/PoolManager.h"
#include "game/terrain/SkyChanger.h"
#include "game/terrain/TerrainModify.h"
#include "game/traffic/Car.h"
#include "game/weapons/balloons/Balloon.h"

namespace {

/// Blasts running right now. A blast can set off another while it still reads its results
/// (a shattered block detonates the charges stuck to it), so only the outermost one uses the
/// shared buffer; nested ones read from buffers of their own, kept for the next time.
int blastDepth = 0;
// A deque because growing it at the end leaves existing elements in place; outer blasts are still
// reading from theirs while a deeper one adds a buffer.
std::deque<std::vector<engine::Collider*>> nestedBuffers;

// Ties the depth to a scope, so it drops again however the blast ends.
struct BlastScope {
  BlastScope() { ++blastDepth; }
  ~BlastScope() { --blastDepth; }
  BlastScope(const BlastScope&) = delete;
  BlastScope& operator=(const BlastScope&) = delete;
};

}  // namespace

void WeaponBase::Fields(engine::FieldVisitor& v) {
  Recyclable::Fields(v);
  v("ExplosionForce", ExplosionForce);
  v("BlastRadius", BlastRadius);
  v("_blastPsTemplate", _blastPsTemplate);
  v("_delayRecycling", _delayRecycling);
  v("_disableRecycle", _disableRecycle);
  v("_debrisPsTemplate", _debrisPsTemplate);
  v("_destroyedPieces", _destroyedPieces);
  v("_disintegrateRadius", _disintegrateRadius);
  v("_explosionForce", _explosionForce);
  v("_blastRadius", _blastRadius);
  v("_blastHitLayerMask", _blastHitLayerMask);
  v("_lightIntensity", _lightIntensity);
  v("_maxIntensity", _maxIntensity);
  v("_skyColour", _skyColour);
}

void WeaponBase::Blast(const engine::Vec3& blastPosition) {
  // A non-finite centre, force or radius would reach every body and the whole ground.
  if (!std::isfinite(blastPosition.x) || !std::isfinite(blastPosition.y) || !std::isfinite(blastPosition.z) ||
      !std::isfinite(ExplosionForce) || !std::isfinite(BlastRadius)) {
    engine::Log::Warning("Blast of '" + gameObject().name + "' ignored: a number that is not finite");
    return;
  }
  // The list belongs to one blast; entries left from the last one would shield their objects from
  // disintegrating.
  ClearDestroyedPieces();

  engine::Collider* const* found = nullptr;
  int count = 0;
  if (blastDepth == 0) {
    count = PhysicsUtility::OverlapSphere(blastPosition, BlastRadius, _blastHitLayerMask);
    found = PhysicsUtility::colliders.data();
  } else {
    // Depth 1 uses buffer 0, depth 2 uses buffer 1, and so on, so no running blast overwrites the
    // results of another.
    if (nestedBuffers.size() < static_cast<size_t>(blastDepth)) nestedBuffers.resize(static_cast<size_t>(blastDepth));
    std::vector<engine::Collider*>& buffer = nestedBuffers[static_cast<size_t>(blastDepth - 1)];
    buffer.resize(PhysicsUtility::CollidersSize);
    count = engine::Physics::OverlapSphereNonAlloc(blastPosition, BlastRadius, buffer.data(),
                                                   PhysicsUtility::CollidersSize, _blastHitLayerMask);
    found = buffer.data();
  }
  // Raised only after the buffer is chosen, since the choice needs the depth of the blasts outside
  // this one, and before any effect that could set off another blast.
  const BlastScope scope;

  // The water is pushed even when nothing else is in reach.
  if (TerrainModify* terrain = TerrainModify::Instance.Get())
    terrain->DamageWater(blastPosition, ExplosionForce * 10.0f, BlastRadius);

  // Disintegration is measured from the weapon, the push from the blast centre.
  const engine::Vec3 weaponPosition = transform().Position();
  for (int i = 0; i < count; ++i)
    if (engine::Collider* collider = found[i]) BlastCollider(*collider, blastPosition, weaponPosition);
}

void WeaponBase::BlastCollider(engine::Collider& collider, const engine::Vec3& blastPosition,
                               const engine::Vec3& weaponPosition) {
  engine::GameObject& object = collider.gameObject();
  const int layer = object.Layer();

  if (layer == Layers::Balloon) {
    // Equals the hit points a balloon starts with, so one blast pops it.
    if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(10.0f);
    return;
  }

  if (layer == Layers::BuildingBlock || layer == Layers::BlockPart) {
    engine::GameObject* owner = &object;
    if (layer == Layers::BlockPart) {
      // A block part carries no BuildingBlock itself; it is looked up on the parent, and a part
      // without a parent is left alone.
      engine::Transform* parent = object.transform().Parent();
      owner = parent ? &parent->gameObject() : nullptr;
    }
    BuildingBlock* block = owner ? owner->GetComponent<BuildingBlock>() : nullptr;
    if (!block) return;
    // A block met through a second collider is already shattered; its pieces are pushed again.
    block->Shatter(0);
    for (const engine::Ref<engine::Rigidbody>& piece : block->_childRigidbodies) {
      engine::Rigidbody* body = piece.Get();
      // Each piece is judged by its own distance: those near the weapon vanish, the others are
      // thrown from the blast centre.
      if (!CheckDisintegrate(body, weaponPosition)) AddExplosionForce(body, blastPosition);
    }
    return;
  }

  engine::Rigidbody* body = FindBody(collider);
  if (body && layer == Layers::Car) {
    // Distance minus radius: a car whose origin lies inside the radius gains hit points.
    if (Car* car = object.GetComponent<Car>())
      car->Impact(glm::distance(weaponPosition, car->transform().Position()) - BlastRadius);
  }
  // Only a site without a body is destroyed here; one with a body is pushed below like other
  // objects.
  if (!body && layer == Layers::SAMSite) {
    if (SAMSite* site = object.GetComponent<SAMSite>()) site->DestroyObject();
  }
  if (body && !CheckDisintegrate(body, weaponPosition)) {
    // Cars are pushed from a point one unit lower, so they are thrown upwards more.
    const engine::Vec3 centre = layer == Layers::Car ? blastPosition - engine::Vec3{0.0f, 1.0f, 0.0f} : blastPosition;
    AddExplosionForce(body, centre);
  }
}

engine::Rigidbody* WeaponBase::FindBody(engine::Collider& collider) {
  engine::GameObject& object = collider.gameObject();
  // Only building pieces go through the registry; other layers ask the collider directly.
  if (object.Layer() != Layers::BuildingPiece) return collider.AttachedRigidbody();
  DebrisManager* registry = DebrisManager::Instance.Get();
  if (registry) {
    auto it = registry->_buildingPieces.find(&object);
    if (it != registry->_buildingPieces.end())
      if (engine::Rigidbody* cached = it->second.Get()) return cached;
  }
  // Reached when the piece is unregistered or its cached reference has become empty; the body
  // found now is stored for the next blast.
  engine::Rigidbody* body = collider.AttachedRigidbody();
  if (body && registry) registry->AddToDict(object, *body);
  return body;
}

bool WeaponBase::CheckDisintegrate(engine::Rigidbody* body, const engine::Vec3& srcPos) {
  // Shattered blocks may list pieces that are gone. A null body gives false here and is then
  // ignored by AddExplosionForce.
  if (!body) return false;
  engine::GameObject& object = body->gameObject();
  const int layer = object.Layer();
  if (layer == Layers::Balloon) {
    // Returning true also spares the balloon the push.
    if (Balloon* balloon = object.GetComponent<Balloon>()) balloon->Damage(10.0f);
    return true;
  }
  if (layer != Layers::BuildingPiece && layer != Layers::Default && layer != Layers::BuildingBlock) return false;
  // Measured from srcPos to the body's position, not to its nearest surface. With the default
  // radius of 1, a piece 0.8 away disintegrates and one 1.5 away is pushed.
  if (glm::distance(srcPos, body->Position()) > _disintegrateRadius) return false;
  const bool already = std::any_of(_destroyedPieces.begin(), _destroyedPieces.end(),
                                   [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &object; });
  // A body with several colliders can turn up more than once in a blast; this keeps it from being
  // destroyed twice and from showing a second debris effect.
  if (already) return false;

  _destroyedPieces.emplace_back(&object);
  // Copied before the object is destroyed, because the debris effect needs it afterwards.
  const engine::Vec3 position = body->Position();
  object.scene()->Destroy(object);
  if (GfxEffect* debris = _debrisPsTemplate.Get())
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->NewObject(*debris, position, engine::QuatIdentity);
  return true;
}

void WeaponBase::AddExplosionForce(engine::Rigidbody* body, const engine::Vec3& blastPosition) {
  if (!body) return;
  // The radius given here is the same as that of the collider query, so the push covers the area
  // that was searched.
  body->AddExplosionForce(ExplosionForce, blastPosition, BlastRadius, 0.0f, engine::ForceMode::Force);
}

GfxEffect* WeaponBase::BlastPsTemplate() const { return _blastPsTemplate.Get(); }

void WeaponBase::ClearDestroyedPieces() { _destroyedPieces.clear(); }

void WeaponBase::SetSkyColour() { SkyChanger::LightUpdate(_lightIntensity, _skyColour, _maxIntensity); }

void WeaponBase::Recycle() {
  // With 0.5 the return comes half a second later. The delayed call goes to CallBaseRecycle, not
  // to Recycle, which would start the delay again each time and never reach the pool.
  if (_delayRecycling >= 0.001f)
    Invoke([this] { CallBaseRecycle(); }, _delayRecycling);
  else
    Recyclable::Recycle();
}

void WeaponBase::CallBaseRecycle() { Recyclable::Recycle(); }
