#pragma once
#include <string>

namespace engine {

/// The sound output. Runs start silent; a windowed run opens the OpenAL device, and
/// falls back to silence when the machine has no sound output.
class AudioDevice {
 public:
  static bool OpenOpenAl(std::string& error);
  /// Back to the silent backend (closes OpenAL).
  static void UseSilent();
  static bool IsSilent();
  /// "silent" or "OpenAL: <device name>".
  static std::string Description();
};

}  // namespace engine
