#pragma once
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// The play scene's sound manager: every one-shot sound goes through one source with a
/// cap per frame and a small random pitch change; a second source holds looping sounds.
/// Its mute is the settings window's "Sound" switch: one state, the effects group's mute,
/// stored under "SoundOn" by the framework's interface audio (Orvane::Audio, which also
/// plays the interface sounds).
class AudioController : public engine::Behaviour {
 public:
  /// The single instance.
  static inline engine::Ref<AudioController> Controller;
  /// Sound is on: the effects group is not muted. Follows the stored "Sound" switch, so the
  /// HUD's speaker and the settings window always agree and a restart keeps the choice.
  static inline bool _soundOn = true;

  // Set on the scene object.
  std::vector<std::shared_ptr<engine::AudioClip>> _buildingBreak;
  std::shared_ptr<engine::AudioClip> buttonClick;
  /// Plays every one-shot sound.
  engine::Ref<engine::AudioSource> _audioSource;
  /// Plays one held (looping) sound at a time; the beam weapons drive it directly.
  engine::Ref<engine::AudioSource> _holdAudio;
  /// One-shot sounds heard per frame; later requests in the frame are dropped.
  int maxSounds = 2;
  /// One-shot requests counted in the current frame.
  int soundsPerFrame = 0;

  /// Plays a one-shot sound while sound is on.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& sound);
  /// A building-break sound chosen at random.
  void BuildingBreak();
  /// The interface click (a muted game is silent anyway: its group and source are muted).
  void ClickUI();
  void StopSound();
  /// Switches sound off or back on: the settings window's "Sound" switch (effects group
  /// mute, stored), then `_soundOn` and both sources' mute.
  void SetMute();
  /// Takes `_soundOn` and the sources' mute from the effects group's mute.
  static void SyncSoundOn();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlayOneShot(const std::shared_ptr<engine::AudioClip>& sound);
  engine::Unshared<engine::Subscription> _muteChanged;
};
