/*
 * Plays the interface's clicks and manages the stored mute switches of the effects and music
 * groups. A press on a sound or music button arrives through UIButtonAudio's event and flips the
 * mixer's mute, which is then stored, reported and announced to the switches that show it. The
 * mute functions are static and need no instance, while playing a sound needs the sources set on
 * the scene object.
 */
#include "game/framework/Audio/AudioController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Audio/UIButtonAudio.h"
#include "game/framework/UI/UIButton.h"

namespace Orvane::Audio {

namespace {

constexpr float PitchSpreadLow = 0.85f;
constexpr float PitchSpreadHigh = 1.15f;

}  // namespace

void AudioController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_audioSources", _audioSources);
}

void AudioController::Awake() {
  controller = this;
  RestoreMutes();
}

void AudioController::OnEnable() {
  engine::Ref<AudioController> self(this);
  *_buttonPressed = UI::UIButton::onUIButtonPressedE.Subscribe([self] {
    if (self) self->PlayButtonSound();
  });
  *_audioPressed = UIButtonAudio::onButtonPressedE.Subscribe([](engine::AudioGroup group) { ToggleMute(group); });
}

void AudioController::OnDisable() {
  _buttonPressed->Reset();
  _audioPressed->Reset();
}

void AudioController::OnDestroy() {
  _buttonPressed->Reset();
  _audioPressed->Reset();
  if (controller == this) controller.Reset();
}

void AudioController::LateUpdate() {
  // The count is static and outlives a single controller. Without this reset it would stay at the
  // limit and low-priority sounds would stop for good.
  if (_soundsForFrame > 0) _soundsForFrame = 0;
}

void AudioController::PlaySound(const std::shared_ptr<engine::AudioClip>& audioclip, int priority, float volume,
                                bool forcePitch) {
  // Higher priorities pass this test but still add to the count: after five sounds of priority 2,
  // a click in the same frame is dropped while another sound of priority 2 plays.
  if (priority <= 1 && _soundsForFrame >= MaxLowPrioritySounds) return;
  ++_soundsForFrame;
  if (_audioSources.empty() || !audioclip) return;
  // Negative priorities use source 0, and with three sources priority 7 uses source 2. The list is
  // known not to be empty here; otherwise `size() - 1` would wrap around.
  const size_t index = std::min(static_cast<size_t>(std::max(priority, 0)), _audioSources.size() - 1);
  engine::AudioSource* source = _audioSources[index].Get();
  if (!source) return;
  const float timeScale = engine::Time::TimeScale();
  if (forcePitch) {
    source->pitch = timeScale;
  } else {
    std::uniform_real_distribution<float> spread(PitchSpreadLow, PitchSpreadHigh);
    // At a time scale of 0.5 the pitch lies between 0.425 and 0.575, so clicks slow down with the
    // game.
    source->pitch = spread(_pitchRandom) * timeScale;
  }
  source->PlayOneShot(audioclip, std::clamp(volume, 0.0f, 1.0f));
}

void AudioController::ToggleMute() {
  engine::AudioListener::SetVolume(engine::AudioListener::Volume() == 1.0f ? 0.0f : 1.0f);
}

const char* AudioController::SoundOnKey(engine::AudioGroup group) {
  return group == engine::AudioGroup::Music ? "MusicOn" : "SoundOn";
}

void AudioController::ToggleMute(engine::AudioGroup group) {
  const bool mute = !engine::AudioMixer::Mute(group);
  engine::AudioMixer::SetMute(group, mute);
  // The stored flag means "on", the opposite of the mute, so muting stores 0.
  engine::KeyValueStore::SetInt(SoundOnKey(group), mute ? 0 : 1);
  engine::KeyValueStore::Save();
  ReportMutes();
  // Raised last, because listeners read the mixer when they redraw.
  onMuteChangedE.Invoke();
}

void AudioController::RestoreMutes() {
  // A missing key reads as 1, so both groups are audible until the player has stored a 0.
  for (engine::AudioGroup group : {engine::AudioGroup::Effects, engine::AudioGroup::Music})
    engine::AudioMixer::SetMute(group, engine::KeyValueStore::GetInt(SoundOnKey(group), 1) == 0);
  ReportMutes();
  onMuteChangedE.Invoke();
}

void AudioController::ReportMutes() {
  // What is stored and what the mixer does, for the run's figures.
  for (engine::AudioGroup group : {engine::AudioGroup::Effects, engine::AudioGroup::Music}) {
    const std::string key = group == engine::AudioGroup::Music ? "music" : "sound";
    engine::RunStats::Set(key + "_on_stored", engine::KeyValueStore::GetInt(SoundOnKey(group), 1));
    engine::RunStats::Set(key + "_muted", engine::AudioMixer::Mute(group) ? 1.0 : 0.0);
  }
}

void AudioController::PlayButtonSound() {
  if (_buttonSound) PlaySound(_buttonSound, 1, 1.0f, false);
}

}  // namespace Orvane::Audio
