#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Orvane::Tween {

class Tween;

/// Keeps one social panel open at a time: showing a panel closes the open one; a request made
/// while the current panel still moves waits until it is at rest. Asking for the open panel
/// again closes it.
class UISocialMenu : public engine::Behaviour {
 public:
  /// The panel shown last; a preset one opens before the first frame.
  engine::Ref<Tween> _currentTween;
  /// A request that waits for the current panel to come to rest.
  engine::Ref<Tween> _nextTween;

  /// Bound to the social panel buttons.
  void ShowSocialMenu(Tween* tween);

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace Orvane::Tween
