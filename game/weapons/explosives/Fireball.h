#pragma once
#include "engine/scene/Ref.h"
#include "game/core/Recyclable.h"

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine

/// A glowing ball the volcano throws: it glows for `_aliveTime` seconds, then shrinks away
/// over two seconds and goes back to the pool.
class Fireball : public Recyclable {
 public:
  static constexpr float StartScale = 1.5f;

  // Set on the template.
  float _aliveTime = 8.0f;

  float _shrink = 1.0f;

  void Initialise() override;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Renderer> _rend;
  engine::Ref<engine::Rigidbody> _rb;
  float _originalAliveTime = 8.0f;
};
