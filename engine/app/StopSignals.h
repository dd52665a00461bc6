#pragma once

namespace engine {

/// SIGTERM and SIGINT (`kill`, `timeout`, Ctrl-C) ask the hosts to stop: the running frame
/// ends, the run saves and writes what it was asked to, and the process exits with 128 plus
/// the signal's number (143 for SIGTERM, 130 for SIGINT), as a shell expects.
class StopSignals {
 public:
  /// Installs the handlers (once); later calls do nothing. Installed before the video layer
  /// starts, so SDL leaves them in place instead of turning the signals into quit events.
  static void Install();
  /// The signal received since the start, or 0.
  static int Received();
  /// 128 + the signal received, or 0 when none came.
  static int ExitCode();
  /// Forgets a received signal (tests).
  static void Clear();
};

}  // namespace engine
