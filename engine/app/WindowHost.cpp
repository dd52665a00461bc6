/*
 * Runs the game in an SDL window. Run sets up signals, video, window, sound and optional
 * recording, then loops: SDL's events go into Input's queue, the script advances, one frame runs,
 * and the loop sleeps out what is left of the frame's time. EventPump does the translating and
 * holds the window size, open pads and touching fingers that this needs. Positions leave it as
 * pixels from the bottom-left. Set-up failures return 1 early, while problems at the end only
 * change the exit code, so the remaining output is still written.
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

// Keys reach Input under SDL's own names in lower case, so "Left Shift" becomes "left shift". The
// lambda takes unsigned char because std::tolower is undefined for negative values, which bytes of
// non-ASCII names can be.
std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// SDL numbers the middle button 2 and the right one 3, while Input gets right as 1 and middle as
// 2, so the value cannot simply be shifted down. Other buttons give -1, which Pump drops.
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
  // SDL reports a rate of 0 when it does not know it. The result must stay above 0 because Run
  // divides by it.
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

/// SDL's controller buttons and axes as Input's; false for those Input does not name.
bool PadButton(Uint8 button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = GamepadButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
    default: return false;
  }
}

/// An SDL axis reading as Input's value: sticks to -1..1 with y turned up, triggers to 0..1.
bool PadAxis(Uint8 axis, Sint16 raw, GamepadAxis& out, float& value) {
  // The range of Sint16 is lopsided: -32768 / 32767 is slightly below -1, so the clamp brings it
  // back to exactly -1.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; value = v; return true;
    // SDL's stick y grows downwards, so a stick pushed fully up reads -32768 and comes out as 1.
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; value = -v; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; value = v; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; value = -v; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; value = std::max(v, 0.0f); return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; value = std::max(v, 0.0f); return true;
    default: return false;
  }
}

/// Turns SDL events into Input's queue.
class EventPump {
 public:
  // The sizes are read at once, so that the first event is already converted with the real scale
  // and Device knows the screen before the first frame.
  explicit EventPump(SDL_Window* window) : _window(window) { UpdateSize(); }
  ~EventPump() { ClosePads(); }
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  /// Closes every open pad (before SDL goes).
  void ClosePads() {
    // Emptying the map makes a second call harmless. Run closes the pads before SDL_Quit, and the
    // destructor, which runs after it, then finds nothing to close.
    for (auto& [_, pad] : _pads) SDL_GameControllerClose(pad);
    _pads.clear();
  }

  /// False once the window asked to close.
  bool Pump() {
    SDL_Event e;
    // Drains everything waiting, so a frame sees all input up to now. A close request returns at
    // once and leaves later events unread, as no further frame will run.
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
          // One resize can raise both events. UpdateSize reads the sizes afresh from SDL, so
          // running it twice does no harm.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
          // Minimised or hidden the game is in the background, as a phone's app is when paused.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
            Application::SetPaused(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            Application::SetPaused(false);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) Input::Writer::PointerMoved(FromWindow(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          if (const int b = ButtonIndex(e.button.button); b >= 0) {
            // The position is queued before the button, so the click lands where it was made even
            // if no motion event came first.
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
          // A held key makes SDL send repeated key-downs; only the real press and release go on.
          if (e.key.repeat) break;
          // F11 is still passed on as a key after the toggle.
          if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
          Input::Writer::Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Touch(e.tfinger, e.type); break;
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        // The event's pad id is not used: all open pads feed the same set of axes and buttons.
        case SDL_CONTROLLERAXISMOTION: {
          GamepadAxis axis;
          float value = 0.0f;
          if (PadAxis(e.caxis.axis, e.caxis.value, axis, value)) Input::Writer::GamepadAxisMoved(axis, value);
          break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
          GamepadButton button;
          if (PadButton(e.cbutton.button, button))
            Input::Writer::GamepadButtonEvent(button, e.type == SDL_CONTROLLERBUTTONDOWN);
          break;
        }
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
    // Points and pixels differ on high-density displays. With an 800x600 window drawn at
    // 1600x1200, point (100, 50) becomes (200, 1100). The max keeps a window of size 0 from
    // dividing by zero.
    const float sx = static_cast<float>(_drawW) / static_cast<float>(std::max(1, _windowW));
    const float sy = static_cast<float>(_drawH) / static_cast<float>(std::max(1, _windowH));
    return {static_cast<float>(x) * sx, static_cast<float>(_windowH - y) * sy};
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSize();
  }

  void Touch(const SDL_TouchFingerEvent& f, Uint32 type) {
    // SDL gives touches as fractions of the window with y down: on a drawable 1200 high, y 0.25
    // becomes 900.
    const Vec2 p{f.x * static_cast<float>(_drawW), (1.0f - f.y) * static_cast<float>(_drawH)};
    int id;
    if (type == SDL_FINGERDOWN) {
      // Small stable ids: the lowest one free.
      id = 0;
      while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
      // With fingers 0 and 1 down, lifting 0 and touching again gives the new finger 0, while the
      // other keeps 1.
      _fingers[f.fingerId] = id;
    } else {
      auto it = _fingers.find(f.fingerId);
      // A move or lift of a finger whose press was not seen has no id to report, so it is dropped.
      if (it == _fingers.end()) return;
      id = it->second;
    }
    const TouchPhase phase =
        type == SDL_FINGERDOWN ? TouchPhase::Began : (type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved);
    Input::Writer::TouchEvent(id, phase, p);
    // The first finger down is also the mouse's button 0, until it lifts.
    if (type == SDL_FINGERDOWN && !_primary) _primary = f.fingerId;
    // When the primary finger lifts, fingers still down do not take over the mouse; the next
    // finger pressed does.
    if (_primary && *_primary == f.fingerId) {
      Input::Writer::PointerMoved(p);
      if (type == SDL_FINGERDOWN) Input::Writer::MouseButton(0, true);
      if (type == SDL_FINGERUP) {
        Input::Writer::MouseButton(0, false);
        _primary.reset();
      }
    }
    // Erased last, because the Ended touch above still needed the id. From here the id is free
    // again.
    if (type == SDL_FINGERUP) _fingers.erase(f.fingerId);
  }

  /// Opens the pad at device index `index`; pads already open at start arrive this way too.
  void OpenPad(int index) {
    // Device indexes shift as devices come and go, so pads are stored under their instance id,
    // which is also what the removal event carries. Joysticks without a controller mapping are
    // skipped.
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) {
      Log::Warning(std::string("game controller not opened: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a pad that is already open returns the same one with its reference count raised;
    // this close gives back the extra reference.
    if (_pads.count(id)) {
      SDL_GameControllerClose(pad);
      return;
    }
    _pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("game controller: ") + (name ? name : "unnamed"));
    Input::Writer::GamepadCount(static_cast<int>(_pads.size()));
  }
  /// Closes the pad whose instance id is `id`.
  void ClosePad(SDL_JoystickID id) {
    auto it = _pads.find(id);
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->second);
    _pads.erase(it);
    Input::Writer::GamepadCount(static_cast<int>(_pads.size()));
  }

  // Not owned: Run creates and destroys the window.
  SDL_Window* _window;
  std::map<SDL_JoystickID, SDL_GameController*> _pads;
  int _windowW = 1, _windowH = 1, _drawW = 1, _drawH = 1;
  std::map<SDL_FingerID, int> _fingers;
  std::optional<SDL_FingerID> _primary;
};

}  // namespace

// The script is loaded before SDL starts, so a bad one returns 1 with nothing to clean up.
int WindowHost::Run(const RunOptions& options) {
  std::optional<ScriptPlayer> player;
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
  // Game controllers are welcome but not needed: without the subsystem the game plays on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("no game controllers: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see
  // would run for ever, so say so instead.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    Log::Error("no display to open a window on (video driver '" + driver + "'); run with --headless");
    SDL_Quit();
    return 1;
  }
  // SDL applies OpenGL attributes when a window is created, so they must be set before the call
  // below.
  RenderDevice::PrepareWindowAttributes();
  SDL_Window* window =
      SDL_CreateWindow("Rubbletown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  std::string error;
  // Attaching is tried only when there is a window; the message then comes from whichever step
  // failed.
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
    // The player keeps a plain pointer, so the recorder must stay in place for as long as the
    // player advances.
    if (player) player->SetRecorder(&*recorder);
  }
  const auto start = Clock::now();
  auto last = start;
  long frame = 0;
  // -1 means no limit. The count is tested after a frame has run, so a limit of 0 still runs one.
  const long frameLimit = options.frames.value_or(-1);
  bool running = true;
  while (running) {
    // Set before events and script commands are handled, so what the recorder is told in this pass
    // comes after this time stamp.
    if (recorder) recorder->SetTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!pump.Pump()) break;
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (options.seconds && elapsed >= *options.seconds) break;
    if (player) {
      player->Advance(elapsed);
      if (player->QuitRequested()) break;
    }
    // The first frame has no predecessor and takes a nominal 1/60 s. Later ones measure from start
    // of frame to start of frame, sleep included.
    const float dt = frame == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    last = now;
    // The floor of 0.1 ms keeps the frame time above zero when two readings nearly coincide.
    FrameLoop::RunFrame(std::max(dt, 1e-4f));
    ++frame;
    if (Application::QuitRequested() || StopSignals::Received()) running = false;
    if (frameLimit >= 0 && frame >= frameLimit) running = false;
    // Equal values mean a mismatch: the game wants no sleep while the screen saver is on, or the
    // reverse. SDL is called only then, not every frame.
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
    // The deadline counts from the start of this frame: at 50 fps it is 20 ms after now, whatever
    // the frame itself took.
    const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // Sleeping may overrun, so it aims 0.5 ms early and is skipped with 1 ms or less left. At 50
    // fps, a frame that took 5 ms sleeps until 19.5 ms.
    if (Clock::now() < due - std::chrono::milliseconds(1)) std::this_thread::sleep_until(due - std::chrono::microseconds(500));
  }
  // Leaving is the last time the game goes to the background (reminders are scheduled then).
  Application::SetPaused(true);

  int code = 0;
  if (recorder && !recorder->Finish(options.recordPath, std::chrono::duration<double>(Clock::now() - start).count(), error)) {
    Log::Error(error);
    code = 1;
  }
  // Taken before RenderDevice::Close, while the window and its OpenGL context still exist.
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
  // Checked last, so a signal's exit code replaces a 1 set above: SIGTERM gives 143 even if the
  // screenshot failed.
  if (StopSignals::Received()) {
    Log::Info("stopped by signal " + std::to_string(StopSignals::Received()));
    code = StopSignals::ExitCode();
  }
  // Taken down in reverse: sound and rendering let go first, then the pads and the window, and SDL
  // itself last, since the calls before it need it running.
  AudioDevice::UseSilent();
  RenderDevice::Close();
  pump.ClosePads();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace engine
