#pragma once
#include <memory>
#include <vector>

#include "engine/base/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

/// An advertising board that shows its frames in turn.
class Billboard : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Mesh>> _frames;
  /// Seconds each frame is shown.
  float _speed = 0.5f;
  /// Seconds the current frame has been shown.
  float _wait = 0.0f;
  /// The frame shown.
  int frame = 0;
  /// The board's own mesh slot, found at creation.
  engine::Ref<engine::MeshRenderer> _meshFilter;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  void Show();
};
