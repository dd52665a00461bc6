#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Where the game listens from. Sound is not placed in space, so the component marks the
/// listener only; the master volume and pause are global.
class AudioListener final : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener&) = default;

  /// Master volume in [0, 1].
  static float Volume();
  static void SetVolume(float volume);
  /// Pauses every voice (menus), or resumes them.
  static bool Paused();
  static void SetPaused(bool paused);
};

}  // namespace engine
