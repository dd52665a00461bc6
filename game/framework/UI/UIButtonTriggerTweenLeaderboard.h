#pragma once
#include "engine/scene/Ref.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::Tween {
class WindowTween;
}

namespace Orvane::UI {

/// The leaderboard window's button: the framework press, then the window's transition.
class UIButtonTriggerTweenLeaderboard : public UIButton {
 public:
  engine::Ref<Orvane::Tween::WindowTween> windowTween;
  bool exitTween = false;

  void OnButtonPressed() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::UI
