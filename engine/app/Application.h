#pragma once

#include "engine/base/Event.h"

namespace engine {

/// What the game may ask of the program around it. The hosts read these each frame.
class Application {
 public:
  /// Asks the host to end the run after the current frame (an exit button).
  static void RequestQuit();
  static bool QuitRequested();
  /// Forgets a request (tests, a new run in the same process).
  static void ClearQuitRequest();

  /// Keeps the display from dimming or sleeping while the game runs; the window host
  /// honours it, headless runs have no display.
  static void SetNeverSleep(bool neverSleep);
  static bool NeverSleep();

  /// The game is in the background (its window minimised or hidden, or the run ending); the
  /// window host sets it. Every change is announced once.
  static void SetPaused(bool paused);
  static bool Paused();
  static inline Event<bool> onPauseChangedE;
};

}  // namespace engine
