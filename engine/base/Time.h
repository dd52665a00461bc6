#pragma once
#include <cstdint>

namespace engine {

/// Frame and game clocks. The frame loop writes them; everything else reads.
class Time {
 public:
  /// Scaled duration of this frame (at most 1/3 s), or the fixed step inside a physics step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// Length of one physics step in game time (default 0.02 s).
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  /// Game time since start: the sum of scaled frame durations.
  static float GameTime();
  /// Game time at the current physics step.
  static float FixedTime();
  /// Wall-clock seconds since start (headless: the sum of unscaled frame durations).
  static float RealtimeSinceStartup();
  static float UnscaledTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static std::int64_t FrameCount();
  /// Physics steps taken since start.
  static std::int64_t FixedStepCount();
  /// Frames per second the host aims for; -1 means the display's rate.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// True while physics steps run.
  static bool InFixedStep();

  /// Largest scaled frame duration.
  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

  /// Frame loop only.
  struct Writer {
    static void BeginFrame(float unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
  };
};

}  // namespace engine
