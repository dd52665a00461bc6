#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

/// One of the scene's two portals. Closed (its trigger off) until it is opened; once
/// both are open, whatever falls into one comes out of the other, keeping its velocity.
/// Objects that have just come out carry the exit portal's tag, so it does not send them
/// straight back; they are tagged "NoPortal" once they leave it.
class Portal : public engine::Behaviour {
 public:
  /// Bodies faster than this (units per second) leave with some linear drag.
  static constexpr float FastSpeed = 20.0f;
  static constexpr float FastDrag = 0.5f;

  // Set on the template.
  engine::Ref<Portal> _connectedPortal;
  /// Idle effect and the flash when something passes.
  engine::Ref<engine::ParticleSystem> _particles;
  engine::Ref<engine::ParticleSystem> _blastParticles;
  std::shared_ptr<engine::AudioClip> _portalSound;

  // Found when created.
  engine::Ref<engine::Collider> _collider;
  std::string _portalTag;

  /// Opens the portal at `pos`.
  void EnablePortal(const engine::Vec3& pos);
  /// The trigger is on.
  bool IsOpen() const;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  /// The object that travels: the body's object when the collider sits on a body's child.
  static engine::GameObject& Traveller(engine::Collider& other);
  /// Tags the pre-broken copy's children of a block too, so its pieces follow the block's tag.
  static void TagShatteredPieces(engine::GameObject& object, const std::string& tag);
};
