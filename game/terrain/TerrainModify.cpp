/*
 * Filters requests for non-finite numbers and passes them to the ground or the water, doing
 * nothing when that component is absent. ModifyWater is different: it steers a particle jet, which
 * runs until StopModifyWater. Sound is a balance between two sides: ModifyTerrain and ModifyWater
 * raise the volume while they keep being called, and Update lowers it each frame until the source
 * stops.
 */
#include "game/terrain/TerrainModify.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/terrain/TerrainDeform.h"
#include "game/terrain/TerrainWater.h"

namespace {

/// A request with a non-finite number would cut a bottomless hole or empty the whole strip:
/// it is dropped with a log line naming the request.
bool Finite(const char* request, const engine::Vec3& pos, std::initializer_list<float> values) {
  // All three coordinates are tested, so a bad y drops even a request that works along x alone.
  bool finite = std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z);
  for (float v : values) finite = finite && std::isfinite(v);
  if (!finite) engine::Log::Warning(std::string("TerrainModify: ignored ") + request + " with a number that is not finite");
  return finite;
}

}  // namespace

void TerrainModify::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("terrainDeform", terrainDeform);
  v("terrainWater", terrainWater);
  v("waterParticles", waterParticles);
  v("_audioSource", _audioSource);
}

// Instance is replaced without a check, so the ground created last receives the requests.
void TerrainModify::Awake() {
  terrainDeform = gameObject().GetComponent<TerrainDeform>();
  terrainWater = gameObject().GetComponentInChildren<TerrainWater>(true);
  _audioSource = gameObject().GetComponent<engine::AudioSource>();
  Instance = this;
}

void TerrainModify::OnDestroy() {
  // Clears the reference only if it still points here; when a new ground has already taken over,
  // destroying the old one must not disconnect it.
  if (Instance.Get() == this) Instance = nullptr;
}

// Meant to be called every frame while the ground is worked: the height change scales with the
// frame time, and a pause in the calls lets the sound fade.
void TerrainModify::ModifyTerrain(const engine::Vec3& pos, float amount) {
  if (!Finite("ModifyTerrain", pos, {amount})) return;
  if (terrainDeform) terrainDeform->ModifyTerrain(pos, amount);
  SetTerrainSound();
}

void TerrainModify::DamageTerrain(const engine::Vec3& pos, float intensity, float range) {
  if (!Finite("DamageTerrain", pos, {intensity, range})) return;
  // An intensity of 1000 with range 20 digs 2 deep and reaches 10 out.
  if (terrainDeform) terrainDeform->DamageTerrain(pos, intensity / 500.0f, range * 0.5f);
}

void TerrainModify::DamageTerrainMonster(const engine::Vec3& pos, const engine::Vec3& limit) {
  if (!Finite("DamageTerrainMonster", pos, {limit.x, limit.y, limit.z})) return;
  if (terrainDeform) terrainDeform->DamageTerrainMonster(pos, limit);
}

// Intensity and range go to the water unscaled, unlike those of a crater, so the same numbers
// reach twice as far here.
void TerrainModify::DamageWater(const engine::Vec3& pos, float intensity, float range) {
  if (!Finite("DamageWater", pos, {intensity, range})) return;
  if (terrainWater) terrainWater->WaterDamage(pos, intensity, range);
}

void TerrainModify::DamageWaterXOnly(const engine::Vec3& pos, float intensity, float range) {
  if (!Finite("DamageWaterXOnly", pos, {intensity, range})) return;
  if (terrainWater) terrainWater->WaterDamageXOnly(pos, intensity, range);
}

void TerrainModify::DamageWaterBlackHole(const engine::Vec3& pos, float intensity, float range) {
  if (!Finite("DamageWaterBlackHole", pos, {intensity, range})) return;
  if (terrainWater) terrainWater->WaterDamageBlackHole(pos, intensity, range);
}

void TerrainModify::AttractWaterXOnly(const engine::Vec3& pos, float intensity, float range) {
  if (!Finite("AttractWaterXOnly", pos, {intensity, range})) return;
  if (terrainWater) terrainWater->WaterAttractionXOnly(pos, intensity, range);
}

// The amount applies in full on each call, not per second as in AddWater, so calling this every
// frame would multiply its effect.
void TerrainModify::ClearWater(const engine::Vec3& pos, float amount, float range) {
  if (!Finite("ClearWater", pos, {amount, range})) return;
  if (terrainWater) terrainWater->ClearWater(pos, amount, range);
}

void TerrainModify::AddWater(const engine::Vec3& pos, float amount) {
  if (!Finite("AddWater", pos, {amount})) return;
  if (terrainWater) terrainWater->ModifyWater(pos, amount);
}

void TerrainModify::ModifyWater(const engine::Vec3& pos, float /*amount*/) {
  // The jet's particles add the water where they land, not this call.
  if (waterParticles) {
    // The depth is fixed at -5 whatever pos.z holds; only x and y follow the target.
    waterParticles->transform().SetPosition({pos.x, pos.y, -5.0f});
    // Play is called only when the jet is idle, so holding it over many frames does not restart
    // it.
    if (!waterParticles->IsEmitting()) waterParticles->Play();
  }
  SetWaterSound();
}

// Only the particles are stopped here; the sound dies away through Update once ModifyWater is no
// longer called.
void TerrainModify::StopModifyWater() {
  if (waterParticles) waterParticles->Stop();
}

void TerrainModify::SetTerrainSound() { RaiseSound(terrainModify); }

void TerrainModify::SetWaterSound() { RaiseSound(waterModify); }

// Both sounds share one source, so the latest request decides which clip is heard.
void TerrainModify::RaiseSound(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  // Compared before the clip is overwritten, since a new clip needs a fresh Play while the same
  // clip must run on without restarting.
  const bool switched = source->clip != clip;
  source->clip = clip;
  source->loop = true;
  // Outweighs the fade in Update: at a frame time of 0.02 this adds 0.2 and Update takes 0.04, so
  // the volume climbs to 1 within a few frames.
  source->volume = std::min(1.0f, source->volume + engine::Time::DeltaTime() * 10.0f);
  if (switched || !source->IsPlaying()) source->Play();
}

void TerrainModify::Update() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source || !source->IsPlaying() || source->volume <= 0.0f) return;
  source->volume = std::clamp(source->volume - 2.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
  // Stopping at zero makes IsPlaying false, which is how RaiseSound knows to start the source
  // again.
  if (source->volume <= 0.0f) source->Stop();
}
