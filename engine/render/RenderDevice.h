#pragma once
#include <string>

namespace engine {

/// The drawing device: an OpenGL 3.3 core context, either offscreen (tests, headless
/// screenshots: SDL's offscreen video driver on Mesa) or on a window the host made.
/// Opening it installs the GL backend in the render module; closing goes back to the
/// null backend, which draws nothing.
class RenderDevice {
 public:
  /// An offscreen context drawing `width` x `height` pictures. Opening again resizes.
  static bool OpenOffscreen(int width, int height, std::string& error);
  /// The size of offscreen pictures from the next frame on.
  static void SetOffscreenSize(int width, int height);
  /// Sets the context attributes a window needs; call after SDL's video start and
  /// before creating the window.
  static void PrepareWindowAttributes();
  /// A context on an SDL window (an `SDL_Window*`) made with the OpenGL flag.
  static bool AttachWindow(void* sdlWindow, bool vsync, std::string& error);
  static void SetVsync(bool on);
  static void Close();
  static bool IsOpen();
  static bool IsOffscreen();
  /// GL_RENDERER and GL_VERSION of the open context.
  static std::string Description();
};

}  // namespace engine
