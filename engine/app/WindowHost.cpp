/*
 * Runs the game in an SDL window until the window closes, a limit is reached, the script or the
 * game quits, or a stop signal comes. Each turn of the loop stamps the recorder, pumps SDL events
 * into the input queue, lets the script player add its own, runs one frame and waits out the rest
 * of its time. After the loop the recording, screenshot and statistics are written while the
 * devices are still open, and then everything is closed.
 */
#include "engine/app/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // tolower is undefined for negative values, which a plain char from a non-ASCII key name can be,
  // hence the unsigned char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

/// The refresh rate of the window's display, 60 when it is unknown.
int DisplayRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when it does not know it.
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

/// Turns SDL events into Input's queue.
class EventPump {
 public:
  explicit EventPump(SDL_Window* window) : _window(window) { UpdateSize(); }

  /// False once the window asked to close.
  bool Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
          break;
        case SDL_MOUSEMOTION:
          // SDL marks mouse events it makes from touches with this id. Touch already queues the
          // pointer for those, so taking them here would double the input.
          if (e.motion.which != SDL_TOUCH_MOUSEID) Input::Writer::PointerMoved(FromWindow(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          if (const int b = ButtonIndex(e.button.button); b >= 0) {
            // Moves the pointer first, so the press or release lands where the click happened even
            // if no motion event came before it.
            Input::Writer::PointerMoved(FromWindow(e.button.x, e.button.y));
            Input::Writer::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
          }
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which != SDL_TOUCH_MOUSEID)
            Input::Writer::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // Auto-repeat is dropped, so a held key is queued as one press and one release.
          if (e.key.repeat) break;
          if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
          Input::Writer::Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Touch(e.tfinger, e.type); break;
        default: break;
      }
    }
    return true;
  }

 private:
  void UpdateSize() {
    SDL_GetWindowSize(_window, &_windowW, &_windowH);
    SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
    Device::SetScreenSize(_drawW, _drawH);
  }

  /// Window coordinates (top-left, points) to screen pixels (bottom-left).
  Vec2 FromWindow(int x, int y) const {
    const float sx = static_cast<float>(_drawW) / static_cast<float>(std::max(1, _windowW));
    const float sy = static_cast<float>(_drawH) / static_cast<float>(std::max(1, _windowH));
    // SDL counts y down from the top, so it is flipped before scaling. With a 1280x720 window
    // drawn at 2560x1440, a click at (100, 20) becomes (200, 1400).
    return {static_cast<float>(x) * sx, static_cast<float>(_windowH - y) * sy};
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refreshed at once, so events still waiting in this pump are scaled with the new size.
    UpdateSize();
  }

  void Touch(const SDL_TouchFingerEvent& f, Uint32 type) {
    const Vec2 p{f.x * static_cast<float>(_drawW), (1.0f - f.y) * static_cast<float>(_drawH)};
    int id;
    if (type == SDL_FINGERDOWN) {
      // Small stable ids: the lowest one free.
      id = 0;
      while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
      // If fingers 0 and 1 are down and 0 lifts, the next one down gets 0 again, while 1 keeps its
      // id.
      _fingers[f.fingerId] = id;
    } else {
      auto it = _fingers.find(f.fingerId);
      if (it == _fingers.end()) return;
      id = it->second;
    }
    const TouchPhase phase =
        type == SDL_FINGERDOWN ? TouchPhase::Began : (type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
    Input::Writer::TouchEvent(id, phase, p);
    // The first finger down is also the mouse's button 0, until it lifts.
    if (type == SDL_FINGERDOWN && !_primary) _primary = f.fingerId;
    // When this finger lifts, another one still down does not take over the pointer; only a new
    // press can.
    if (_primary && *_primary == f.fingerId) {
      Input::Writer::PointerMoved(p);
      if (type == SDL_FINGERDOWN) Input::Writer::MouseButton(0, true);
      if (type == SDL_FINGERUP) {
        Input::Writer::MouseButton(0, false);
        _primary.reset();
      }
    }
    if (type == SDL_FINGERUP) _fingers.erase(f.fingerId);
  }

  SDL_Window* _window;
  int _windowW = 1, _windowH = 1, _drawW = 1, _drawH = 1;
  std::map<SDL_FingerID, int> _fingers;
  std::optional<SDL_FingerID> _primary;
};

}  // namespace

