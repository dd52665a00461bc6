#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/Controllable.h"

namespace engine {
class AudioClip;
class Rigidbody;
}  // namespace engine

class WeaponBase;

/// A jump jet the player flies: it hovers, the stick is its wanted velocity (half as fast
/// again sideways), it turns to face the way it is pushed, A drops a bomb and B fires a
/// missile from its wing points in turn. Off one end of the street it comes in at the other.
class VTOLJet : public Controllable {
 public:
  /// Above this height it is slowed upwards.
  static constexpr float SlowY = 30.0f;
  static constexpr float WrapX = 26.0f;
  /// A sideways push beyond this turns it to face that way.
  static constexpr float TurnPush = 4.0f;
  static constexpr float MissileSpeed = 30.0f;

  // Set on the template.
  /// The object carrying its collider, held upright whatever the jet's lean.
  engine::Ref<engine::GameObject> collider;
  /// The visible jet, turned on its own to face left or right.
  engine::Ref<engine::GameObject> jetMesh;
  /// Pooled templates of what A and B let go.
  engine::Ref<WeaponBase> bomb;
  engine::Ref<WeaponBase> missile;
  /// Where bombs and missiles leave, used in turn; their forward is the nose.
  std::vector<engine::Ref<engine::GameObject>> firePoint;
  std::shared_ptr<engine::AudioClip> fireMissile;
  /// The swivelling nozzles: straight down in the hover, swung back as it picks up speed.
  std::vector<engine::Ref<engine::GameObject>> _nozzles;
  /// Sideways speed at which the nozzles point straight back, m/s.
  float _fullThrustSpeed = 15.0f;

  engine::Ref<engine::Rigidbody> rb;
  /// Wanted rotation of the jet object and local rotation of the visible jet, degrees.
  engine::Vec3 targetRot{0.0f};
  engine::Vec3 jetRot{0.0f};
  /// The stick's sideways push, smoothed: the jet leans with it.
  float tilt = 0.0f;
  int fireIndex = 0;

  void OnSpawn() override;
  void Deactivate() override;
  void ShootA() override;
  void ShootBStart() override;

  void FixedUpdate() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The next fire point, or null when it has none.
  engine::GameObject* NextFirePoint();
  /// A weapon from the pool at a fire point, its body placed there and passing through the jet.
  WeaponBase* Release(const WeaponBase& weaponTemplate, const engine::GameObject& point);
};
