#pragma once
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Recyclable.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
}  // namespace engine

class GfxEffect;

/// What every explosive thing shares: the force and radius of the current firing, the
/// blast effect and sound, the sky flash, delayed return to the pool, and the blast
/// model that decides what an explosion does to each kind of thing in the city.
class WeaponBase : public Recyclable {
 public:
  /// Force and radius of the current firing; each weapon sets them when initialised or fired.
  float ExplosionForce = 0.0f;
  float BlastRadius = 0.0f;

  // Set on the template.
  /// Pooled effect shown where the weapon explodes.
  engine::Ref<GfxEffect> _blastPsTemplate;
  std::shared_ptr<engine::AudioClip> _explosion;
  /// Seconds between Recycle and the return to the pool; below 0.001 the return is immediate.
  float _delayRecycling = 0.0f;
  /// Kept on templates; nothing reads it.
  bool _disableRecycle = false;
  /// Pooled effect shown where a piece disintegrates; may be empty.
  engine::Ref<GfxEffect> _debrisPsTemplate;
  /// Pieces this close to the weapon disintegrate instead of being pushed.
  float _disintegrateRadius = 1.0f;
  /// Template defaults; the default settings records are filled from them.
  float _explosionForce = 5.0f;
  float _blastRadius = 5.0f;
  /// Layers the blast query sees.
  int _blastHitLayerMask = engine::Physics::AllLayers;
  /// How much a sky flash raises the scene light, its ceiling and its colour.
  float _lightIntensity = 2.0f;
  float _maxIntensity = 0.0f;
  engine::Color _skyColour{0.0f, 0.0f, 0.0f, 0.0f};

  /// Pieces already disintegrated by the current blast; emptied, never reallocated, per blast.
  std::vector<engine::Ref<engine::GameObject>> _destroyedPieces;

  float DefaultExplosionForce() const { return _explosionForce; }
  float DefaultBlastRadius() const { return _blastRadius; }
  const engine::Color& SkyColour() const { return _skyColour; }
  float LightIntensity() const { return _lightIntensity; }
  int BlastHitLayerMask() const { return _blastHitLayerMask; }
  GfxEffect* BlastPsTemplate() const;
  const std::shared_ptr<engine::AudioClip>& ExplosionSound() const { return _explosion; }

  /// The shared blast at a world point, with this firing's ExplosionForce and BlastRadius:
  /// damages the water, shatters blocks and pushes their pieces, damages cars and
  /// balloons, destroys SAM sites without a body, and pushes or disintegrates the rest.
  void Blast(const engine::Vec3& blastPosition);
  /// True when the body was removed (or was a balloon and took damage) and must not be pushed.
  bool CheckDisintegrate(engine::Rigidbody* body, const engine::Vec3& srcPos);
  /// Pushes one body away from the blast centre (force mode, no upward modifier).
  void AddExplosionForce(engine::Rigidbody* body, const engine::Vec3& blastPosition);
  void ClearDestroyedPieces();
  /// Flashes the sky with this weapon's colour.
  void SetSkyColour();

  /// Back to the pool, at once or after `_delayRecycling`.
  void Recycle() override;
  /// The return to the pool itself.
  void CallBaseRecycle();

  /// The body of a collider; pieces come from the debris registry (and join it when missing).
  static engine::Rigidbody* FindBody(engine::Collider& collider);

  void Fields(engine::FieldVisitor& v) override;

 private:
  void BlastCollider(engine::Collider& collider, const engine::Vec3& blastPosition, const engine::Vec3& weaponPosition);
};