int WindowHost::Run(const RunOptions& options) {
  std::optional<ScriptPlayer> player;
  // Loaded first, so a bad script ends the run before a window opens.
  if (!ScriptPlayer::ForRun(options.scriptPath, player)) return 1;

  // Touches arrive as touches; we make the mouse events for the first one ourselves.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SIGTERM and SIGINT are ours (they stop the run cleanly), not SDL's.
  StopSignals::Install();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("no window: ") + SDL_GetError() + " (try --headless)");
    return 1;
  }
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see
  // would run for ever, so say so instead.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    Log::Error("no display to open a window on (video driver '" + driver + "'); run with --headless");
    SDL_Quit();
    return 1;
  }
  // SDL applies OpenGL attributes when a window is created, so they have to be set before that
  // call.
  RenderDevice::PrepareWindowAttributes();
  SDL_Window* window =
      SDL_CreateWindow("Rubbletown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  std::string error;
  if (!window || !RenderDevice::AttachWindow(window, true, error)) {
    Log::Error("no OpenGL window: " + (window ? error : std::string(SDL_GetError())));
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  if (!AudioDevice::OpenOpenAl(error)) Log::Warning("no sound: " + error);

  EventPump pump(window);
  std::optional<InputRecorder> recorder;
  if (!options.recordPath.empty()) {
    recorder.emplace();
    recorder->Start(HeadlessHost::RecordingHeader(options, 0.0f));
    if (player) player->SetRecorder(&*recorder);
  }
  const auto start = Clock::now();
  auto last = start;
  long frame = 0;
  const long frameLimit = options.frames.value_or(-1);
  bool running = true;
  while (running) {
    // Set before Pump, because the recorder stamps events as they are queued; the script's input
    // in this turn gets the same time.
    if (recorder) recorder->SetTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!pump.Pump()) break;
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (options.seconds && elapsed >= *options.seconds) break;
    if (player) {
      player->Advance(elapsed);
      if (player->QuitRequested()) break;
    }
    // The first frame has no earlier one to measure from, so it takes a nominal 1/60 s. The floor
    // of 1e-4 below keeps the step above zero when two turns follow closely.
    const float dt = frame == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    last = now;
    FrameLoop::RunFrame(std::max(dt, 1e-4f));
    ++frame;
    if (Application::QuitRequested() || StopSignals::Received()) running = false;
    // Tested after the frame: with a limit of 3 the loop ends once frame is 3.
    if (frameLimit >= 0 && frame >= frameLimit) running = false;
    // The two flags should be opposites, so equal values mean the screen saver is in the wrong
    // state; SDL is called only to correct that.
    if (Application::NeverSleep() == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
      if (Application::NeverSleep())
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }
    // With a target rate, wait out the rest of the frame. Otherwise vsync paces it; where
    // swaps do not wait (virtual displays), frames are held to the display's rate.
    int fps = Time::TargetFrameRate();
    if (fps <= 0) fps = DisplayRate(window);
    const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // At 60 frames a second the frame is due 16.7 ms after now. If 5 ms are used up, this sleeps
    // until about 16.2 ms, waking early to allow for a late wake-up; if a vsync wait already took
    // 16 ms, less than 1 ms is left and it does not sleep.
    if (Clock::now() < due - std::chrono::milliseconds(1)) std::this_thread::sleep_until(due - std::chrono::microseconds(500));
  }

  int code = 0;
  // Finish also removes the input observer, which points at this recorder, so it has to run before
  // the recorder goes away. A failure here or below sets the exit code but does not stop the
  // remaining outputs.
  if (recorder && !recorder->Finish(options.recordPath, std::chrono::duration<double>(Clock::now() - start).count(), error)) {
    Log::Error(error);
    code = 1;
  }
  if (!options.screenshotPath.empty() && !ScreenCapture::WritePng(options.screenshotPath, error)) {
    Log::Error("screenshot failed: " + error);
    code = 1;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (!HeadlessHost::WriteStats(options, wall, error)) {
    Log::Error(error);
    code = 1;
  }
  if (player && !player->Errors().empty()) code = 1;
  // Comes last so that the signal's code replaces a 1 from the steps above: SIGTERM, number 15,
  // gives 143.
  if (StopSignals::Received()) {
    Log::Info("stopped by signal " + std::to_string(StopSignals::Received()));
    code = StopSignals::ExitCode();
  }
  AudioDevice::UseSilent();
  // The render device was attached to the window, so it is closed before the window is destroyed,
  // and SDL itself goes last.
  RenderDevice::Close();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace engine
