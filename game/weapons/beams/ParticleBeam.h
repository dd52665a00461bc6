#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/AmmoWeaponBase.h"

namespace engine {
class AudioClip;
class Camera;
class Material;
class ParticleSystem;
}  // namespace engine

struct WeaponSettings;

/// The play scene's particle beam: while switched on it follows the pointer along the
/// city, stands on the highest surface below it and keeps blasting what it stands on.
/// Its look fades in and out through the beam material's "_Transition" (0 shown, 1 gone).
class ParticleBeam : public AmmoWeaponBase {
 public:
  /// The rays start this high and look this far down.
  static constexpr float RayHeight = 50.0f;
  static constexpr float RayLength = 100.0f;
  /// How the beam's water push and its fade run.
  static constexpr float WaterIntensity = 40.0f;
  static constexpr float WaterRange = 3.0f;
  static constexpr float FadeSpeed = 4.0f;
  static constexpr float FollowSpeed = 1.5f;

  /// Impulse of each hit and the delay before the beam starts hitting, from the settings.
  float BlastForce = 6.0f;
  float HitDelay = 0.2f;
  /// The scene's beam.
  static inline engine::Ref<ParticleBeam> Instance;

  // Set on the template.
  /// The visible beam; its mesh's material carries "_Transition".
  engine::Ref<engine::GameObject> beamObject;
  int _selectableLayers = engine::Physics::DefaultRaycastLayers;
  /// Held sound while firing.
  std::shared_ptr<engine::AudioClip> _audio;
  float _blastForce = 6.0f;
  float _hitDelay = 0.2f;
  /// Played at the impact point while hitting.
  engine::Ref<engine::ParticleSystem> impactEffect;

  // Run-time state.
  float _hitDelayLeft = 0.0f;
  engine::Ref<engine::Camera> _camera;
  /// The beam's own material instance.
  std::shared_ptr<engine::Material> mat;
  /// The beam is switched on.
  bool beamFiring = false;
  engine::RaycastHit raycastHit;
  engine::Ray ray;

  float DefaultBlastForce() const { return _blastForce; }
  float DefaultHitDelay() const { return _hitDelay; }

  struct Strengths {
    float BlastForce = 0.0f;
    float BlastRadius = 0.0f;
    float HitDelay = 0.0f;
  };
  static Strengths StrengthsFor(const WeaponSettings& settings, const Strengths& templateValues);

  /// Switches the beam on at (posX, its height, posZ) with this firing's strengths.
  void Activate(float posX, float posZ);
  void Deactivate();
  /// One frame of following the pointer's world point `pos`, standing on the highest
  /// roof under the beam, and (after the delay) blasting there.
  void PositionBeam(const engine::Vec3& pos);
  /// The beam's hits at `targetPos`.
  void FireBeam(const engine::Vec3& targetPos);
  bool IsActive() const { return beamFiring; }
  /// "_Transition" of the beam's material (1 when there is none).
  float Transition() const;
  void Initialise() override {}

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// Where the eight downward rays put the beam's foot: the highest hit under it.
  engine::Vec3 FindTarget();
};
