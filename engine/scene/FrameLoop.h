#pragma once

namespace engine {

/// A backend that takes part in the frame: physics, visibility, rendering, audio.
/// Modules run in ascending `order` at each of their points.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// After input is sampled, before the physics and frame steps: the interface turns
  /// pointer input into its events here, so behaviours know what the pointer is over.
  virtual void BeforeUpdate() {}
  /// After the behaviours' physics steps and the routines waiting for one: simulate
  /// `step` seconds, then send contact and trigger notifications and joint breaks.
  virtual void FixedStep(float /*step*/) {}
  /// After the after-frame steps: recompute visibility and send its notifications.
  virtual void UpdateVisibility() {}
  /// Draw the frame (skipped by null backends).
  virtual void Render() {}
  /// After the end-of-frame routines: capture, audio bookkeeping.
  virtual void AfterRender() {}
  /// A requested scene load is about to replace the old scene (its objects still exist).
  virtual void OnSceneUnloaded() {}
};

/// The one frame loop; its steps, in order:
///  1 a requested scene load completes
///  2 input is sampled, then the modules' BeforeUpdate
///  3 physics steps while the accumulator holds one: pending starts, behaviours'
///    physics steps, routines waiting for a physics step, the modules' FixedStep
///  4 pending starts, frame steps, routines and delayed calls
///  5 after-frame steps
///  6 visibility
///  7 rendering, end-of-frame routines, capture
///  8 deferred destruction
class FrameLoop {
 public:
  static void AddModule(EngineModule* module, int order);
  static void RemoveModule(EngineModule* module);
  /// Runs one frame that lasted `unscaledSeconds` of real time.
  static void RunFrame(float unscaledSeconds);
  /// Physics steps still owed in the accumulator, in seconds.
  static float Accumulator();
  /// Resets clocks and the accumulator (tests, new runs).
  static void Reset();
};

}  // namespace engine
