/*
 * Announces presses for one mixer group and draws the labels and icon from the mixer's mute,
 * keeping no on/off state of its own.
 */
#include "game/framework/Audio/UIButtonAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Orvane::Audio {

void UIButtonAudio::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("_group", _group);
  v("audioTextOn", audioTextOn);
  v("audioTextOff", audioTextOff);
  v("_audioIcon", _audioIcon);
}

void UIButtonAudio::OnEnable() { SetAudioText(); }

void UIButtonAudio::OnButtonPressed() {
  UIButton::OnButtonPressed();
  // Raised before the refresh, because SetAudioText must read the mute after the listener has
  // flipped it.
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
