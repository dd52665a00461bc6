/*
 * Keeps the master volume and the pause flag in globals and passes each change to the current
 * backend; AudioModule::SetBackend reads them back to bring a new backend to the same state.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"
#include "engine/base/Math.h"

namespace engine {
namespace {
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
  g_volume = Clamp01(volume);
  AudioModule::Get().Backend().SetMasterVolume(g_volume);
}

bool AudioListener::Paused() { return g_paused; }

void AudioListener::SetPaused(bool paused) {
  g_paused = paused;
  AudioModule::Get().Backend().SetAllPaused(paused);
}

}  // namespace engine
