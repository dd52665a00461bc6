#pragma once
#include "engine/app/HeadlessHost.h"

namespace engine {

/// Runs the frame loop in a resizable SDL window with an OpenGL context and OpenAL sound:
/// one frame per display refresh (vsync) with the real frame time, or at
/// Time::TargetFrameRate when one is set. Mouse, touch and keys feed Input (the first
/// touch is also mouse button 0; positions from the bottom-left); F11 toggles full
/// screen. An input script may drive it too. It ends when the window closes, the script
/// says quit, the game calls Application::RequestQuit, or the frame or time limit of
/// the options is reached. Application::SetNeverSleep keeps the screen saver off.
class WindowHost {
 public:
  /// Returns the process exit code.
  static int Run(const RunOptions& options);
};

}  // namespace engine
