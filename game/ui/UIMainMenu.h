#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

/// The menu scene's own behaviour: publishes itself and, a moment after the scene starts,
/// lifts the black screen the scene was loaded behind.
class UIMainMenu : public engine::Behaviour {
 public:
  static inline engine::Ref<UIMainMenu> instance;
  /// Seconds of game time before the black screen starts to fade away.
  static constexpr float FadeDelay = 0.3f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine FadeOut();
};
