#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/base/Math.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), mute(o.mute),
      playOnAwake(o.playOnAwake), spatialBlend(o.spatialBlend), priority(o.priority) {}

void AudioSource::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("volume", volume);
  v("pitch", pitch);
  v("loop", loop);
  v("mute", mute);
  v("playOnAwake", playOnAwake);
  v("spatialBlend", spatialBlend);
  v("priority", priority);
}

void AudioSource::OnEnable() {
  AudioModule::Get().AddSource(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  AudioModule::Get().RemoveSource(*this);
}

VoiceParams AudioSource::Params(float scale) const {
  return {Clamp01(volume * scale), Clamp(pitch, 0.0f, 3.0f), loop, mute};
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip) return;
  AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main) b.Stop(_voices->main);
  _voices->paused = false;
  _voices->main = b.Start(clip, Params(), 0.0f, false);
}

void AudioSource::Stop() {
  AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main) b.Stop(_voices->main);
  for (auto& [id, _] : _voices->shots) b.Stop(id);
  _voices->main = 0;
  _voices->paused = false;
  _voices->shots.clear();
}

void AudioSource::Pause() {
  if (!_voices->main) return;
  AudioModule::Get().Backend().SetPaused(_voices->main, true);
  _voices->paused = true;
}

void AudioSource::UnPause() {
  if (!_voices->main || !_voices->paused) return;
  AudioModule::Get().Backend().SetPaused(_voices->main, false);
  _voices->paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!IsActiveAndEnabled() || !oneShot) return;
  VoiceParams p = Params(volumeScale);
  p.loop = false;
  const VoiceId id = AudioModule::Get().Backend().Start(oneShot, p, 0.0f, true);
  if (id) _voices->shots.emplace_back(id, volumeScale);
}

bool AudioSource::IsPlaying() const {
  const AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main && !_voices->paused && b.IsActive(_voices->main)) return true;
  return std::any_of(_voices->shots.begin(), _voices->shots.end(), [&](const auto& s) { return b.IsActive(s.first); });
}

float AudioSource::Time() const {
  return _voices->main ? AudioModule::Get().Backend().Position(_voices->main) : 0.0f;
}

void AudioSource::Sync() {
  AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main) {
    if (b.IsActive(_voices->main))
      b.Update(_voices->main, Params());
    else
      _voices->main = 0;
  }
  auto& shots = _voices->shots;
  std::erase_if(shots, [&](const auto& s) { return !b.IsActive(s.first); });
  for (auto& [id, scale] : shots) {
    VoiceParams p = Params(scale);
    p.loop = false;
    b.Update(id, p);
  }
}

}  // namespace engine
