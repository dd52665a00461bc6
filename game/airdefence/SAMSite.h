#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/SAMSiteMarker.h"

namespace engine {
class AudioClip;
class Collider;
class Collision;
}  // namespace engine

class GfxEffect;
class SAMMissile;

/// A SAM site placed with the city (layer 24, no body). It sweeps its launcher from side to
/// side until an aircraft (a collider on layer 17) comes into its detection volume, then
/// follows it and fires a homing SAMMissile every 2 s while it stays inside. Any blast that
/// reaches it, or a knock harder than 2 m/s, destroys it, once.
class SAMSite : public engine::Behaviour, public SAMSiteMarker {
 public:
  /// Degrees a second the launcher sweeps about the vertical axis.
  static constexpr float SweepSpeed = 40.0f;
  /// Seconds between missiles while engaging.
  static constexpr float ShootInterval = 2.0f;
  /// Relative speed above which a knock destroys the site.
  static constexpr float HardKnock = 2.0f;

  // Set on the template.
  /// The part that turns about the vertical axis.
  engine::Ref<engine::GameObject> rot;
  /// The launcher, pitched towards the target (a child of `rot`).
  engine::Ref<engine::GameObject> turret;
  /// Missile template, copied unpooled.
  engine::Ref<SAMMissile> samMissile;
  /// Where missiles leave, with its rotation.
  engine::Ref<engine::GameObject> spawnPos;
  /// Shown where the site is destroyed.
  engine::Ref<GfxEffect> _blastPsTemplate;
  std::shared_ptr<engine::AudioClip> _explosion;
  std::shared_ptr<engine::AudioClip> fireSound;
  /// The detection volume: a box of these half extents around the site's position plus
  /// `detectionCentre`, world-axis aligned.
  engine::Vec3 detectionCentre{0.0f, 12.0f, 0.0f};
  engine::Vec3 detectionHalfExtents{16.0f, 12.0f, 10.0f};

  /// Sweep timer.
  float wait = 2.0f;
  /// Time to the next missile.
  float shootWait = 1.0f;
  /// Sweep direction.
  bool leftRot = false;
  /// False once destroyed.
  bool alive = true;
  /// The aircraft being engaged.
  engine::Ref<engine::GameObject> target;

  /// Destroys the site once: counts it with the game controller, plays the explosion,
  /// shows the blast effect and removes its object.
  void DestroyObject();
  /// A missile from `spawnPos` at the current target.
  void Fire();

  void Fields(engine::FieldVisitor& v) override;
  /// Picks the first sweep and asks the game controller to list the sites of the scene again.
  void Start() override;
  void Update() override;
  /// Detection, on the physics step: aircraft entering and leaving the volume.
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  /// The aircraft colliders inside the volume at the previous step.
  std::vector<engine::Ref<engine::Collider>> _inside;
  /// The target's own collider; the target is dropped when it leaves.
  engine::Ref<engine::Collider> _targetCollider;
  std::vector<engine::Collider*> _found;
};
