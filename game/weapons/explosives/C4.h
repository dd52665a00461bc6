#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class FixedJoint;
}

struct WeaponSettings;

/// A charge stuck onto whatever the player touched; it goes off in the detonation
/// sequence, or on its own when the block it sits on shatters (the block detaches it
/// first).
class C4 : public FireWeaponBase {
 public:
  /// Least force that still makes a blast; weaker charges only flash and bang.
  static constexpr float MinimumForce = 0.01f;
  /// How far along the view the sticking ray looks.
  static constexpr float StickDistance = 200.0f;

  /// Added to the camera shake at detonation.
  float _shakeAmount = 1.0f;
  /// Holds the charge to what it was stuck on.
  engine::Ref<engine::FixedJoint> _fj;
  engine::Ref<engine::GameObject> _parent;
  /// False once detonated.
  bool _alive = true;

  /// The strengths a charge fires with: the saved record, or the template's values without one.
  static void StrengthsFor(const WeaponSettings& settings, float templateForce, float templateRadius,
                           float& force, float& radius);

  /// Sticks the charge (the base firing), then takes this firing's strengths.
  void FireWeapon(InputProcess& inputProcess) override;
  /// Goes off once while alive: blast, sound, shake, effect, count, back to the pool.
  virtual void Detonate();
  void Initialise() override;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// Casts into the scene under the pointer and sticks to what it meets; a miss
  /// discards the charge.
  void FireWeapon2D_(InputProcess& inputProcess) override;
  void FireWeapon3D_(InputProcess&) override {}

 private:
  /// Lets go of what the charge was stuck on.
  void Unstick();
};
