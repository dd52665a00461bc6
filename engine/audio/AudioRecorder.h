#pragma once
#include <string>
#include <vector>

namespace engine {

/// One sound the silent backend was asked to play.
struct PlayedSound {
  std::string clip;
  float volume = 1.0f;  // the source's volume times the one-shot scale
  float pitch = 1.0f;
  float time = 0.0f;      // game time when it started
  float realTime = 0.0f;  // seconds since start-up when it started
  bool oneShot = false;
  bool loop = false;
  bool muted = false;
  float masterVolume = 1.0f;
};

/// What was played in this run without sound (headless runs, tests).
class AudioRecorder {
 public:
  static const std::vector<PlayedSound>& Played();
  /// How many times a clip of this name started.
  static int CountOf(const std::string& clipName);
  static void Clear();
  /// The silent backend's side.
  static void Record(PlayedSound sound);
};

}  // namespace engine
