/*
 * Feeds the terrain water from particle landings: a collision report is read into a reused buffer,
 * and its first landing point goes to the terrain modifier.
 */
#include "game/terrain/WaterParticleAdd.h"

#include "engine/base/RunStats.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/terrain/TerrainModify.h"

void WaterParticleAdd::Fields(engine::FieldVisitor& v) {
  v("terrainModify", terrainModify);
  v("part", part);
}

void WaterParticleAdd::Start() {
  part = gameObject().GetComponent<engine::ParticleSystem>();
  collisionEvents.clear();
  collisionEvents.reserve(64);
}

void WaterParticleAdd::OnParticleCollision(engine::GameObject& other) {
  engine::ParticleSystem* ps = part.Get();
  if (!ps) return;
  // No events means nothing to place, and `front()` below needs at least one entry.
  if (ps->GetCollisionEvents(other, collisionEvents) <= 0) return;
  TerrainModify* modify = terrainModify.Get();
  if (!modify) modify = TerrainModify::Instance.Get();
  if (!modify) return;
  modify->AddWater(collisionEvents.front().intersection, WaterPerHit);
  engine::RunStats::Add("water_poured", 1.0);
}
