#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

/// The trigger volume of a body of water: what enters it is slowed by drag 5, and what
/// enters faster than 10 m/s splashes and stirs the terrain water.
class Water : public engine::Behaviour {
 public:
  /// Entry speed above which a body splashes.
  static constexpr float SplashSpeed = 10.0f;
  static constexpr float DragInside = 5.0f;

  /// Found when created.
  engine::Ref<engine::MeshRenderer> _meshFilter;
  // Set on the template.
  /// Used on devices whose shaders are below level 30.
  std::shared_ptr<engine::Material> _fallbackWaterMaterial;
  engine::Ref<engine::ParticleSystem> _splash;
  std::vector<std::shared_ptr<engine::AudioClip>> _splashSounds;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
