#pragma once
#include "engine/scene/Behaviour.h"

/// The escape key with no window open leaves the play scene for the menu; in the menu it
/// does nothing.
class EscapeToExitMenuOrGame : public engine::Behaviour {
 public:
  /// The play scene's name.
  static constexpr const char* PlaySceneName = "VezazIduv";

  void Update() override;
};
