#pragma once
#include <string>

namespace engine {

/// The sound of a headless run written to a wave file, mixed frame by frame on OpenAL Soft's
/// loopback device: every frame adds exactly its own length of sound, so what is heard at
/// second t of the file is what the game played at second t of its run, however fast or slow
/// the machine ran the frames.
class SoundCapture {
 public:
  /// Plays the sound through a loopback device from now on and opens the file (stereo 32-bit
  /// floats at 48 kHz). False with the reason when either cannot be done.
  static bool Start(const std::string& path, std::string& error);
  static bool Active();
  /// Mixes the next `seconds` of sound into the file (the fractions of a sample carry over).
  static void Advance(double seconds);
  /// Completes the file's header and goes back to the silent backend.
  static bool Finish(std::string& error);
};

}  // namespace engine
