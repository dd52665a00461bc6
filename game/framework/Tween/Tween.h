#pragma once
#include "engine/scene/Behaviour.h"

namespace Orvane::Tween {

/// Where a tween is: moving open, at rest (open or closed), or moving closed.
enum class CurrentState { Expand = 0, Idle = 1, Shrink = 2 };

/// An interface element that opens and closes with a movement. While it moves it is not
/// idle and ignores further requests.
class Tween : public engine::Behaviour {
 public:
  /// Seconds to wait before the next movement starts.
  float delayTransition = 0.0f;

  /// `close`: closes an open tween (nothing when it is closed); otherwise toggles it.
  virtual void TriggerTransition(bool close) = 0;
  /// One step of movement.
  virtual void CheckTween() = 0;
  /// At rest.
  virtual bool CheckIdle() const { return false; }
  /// Open, or opening.
  virtual bool CheckOpen() const { return false; }

  /// The interface's step of this frame: the frame's duration undone of the time scale, so
  /// slow motion does not slow the interface (a stopped clock still moves it).
  static float InterfaceStep();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Orvane::Tween
