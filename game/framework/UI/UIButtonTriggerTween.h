#pragma once
#include "engine/scene/Ref.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::Tween {
class WindowTween;
}

namespace Orvane::UI {

/// A button that opens or closes a window: the framework press, then the window's
/// transition (`exitTween`: the press only closes it).
class UIButtonTriggerTween : public UIButton {
 public:
  engine::Ref<Orvane::Tween::WindowTween> windowTween;
  bool exitTween = false;
  /// Requests to the advertising banner; the game shows no adverts, so they go nowhere.
  bool hideBannerOnOpen = false;
  bool displayBannerOnClose = false;

  void OnButtonPressed() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::UI
