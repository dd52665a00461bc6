/*
 * Opens an OpenGL 3.3 core context, on a window the host passes in or offscreen, and installs a
 * GlBackend that draws through it in RenderModule. The offscreen route tries a hidden SDL window
 * first and falls back to a surfaceless EGL context. What was opened is kept in one state object,
 * which the backend's size and present callbacks read when they are called. Closing drops the
 * backend first, then the contexts, the window if it is ours, and the video subsystem if it was
 * started here.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {
namespace {

// The defaults mean that nothing is open: ReleaseContexts tests the handles against them before
// freeing, then puts them all back.
struct DeviceState {
  SDL_Window* window = nullptr;   // the host's window, or our hidden offscreen one
  SDL_GLContext context = nullptr;
  EGLDisplay eglDisplay = EGL_NO_DISPLAY;  // the fallback: a surfaceless EGL context
  EGLContext eglContext = EGL_NO_CONTEXT;
  bool offscreen = false;
  bool ownsVideo = false;
  int width = 0, height = 0;      // offscreen picture size
};
DeviceState g;

// SDL applies these when a window and its context are created, so they must be set before either;
// a host making its own window gets them through PrepareWindowAttributes.
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth target
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Needs a current context and g.offscreen already set. On failure the context stays open, so both
// callers follow up with Close.
bool StartBackend(std::string& error) {
  // epoxy reports ten times the major version plus the minor: a 3.1 context gives 31, is refused,
  // and is printed as 3.1 by the division and remainder.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  gl::GlBackend::SizeFn size;
  gl::GlBackend::PresentFn present;
  if (g.offscreen) {
    // Offscreen, present stays empty and the size is read from g at each call, so a later
    // SetOffscreenSize needs no new backend.
    size = [](int& w, int& h) {
      w = g.width;
      h = g.height;
    };
  } else {
    size = [](int& w, int& h) { SDL_GL_GetDrawableSize(g.window, &w, &h); };
    present = [](unsigned fbo, int w, int h) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      SDL_GL_SwapWindow(g.window);
    };
  }
  auto backend = std::make_unique<gl::GlBackend>(std::move(size), std::move(present));
  // Tested before the hand-over, so a backend without shaders is not installed; it is destroyed on
  // return, while the context still exists.
  if (!backend->Valid()) {
    error = "the built-in shaders did not build on this driver (see the log)";
    return false;
  }
  RenderModule::Get().SetBackend(std::move(backend));
  Log::Info("renderer: " + RenderDevice::Description());
  return true;
}

/// Mesa's surfaceless platform: a context with no window system at all. Frames go to
/// the backend's own targets, so no surface is needed.
bool OpenSurfacelessEgl(std::string& error) {
  // Only client extensions can be asked for before a display exists, hence EGL_NO_DISPLAY; if
  // either is absent, display stays unset and the next test fails.
  EGLDisplay display = EGL_NO_DISPLAY;
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
      epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error += "; no surfaceless EGL display";
    return false;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // No surface type is named, so EGL looks for window configs and may match none; count is then 0
  // and the context is requested without a config.
  eglChooseConfig(display, configAttributes, &config, 1, &count);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = EGL_NO_CONTEXT;
  // EGL starts out bound to OpenGL ES, so desktop GL has to be bound before the context is
  // created.
  if (eglBindAPI(EGL_OPENGL_API))
    context = eglCreateContext(display, count > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    error += "; no surfaceless EGL context";
    return false;
  }
  // g is filled only after full success; the failures above free their own locals.
  g.eglDisplay = display;
  g.eglContext = context;
  return true;
}

// A failure returns with g partly filled; OpenOffscreen clears that with ReleaseContexts before it
// tries EGL.
bool OpenSdlOffscreen(std::string& error) {
  g.offscreen = true;  // the hidden window is ours to destroy
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // No display needed: SDL's offscreen driver gives an EGL context on Mesa's software rasteriser.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no offscreen video: ") + SDL_GetError();
      return false;
    }
    // Stays false when video was already running, so ReleaseContexts does not shut down a
    // subsystem the host started.
    g.ownsVideo = true;
  }
  SetContextAttributes();
  g.window = SDL_CreateWindow("Rubbletown offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!g.window) {
    error = std::string("no offscreen surface: ") + SDL_GetError();
    return false;
  }
  g.context = SDL_GL_CreateContext(g.window);
  if (!g.context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The context goes before its window, and the window before the video subsystem it lives in. A
// host's window is left alone, since AttachWindow sets offscreen to false.
void ReleaseContexts() {
  if (g.context) SDL_GL_DeleteContext(g.context);
  if (g.offscreen && g.window) SDL_DestroyWindow(g.window);
  if (g.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (g.eglContext != EGL_NO_CONTEXT) {
    eglMakeCurrent(g.eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(g.eglDisplay, g.eglContext);
    eglTerminate(g.eglDisplay);
  }
  g = DeviceState{};
}

bool IsCurrent() { return g.context != nullptr || g.eglContext != EGL_NO_CONTEXT; }

}  // namespace

// A device already open offscreen is kept and only resized; one open on a window is closed first.
bool RenderDevice::OpenOffscreen(int width, int height, std::string& error) {
  if (IsCurrent() && g.offscreen) {
    SetOffscreenSize(width, height);
    return true;
  }
  if (IsCurrent()) Close();
  // SDL's offscreen driver first; Mesa's surfaceless EGL when SDL has no such driver.
  if (!OpenSdlOffscreen(error)) {
    // This also resets the offscreen flag, which is why it is set again below. SDL's message stays
    // in error, so an EGL failure is appended to it.
    ReleaseContexts();
    if (!OpenSurfacelessEgl(error)) return false;
    error.clear();
  }
  g.offscreen = true;
  SetOffscreenSize(width, height);
  if (!StartBackend(error)) {
    Close();
    return false;
  }
  return true;
}

void RenderDevice::SetOffscreenSize(int width, int height) {
  // Sizes below 1 are raised to 1: 0 by 480 becomes 1 by 480.
  g.width = width > 0 ? width : 1;
  g.height = height > 0 ? height : 1;
}

void RenderDevice::PrepareWindowAttributes() { SetContextAttributes(); }

bool RenderDevice::AttachWindow(void* sdlWindow, bool vsync, std::string& error) {
  if (g.context) Close();
  g.window = static_cast<SDL_Window*>(sdlWindow);
  g.offscreen = false;
  g.context = SDL_GL_CreateContext(g.window);
  if (!g.context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    g.window = nullptr;
    return false;
  }
  SetVsync(vsync);
  if (!StartBackend(error)) {
    Close();
    return false;
  }
  return true;
}

void RenderDevice::SetVsync(bool on) {
  if (!g.context) return;
  // Adaptive sync first; plain vsync where the driver has no late swaps.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void RenderDevice::Close() {
  // The backend frees its GL objects while the context is still current.
  RenderModule::Get().SetBackend(nullptr);
  ReleaseContexts();
}

bool RenderDevice::IsOpen() { return IsCurrent(); }
bool RenderDevice::IsOffscreen() { return IsCurrent() && g.offscreen; }

std::string RenderDevice::Description() {
  if (!IsCurrent()) return "none";
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

}  // namespace engine
