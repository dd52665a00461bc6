#include "game/core/AudioController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/Audio/AudioController.h"

void AudioController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_audioSource", _audioSource);
  v("_holdAudio", _holdAudio);
  v("maxSounds", maxSounds);
  v("soundsPerFrame", soundsPerFrame);
}

void AudioController::Awake() {
  AudioController* existing = Controller.Get();
  if (existing && existing != this && !existing->IsDestroying()) {
    SetEnabled(false);
    engine::Destroy(gameObject());
    return;
  }
  Controller = this;
  // The stored switch, even before the scene's interface audio applies it.
  Orvane::Audio::AudioController::RestoreMutes();
  SyncSoundOn();
}

void AudioController::OnEnable() {
  // The settings window's switch changes the same mute.
  *_muteChanged = Orvane::Audio::AudioController::onMuteChangedE.Subscribe([] { SyncSoundOn(); });
}

void AudioController::OnDisable() { _muteChanged->Reset(); }

void AudioController::OnDestroy() {
  _muteChanged->Reset();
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
  // Not the listener's master volume: that would silence the music too, which has a switch
  // of its own, and the settings window would show sound on while the game was silent.
  Orvane::Audio::AudioController::ToggleMute(engine::AudioGroup::Effects);
  SyncSoundOn();
}

void AudioController::SyncSoundOn() {
  _soundOn = !engine::AudioMixer::Mute(engine::AudioGroup::Effects);
  if (AudioController* audio = Controller.Get()) {
    if (audio->_audioSource) audio->_audioSource->mute = !_soundOn;
    if (audio->_holdAudio) audio->_holdAudio->mute = !_soundOn;
  }
}
