/*
 * Turns a source's fields into backend voices: one main voice for the clip, plus a list of
 * one-shots. Play and PlayOneShot first report the new level to AudioMixer, then start the voice
 * with the gain that results. After each frame AudioModule sums Level over its sources, updates
 * the limiter and calls Sync, which sends fresh parameters and forgets ended voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Math.h"

namespace engine {

// _voices is not copied, so the copy does not take over the voice ids of the original.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), mute(o.mute),
      playOnAwake(o.playOnAwake), spatialBlend(o.spatialBlend), priority(o.priority), group(o.group) {}

void AudioSource::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("volume", volume);
  v("pitch", pitch);
  v("loop", loop);
  v("mute", mute);
  v("playOnAwake", playOnAwake);
  v("spatialBlend", spatialBlend);
  v("priority", priority);
  v("group", group);
}

void AudioSource::OnEnable() {
  AudioModule::Get().AddSource(*this);
  if (playOnAwake && clip) Play();
}

// Stops first: once removed, the source gets no more Sync calls to update or forget its voices.
void AudioSource::OnDisable() {
  Stop();
  AudioModule::Get().RemoveSource(*this);
}

// The product is clamped before the gain applies: volume 0.8 with scale 2 gives 1, and a gain of
// 0.5 then makes it 0.5.
VoiceParams AudioSource::Params(float scale) const {
  return {Clamp01(volume * scale) * AudioMixer::Gain(group), Clamp(pitch, 0.0f, 3.0f), loop, mute};
}

// Leaves the limiter out, because the limiter is itself computed from the sum of these levels.
float AudioSource::GroupLevel() const {
  return AudioMixer::Mute(group) || mute ? 0.0f : AudioMixer::Volume(group);
}

float AudioSource::Level() const {
  const AudioBackend& b = AudioModule::Get().Backend();
  const float groupLevel = GroupLevel();
  if (groupLevel <= 0.0f) return 0.0f;
  // Seconds of clip ahead grow with the pitch.
  const float ahead = AudioMixer::LookAheadSeconds * std::max(pitch, 0.01f);
  float level = 0.0f;
  if (_voices->main && !_voices->paused && clip && b.IsActive(_voices->main))
    level += clip->PeakAhead(b.Position(_voices->main), ahead, loop) * Clamp01(volume);
  for (const auto& shot : _voices->shots)
    if (shot.clip && b.IsActive(shot.id))
      level += shot.clip->PeakAhead(b.Position(shot.id), ahead, false) * Clamp01(volume * shot.scale);
  return level * groupLevel;
}

// Replaces the main voice only; one-shots already started keep sounding.
void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip) return;
  AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main) b.Stop(_voices->main);
  _voices->paused = false;
  // Must come before Params, which reads the limiter that Admit may just have lowered.
  AudioMixer::Admit(clip->PeakAhead(0.0f, AudioMixer::LookAheadSeconds, loop) * Clamp01(volume) * GroupLevel());
  _voices->main = b.Start(clip, Params(), 0.0f, false);
}

void AudioSource::Stop() {
  AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main) b.Stop(_voices->main);
  for (auto& shot : _voices->shots) b.Stop(shot.id);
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
  AudioMixer::Admit(oneShot->PeakAhead(0.0f, AudioMixer::LookAheadSeconds, false) * Clamp01(volume * volumeScale) *
                    GroupLevel());
  VoiceParams p = Params(volumeScale);
  // Params copies the source's loop field; a looping shot would not end, and Sync would never drop
  // it.
  p.loop = false;
  const VoiceId id = AudioModule::Get().Backend().Start(oneShot, p, 0.0f, true);
  // The scale and clip are kept because Sync and Level work out the shot's volume and loudness
  // anew each frame.
  if (id) _voices->shots.push_back({id, volumeScale, oneShot});
}

bool AudioSource::IsPlaying() const {
  const AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main && !_voices->paused && b.IsActive(_voices->main)) return true;
  return std::any_of(_voices->shots.begin(), _voices->shots.end(), [&](const auto& s) { return b.IsActive(s.id); });
}

float AudioSource::Time() const {
  return _voices->main ? AudioModule::Get().Backend().Position(_voices->main) : 0.0f;
}

void AudioSource::Sync() {
  AudioBackend& b = AudioModule::Get().Backend();
  if (_voices->main) {
    // A paused voice still counts as active, so it keeps its id for UnPause.
    if (b.IsActive(_voices->main))
      b.Update(_voices->main, Params());
    else
      _voices->main = 0;
  }
  auto& shots = _voices->shots;
  std::erase_if(shots, [&](const auto& s) { return !b.IsActive(s.id); });
  for (auto& shot : shots) {
    VoiceParams p = Params(shot.scale);
    p.loop = false;
    b.Update(shot.id, p);
  }
}

}  // namespace engine
