#pragma once
#include <memory>
#include <vector>

#include "engine/render/ParticleCollisionEvent.h"
#include "engine/scene/Ref.h"
#include "game/weapons/base/FireWeaponBase.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

/// A rain of acid over the whole city: it hangs above the city for `_delayRecycling`
/// seconds, and every drop that lands on something damages it by chance: balloons lose hit
/// points, blocks shatter, cars take a knock, saucers may come down, anything else with a
/// body may dissolve, SAM sites are destroyed; and the rain adds to the water where it lands.
class AcidRain : public FireWeaponBase {
 public:
  /// Where the rain hangs: above the middle of the city.
  static constexpr engine::Vec3 RainPosition{0.0f, 31.0f, 0.0f};
  /// Water one hit object adds where the first drop on it landed, per frame.
  static constexpr float WaterPerHit = 0.1f;
  /// Hit points a balloon loses per drop.
  static constexpr float BalloonDamage = 5.0f;

  // Set on the template.
  /// The drops, whose hits are reported to this behaviour; on this object.
  engine::Ref<engine::ParticleSystem> rainParticles;
  std::shared_ptr<engine::AudioClip> sound;

  /// This call's drops on one object; reused.
  std::vector<engine::ParticleCollisionEvent> collisionEvents;
  /// Seconds since the rain was fired. Each of its particle systems stops emitting one
  /// lifetime before the rain goes back to the pool, so the last drops land and the clouds
  /// fade instead of vanishing in mid-air.
  float _rainTime = -1.0f;

  /// Places the rain, counts it and starts its timed return to the pool (it rains until then).
  void FireWeapon(InputProcess& inputProcess) override;
  void Initialise() override;
  /// What `hits` drops do to one object; each drop draws its own chances.
  void Drench(engine::GameObject& other, int hits);

  void Fields(engine::FieldVisitor& v) override;
  void OnParticleCollision(engine::GameObject& other) override;
  void Update() override;

 protected:
  void FireWeapon2D_(InputProcess&) override {}
  void FireWeapon3D_(InputProcess&) override {}
};
