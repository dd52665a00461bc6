#pragma once
#include "engine/base/Event.h"
#include "game/framework/SceneManagement/SceneName.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::SceneManagement {

/// A button that asks for a scene; the scene controller loads it on the class-wide event.
class UIButtonScene : public UI::UIButton {
 public:
  SceneName sceneName = SceneName::Menu;

  static inline engine::Event<SceneName> onButtonPressedE;

  void OnButtonPressed() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::SceneManagement
