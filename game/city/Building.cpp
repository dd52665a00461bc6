/*
 * Takes damage until the health is used up, then marks the building as collapsing and lets Update
 * lower it every frame.
 */
#include "game/city/Building.h"

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "game/framework/Statistics/StatisticsController.h"

void Building::TakeDamage(float damage) {
  // Further hits while sinking are ignored; otherwise each one would call Collapse again and take
  // another debris effect from the pool.
  if (_collapsing) return;
  _health -= damage;
  if (_health <= 0.0f) Collapse();
}

void Building::Collapse() {
  if (auto* stats = Orvane::Statistics::StatisticsController::instance()) stats->CityBuildingCollapsed = true;
  _collapsing = true;
  if (PoolManager* pool = PoolManager::Instance.Get(); pool && _debrisTemplate)
    _debrisTemplate = pool->NewObject(*_debrisTemplate, transform().Position(), engine::QuatIdentity);
}

void Building::Update() {
  // Moves along the world's vertical, so a rotated building still sinks straight down.
  if (_collapsing) transform().Translate(engine::Vec3{0.0f, -_collapseSpeed * engine::Time::DeltaTime(), 0.0f}, engine::Space::World);
}

void Building::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_health", _health);
  v("_debrisTemplate", _debrisTemplate);
  v("_collapseSpeed", _collapseSpeed);
  v("_collapsing", _collapsing);
}
