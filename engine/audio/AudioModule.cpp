#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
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
  // Voices of the old backend are gone: sources forget them. Loops (music, ambience) start
  // again on the new one; one-shots end with the old.
  std::vector<AudioSource*> looping;
  for (AudioSource* s : _sources) {
    if (s->loop && s->clip && s->IsPlaying()) looping.push_back(s);
    s->Stop();
  }
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  _backend->SetMasterVolume(AudioListener::Volume());
  _backend->SetAllPaused(AudioListener::Paused());
  for (AudioSource* s : looping) s->Play();
}

bool AudioModule::IsSilent() const { return dynamic_cast<const SilentAudioBackend*>(_backend.get()) != nullptr; }

void AudioModule::AddSource(AudioSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void AudioModule::RemoveSource(AudioSource& source) { std::erase(_sources, &source); }

void AudioModule::AfterRender() {
  // Real time: sound keeps playing while the game is paused by its time scale.
  _backend->Advance(Time::UnscaledDeltaTime());
  // The limiter looks at everything that plays before the new gains go out.
  float level = 0.0f;
  for (const AudioSource* s : _sources) level += s->Level();
  AudioMixer::Measure(level, Time::UnscaledDeltaTime());
  for (AudioSource* s : _sources) s->Sync();
}

}  // namespace engine
