/*
 * Switches the audio module between OpenAL and silence. A new OpenAL backend is handed over only
 * once it is valid, so a failed open leaves the current one in place.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioModule.h"
#include "engine/audio/openal/OpenAlBackend.h"

namespace engine {

bool AudioDevice::OpenOpenAl(std::string& error) {
  auto backend = std::make_unique<openal::OpenAlBackend>();
  if (!backend->Valid()) {
    error = backend->Error();
    return false;
  }
  AudioModule::Get().SetBackend(std::move(backend));
  return true;
}

void AudioDevice::UseSilent() { AudioModule::Get().SetBackend(nullptr); }

bool AudioDevice::IsSilent() { return AudioModule::Get().IsSilent(); }

std::string AudioDevice::Description() {
  // Any backend other than OpenAL's is described as silent.
  auto* al = dynamic_cast<openal::OpenAlBackend*>(&AudioModule::Get().Backend());
  return al ? "OpenAL: " + al->DeviceName() : "silent";
}

}  // namespace engine
