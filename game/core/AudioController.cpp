/*
 * Plays one-shot sounds through a shared source under a per-frame cap and switches all sound on
 * and off. Requests end in PlayOneShot, which counts them, and LateUpdate clears the count for the
 * next frame. One live instance publishes itself in Controller, and a duplicate deletes its own
 * object. The on/off flag is static, so it outlives the instance.
 */
#include "game/core/AudioController.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void AudioController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_audioSource", _audioSource);
  v("_holdAudio", _holdAudio);
  v("maxSounds", maxSounds);
  v("soundsPerFrame", soundsPerFrame);
}

void AudioController::Awake() {
  AudioController* existing = Controller.Get();
  // An instance already being destroyed does not count, so a new one can take over while the old
  // one is on its way out.
  if (existing && existing != this && !existing->IsDestroying()) {
    SetEnabled(false);
    engine::Destroy(gameObject());
    return;
  }
  Controller = this;
}

void AudioController::OnDestroy() {
  // The comparison keeps a duplicate or an already replaced controller from clearing the live
  // one's reference.
  if (Controller == this) Controller.Reset();
}

void AudioController::LateUpdate() {
  if (soundsPerFrame > 0) soundsPerFrame = 0;
}

void AudioController::PlaySound(const std::shared_ptr<engine::AudioClip>& sound) {
  if (_soundOn) PlayOneShot(sound);
}

void AudioController::PlayOneShot(const std::shared_ptr<engine::AudioClip>& sound) {
  ++soundsPerFrame;
  // Dropped requests are counted too: with maxSounds at 2, the third request raises the count to 3
  // and is not played.
  if (soundsPerFrame > maxSounds || !_audioSource) return;
  _audioSource->pitch = engine::Random::Range(0.95f, 1.05f);
  _audioSource->PlayOneShot(sound);
}

void AudioController::BuildingBreak() {
  if (_buildingBreak.empty()) return;
  PlaySound(_buildingBreak[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_buildingBreak.size())))]);
}

// Skips the _soundOn test in PlaySound but still uses up one of the frame's sounds.
void AudioController::ClickUI() { PlayOneShot(buttonClick); }

void AudioController::StopSound() {
  if (_audioSource) _audioSource->Stop();
}

void AudioController::SetMute() {
  // Flipped first, because the mutes and the listener's volume below are all derived from the new
  // value.
  _soundOn = !_soundOn;
  if (_audioSource) _audioSource->mute = !_soundOn;
  if (_holdAudio) _holdAudio->mute = !_soundOn;
  engine::AudioListener::SetVolume(_soundOn ? 1.0f : 0.0f);
}
