#include "game/framework/Audio/AudioController.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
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

void AudioController::Awake() { controller = this; }

void AudioController::OnEnable() {
  engine::Ref<AudioController> self(this);
  *_buttonPressed = UI::UIButton::onUIButtonPressedE.Subscribe([self] {
    if (self) self->PlayButtonSound();
  });
}

void AudioController::OnDisable() { _buttonPressed->Reset(); }

void AudioController::OnDestroy() {
  _buttonPressed->Reset();
  if (controller == this) controller.Reset();
}

void AudioController::LateUpdate() {
  if (_soundsForFrame > 0) _soundsForFrame = 0;
}

void AudioController::PlaySound(const std::shared_ptr<engine::AudioClip>& audioclip, int priority, float volume,
                                bool forcePitch) {
  if (priority <= 1 && _soundsForFrame >= MaxLowPrioritySounds) return;
  ++_soundsForFrame;
  if (_audioSources.empty() || !audioclip) return;
  const size_t index = std::min(static_cast<size_t>(std::max(priority, 0)), _audioSources.size() - 1);
  engine::AudioSource* source = _audioSources[index].Get();
  if (!source) return;
  const float timeScale = engine::Time::TimeScale();
  if (forcePitch) {
    source->pitch = timeScale;
  } else {
    std::uniform_real_distribution<float> spread(PitchSpreadLow, PitchSpreadHigh);
    source->pitch = spread(_pitchRandom) * timeScale;
  }
  source->PlayOneShot(audioclip, std::clamp(volume, 0.0f, 1.0f));
}

void AudioController::ToggleMute() {
  engine::AudioListener::SetVolume(engine::AudioListener::Volume() == 1.0f ? 0.0f : 1.0f);
}

void AudioController::PlayButtonSound() {
  if (_buttonSound) PlaySound(_buttonSound, 1, 1.0f, false);
}

}  // namespace Orvane::Audio
