#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class TerrainDeform;
class TerrainWater;

/// The single entry through which weapons reach the ground and its water: forwards each
/// request, scales craters, pours water through a particle jet and holds a looping earth or
/// water sound that fades half a second after the last request.
class TerrainModify : public engine::Behaviour {
 public:
  /// The live instance; null when no ground exists.
  static inline engine::Ref<TerrainModify> Instance;

  /// Found when created: the ground on this object and the water among its children.
  engine::Ref<TerrainDeform> terrainDeform;
  engine::Ref<TerrainWater> terrainWater;
  // Set on the template.
  engine::Ref<engine::ParticleSystem> waterParticles;
  std::shared_ptr<engine::AudioClip> terrainModify;
  std::shared_ptr<engine::AudioClip> waterModify;

  /// Raises (amount > 0) or lowers the ground under pos for this frame, with the earth sound.
  void ModifyTerrain(const engine::Vec3& pos, float amount);
  /// A crater intensity / 500 deep reaching out to range / 2.
  void DamageTerrain(const engine::Vec3& pos, float intensity, float range);
  /// Presses the ground towards limit.y around pos (a monster's feet).
  void DamageTerrainMonster(const engine::Vec3& pos, const engine::Vec3& limit);
  /// Pushes the water away from pos (a blast).
  void DamageWater(const engine::Vec3& pos, float intensity, float range);
  void DamageWaterXOnly(const engine::Vec3& pos, float intensity, float range);
  void DamageWaterBlackHole(const engine::Vec3& pos, float intensity, float range);
  /// Draws the water towards pos along x (storms, the tsunami).
  void AttractWaterXOnly(const engine::Vec3& pos, float intensity, float range);
  /// Adds (amount > 0) or removes water within range of pos at once.
  void ClearWater(const engine::Vec3& pos, float amount, float range);
  /// Adds water around pos for this frame.
  void AddWater(const engine::Vec3& pos, float amount);
  /// Points the water jet at pos and plays it; its particles add the water where they land.
  void ModifyWater(const engine::Vec3& pos, float amount);
  void StopModifyWater();
  /// Select their clip, raise the volume and start the looping source.
  void SetTerrainSound();
  void SetWaterSound();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RaiseSound(const std::shared_ptr<engine::AudioClip>& clip);
  engine::Ref<engine::AudioSource> _audioSource;
};
