#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Rigidbody;
class Collider;
}  // namespace engine

struct WeaponSettings;

/// A point of antimatter: for a few seconds it pulls everything in its range towards
/// itself, shattering the storeys it reaches and holding what comes to its centre; then
/// it flings everything around it outwards, in the plane of the city, and is gone.
class AntimatterExplosion : public FireWeaponBase {
 public:
  /// Radius of the pull, from the settings when fired.
  float EffectRadius = 0.0f;
  /// Acceleration towards the centre, from the settings' SuctionForce.
  float Force = 0.0f;
  /// Bodies this close to the centre are caught there.
  float SuckedInDistance = 0.0f;

  // Set on the template.
  float _effectRadius = 3.0f;
  int _effectLayerMask = engine::Physics::AllLayers;
  float _force = 10.0f;
  /// Seconds of pulling.
  float _length = 5.0f;
  std::shared_ptr<engine::AudioClip> _sound;
  float _suckedInDistance = 0.25f;
  /// Pooled effect of the final burst.
  engine::Ref<GfxEffect> _destroyEffect;
  /// Seconds between two pulls.
  float _countToApplyForce = 0.1f;
  engine::Ref<engine::ParticleSystem> _particleSystem;

  float DefaultEffectRadius() const { return _effectRadius; }
  float DefaultForce() const { return _force; }
  float DefaultSuckedInDistance() const { return _suckedInDistance; }

  struct Strengths {
    float EffectRadius = 0.0f;
    float SuctionForce = 0.0f;
    float ExplosionForce = 0.0f;
  };
  /// The saved record, or the template's values without one.
  static Strengths StrengthsFor(const WeaponSettings& settings, const Strengths& templateValues);

  void FireWeapon(InputProcess& inputProcess) override;
  /// One pull: shatters the storeys in reach, catches what is at the centre, draws the rest in.
  void FindBlocks();
  /// The final burst: everything within twice the pull radius flung outwards in the x-y plane.
  void ExplodeOutPulledInObjects();
  void Initialise() override;
  /// Seconds of pulling left.
  float CurrentLength() const { return _currentLength; }

  void FixedUpdate() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess& inputProcess) override;

 private:
  engine::Ref<InputProcess> _inputProcess;
  float _currentLength = 0.0f;
  float _currentCount = 0.0f;
  engine::Vec3 _originalPos{0.0f};
  /// The firing step ran (not refused over the interface).
  bool _placed = false;
};
