#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The engine's log. Lines go to standard error and are kept for tests to read.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Level level, std::string_view text);

  /// Lines written since the last ClearCaptured.
  static const std::vector<Line>& Captured();
  static void ClearCaptured();
  /// True when some captured line contains `fragment`.
  static bool Contains(std::string_view fragment);
  /// Stops or restarts echoing to standard error (tests keep their output quiet).
  static void SetEcho(bool echo);
};

}  // namespace engine
