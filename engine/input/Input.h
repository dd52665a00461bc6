#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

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

  /// The host's side: events queue up and are sampled at the next frame.
  struct Writer {
    static void PointerMoved(const Vec2& position);
    static void MouseButton(int button, bool down);
    static void Scroll(const Vec2& delta);
    static void Key(std::string_view key, bool down);
    static void TouchEvent(int fingerId, TouchPhase phase, const Vec2& position);
    /// Hears every pointer move, mouse button and key as it is queued, and each sampling
    /// (a session recorder: what comes after a sampling belongs to the next frame); an empty
    /// function stops it.
    enum class Queued { Move, Button, Key, Sampled };
    using Observer = std::function<void(Queued kind, int button, bool down, std::string_view key, const Vec2& position)>;
    static void SetObserver(Observer observer);
    /// Samples the queued events (frame loop, step 2).
    static void BeginFrame();
    static void Reset();
  };
};

}  // namespace engine
