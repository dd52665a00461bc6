#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What a run is told on the command line.
struct RunOptions {
  // The limits of the command line: beyond them a run would never end or its frame count
  // would not fit in a number.
  static constexpr long MaxFrames = 1'000'000'000L;
  static constexpr double MaxSeconds = 1'000'000.0;  // eleven and a half days
  static constexpr double MinFrameTime = 1e-4;
  static constexpr double MaxFrameTime = 1.0;

  bool headless = false;
  std::string scene;            // first scene; empty: the game's own first scene
  std::string scriptPath;
  std::string recordPath;       // the player's input of the run, written as a script
  std::optional<long> frames;   // stop after this many frames
  std::optional<double> seconds;  // or after this much run time
  std::optional<std::uint32_t> seed;
  std::string statsPath;
  std::string screenshotPath;
  std::string dataDir;
  std::string picturesDir;  // where shared screenshots go; headless default: <data>/pictures
  float frameTime = 1.0f / 60.0f;
  /// Headless runs only: play the sound through OpenAL (ALSOFT_CONF picks the output, such
  /// as a wave file) and keep the frames to the clock, as sound plays in real time.
  bool sound = false;
  /// Headless runs only: mix the sound frame by frame into this wave file instead, so the
  /// file follows the run's own clock and the frames need not keep to the wall clock.
  std::string soundFile;
  int width = 1280;
  int height = 720;
};

/// Runs the frame loop without a window: fixed frame time, scripted input, silent audio.
class HeadlessHost {
 public:
  /// Writes a PNG of the last rendered frame; the renderer installs one.
  using ScreenshotWriter = std::function<bool(const std::string& path, std::string& error)>;
  static void SetScreenshotWriter(ScreenshotWriter writer);
  static const ScreenshotWriter& GetScreenshotWriter();

  /// Returns the process exit code: 0 on success, 1 when the run could not do what it was asked.
  static int Run(const RunOptions& options);
  /// Writes the standard figures of a finished run and then the file, if asked for.
  static bool WriteStats(const RunOptions& options, double wallSeconds, std::string& error);
  /// The comment lines a --record script starts with: where it came from and how to replay it.
  static std::vector<std::string> RecordingHeader(const RunOptions& options, float frameTime);
};

}  // namespace engine
