/*
 * Shows the mute state of one mixer group and announces presses. It keeps no on/off state of its
 * own: the labels and icon are read from the mixer on enabling, after a press and on each mute
 * change.
 */
#include "game/framework/Audio/UIButtonAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/framework/Audio/AudioController.h"

namespace Orvane::Audio {

void UIButtonAudio::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("_group", _group);
  v("audioTextOn", audioTextOn);
  v("audioTextOff", audioTextOff);
  v("_audioIcon", _audioIcon);
}

void UIButtonAudio::OnEnable() {
  UIButton::OnEnable();
  engine::Ref<UIButtonAudio> self(this);
  *_muteChanged = AudioController::onMuteChangedE.Subscribe([self] {
    if (self) self->SetAudioText();
  });
  // The mute may have changed while the button was disabled and unsubscribed.
  SetAudioText();
}

void UIButtonAudio::OnDisable() {
  UIButton::OnDisable();
  _muteChanged->Reset();
}

void UIButtonAudio::OnDestroy() {
  UIButton::OnDestroy();
  _muteChanged->Reset();
}

void UIButtonAudio::OnButtonPressed() {
  UIButton::OnButtonPressed();
  // The event goes out before the redraw, because its listener flips the mute that `SetAudioText`
  // reads.
  onButtonPressedE.Invoke(_group);
  SetAudioText();
}

void UIButtonAudio::SetAudioText() {
  const bool on = !engine::AudioMixer::Mute(_group);
  if (engine::GameObject* label = audioTextOn.Get()) label->SetActive(on);
  if (engine::GameObject* label = audioTextOff.Get()) label->SetActive(!on);
  if (engine::Image* icon = _audioIcon.Get()) icon->sprite = on ? _audioOn : _audioOff;
}

}  // namespace Orvane::Audio
