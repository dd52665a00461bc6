#pragma once
#include <vector>

#include "engine/base/Curve.h"
#include "engine/scene/Ref.h"
#include "game/framework/Tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace Orvane::Tween {

/// Pops a group of interface elements in one after another and out together. Each element
/// takes 1/6 s to pop; when opening, element i starts i x `length` / n seconds after the first.
class ScaleTween : public Tween {
 public:
  /// Progress an element gains per second.
  static constexpr float PopRate = 6.0f;

  // Set on the scene object.
  /// Seconds over which the elements start one after another; 0 or less: all at once.
  float length = 0.0f;
  /// In order of appearance.
  std::vector<engine::Ref<engine::RectTransform>> objectsToTween;
  /// Progress in [0, 1] to scale factor; an empty curve is the progress itself.
  engine::Curve scaleInCurve;
  engine::Curve scaleOutCurve;

  CurrentState currentState = CurrentState::Idle;
  bool scaleIn = false;
  /// Progress of each element.
  std::vector<float> transition;
  /// Stagger clock in element units: element i may start opening once `time` >= i.
  float time = 0.0f;

  void TriggerTransition(bool close) override;
  void CheckTween() override;
  bool CheckIdle() const override { return currentState == CurrentState::Idle; }
  bool CheckOpen() const override { return scaleIn; }

  /// A pop with a little overshoot, for opening.
  static engine::Curve PopInCurve();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetIdle();
  void SetInteractable(bool interactable);
};

}  // namespace Orvane::Tween
