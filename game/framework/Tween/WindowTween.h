#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "game/framework/Tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace Orvane::Tween {

class ScaleTween;

/// A window that grows its rectangle and then pops its contents in (the `ScaleTween` on the
/// same object); on closing it pops the contents out and then shrinks the rectangle.
class WindowTween : public Tween {
 public:
  /// Size units per second the rectangle grows or shrinks by.
  float tweenSpeed = 7500.0f;
  /// The open size; set on the object.
  engine::Vec2 rectSize{0.0f};

  CurrentState currentState = CurrentState::Idle;
  engine::Ref<ScaleTween> scaleTween;
  /// The closed size, taken from the rectangle when created.
  engine::Vec2 startScale{0.0f};
  engine::Vec2 currentScale{0.0f};
  engine::Ref<engine::RectTransform> rect;
  bool scaleIn = false;

  void TriggerTransition(bool close) override;
  void CheckTween() override;
  bool CheckIdle() const override;
  bool CheckOpen() const override { return scaleIn; }

  /// New closed and open sizes (a layout that follows the screen); a window at rest takes
  /// the one of its state at once.
  void SetSizes(engine::Vec2 closed, engine::Vec2 open);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
};

}  // namespace Orvane::Tween
