#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Time.h"

namespace engine {

AudioModule::AudioModule() : _backend(std::make_unique<SilentAudioBackend>()) {}

AudioModule& AudioModule::Get() {
  static AudioModule* module = [] {
    auto* m = new AudioModule();  // lives to the end: sources may leave during exit
    FrameLoop::AddModule(m, Order);
    return m;
  }();
  return *module;
}

void AudioModule::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices of the old backend are gone: sources forget them.
  for (AudioSource* s : _sources) s->Stop();
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  _backend->SetMasterVolume(AudioListener::Volume());
  _backend->SetAllPaused(AudioListener::Paused());
}

bool AudioModule::IsSilent() const { return dynamic_cast<const SilentAudioBackend*>(_backend.get()) != nullptr; }

void AudioModule::AddSource(AudioSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioModule::RemoveSource(AudioSource& source) { std::erase(_sources, &source); }

void AudioModule::AfterRender() {
  // Real time: sound keeps playing while the game is paused by its time scale.
  _backend->Advance(Time::UnscaledDeltaTime());
  for (AudioSource* s : _sources) s->Sync();
}

}  // namespace engine
