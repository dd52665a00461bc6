#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A game controller's sticks and triggers. Sticks run from -1 to 1 with y up (pushed
/// forward is +1); triggers from 0 (released) to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// A game controller's buttons by position, named as on the common layout: A is the
/// bottom face button, B the right, X the left, Y the top.
enum class GamepadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// Input sampled once a frame. "Went down" and "went up" hold for every step of the
/// frame they happened in. Positions are pixels from the bottom-left corner, y up.
/// The primary pointer is mouse button 0 or the first touch.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();
  static Vec2 MouseScrollDelta();

  static int TouchCount();
  static Touch GetTouch(int index);

  /// Keys by name: letters and digits ("a", "1"), "escape", "space", "return",
  /// "left", "right", "up", "down", "left shift", "f11" and so on.
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static bool AnyKeyDown();

  /// The game controllers, seen as one: any connected pad moves the axes and presses the
  /// buttons. When the last pad goes, the axes read 0 and every button is up.
  static bool GamepadConnected();
  static float GetGamepadAxis(GamepadAxis axis);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  /// Names for scripts and logs: "a", "b", "x", "y", "back", "guide", "start", "leftstick",
  /// "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright";
  /// axes "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
  static bool GamepadButtonNamed(std::string_view name, GamepadButton& button);
  static bool GamepadAxisNamed(std::string_view name, GamepadAxis& axis);

  /// The host's side: events queue up and are sampled at the next frame.
  struct Writer {
    static void PointerMoved(const Vec2& position);
    static void MouseButton(int button, bool down);
    static void Scroll(const Vec2& delta);
    static void Key(std::string_view key, bool down);
    static void TouchEvent(int fingerId, TouchPhase phase, const Vec2& position);
    /// A pad came or went (`connected` is how many are there now). With none left, its
    /// axes return to 0 and its held buttons come up, so no stick or button stays stuck.
    static void GamepadCount(int connected);
    /// An axis's new value, clamped to its range (sticks -1..1, triggers 0..1).
    static void GamepadAxisMoved(GamepadAxis axis, float value);
    static void GamepadButtonEvent(GamepadButton button, bool down);
    /// Hears every pointer move, mouse button, key and game controller axis and button as it
    /// is queued, and each sampling (a session recorder: what comes after a sampling belongs
    /// to the next frame); an empty function stops it. A pad's axis or button comes with its
    /// index as `button`, its script name as `key`, and an axis's value as `position.x`.
    enum class Queued { Move, Button, Key, Sampled, PadAxis, PadButton };
    using Observer = std::function<void(Queued kind, int button, bool down, std::string_view key, const Vec2& position)>;
    static void SetObserver(Observer observer);
    /// Samples the queued events (frame loop, step 2).
    static void BeginFrame();
    static void Reset();
  };
};

}  // namespace engine
