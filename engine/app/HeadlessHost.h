#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// What a run is told on the command line.
struct RunOptions {
  bool headless = false;
  std::string scene;            // first scene; empty: the game's own first scene
  std::string scriptPath;
  std::optional<long> frames;   // stop after this many frames
  std::optional<double> seconds;  // or after this much run time
  std::optional<std::uint32_t> seed;
  std::string statsPath;
  std::string screenshotPath;
  std::string dataDir;
  float frameTime = 1.0f / 60.0f;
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
};

}  // namespace engine
