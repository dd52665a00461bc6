#pragma once
#include "engine/scene/Behaviour.h"

namespace Orvane::SceneManagement {

/// In the start-up scene: moves on to the menu one second after the scene starts.
class LoadMainMenu : public engine::Behaviour {
 public:
  static constexpr const char* MenuSceneName = "Menu";
  static constexpr float Delay = 1.0f;

  void Start() override;

 private:
  engine::Routine LoadAfterDelay();
};

}  // namespace Orvane::SceneManagement
