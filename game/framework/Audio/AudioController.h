#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Orvane::Audio {

/// The interface sounds of one scene: every framework button's press clicks (it listens to
/// `UIButton::onUIButtonPressedE`), at most `MaxLowPrioritySounds` low-priority sounds start
/// in a frame, one source per priority. Separate from the play scene's sound manager
/// (`::AudioController`); the two share only the listener's master volume.
class AudioController : public engine::Behaviour {
 public:
  /// Sounds of priority 1 or less beyond this many in one frame are dropped.
  static constexpr int MaxLowPrioritySounds = 5;

  /// The instance created last.
  static inline engine::Ref<AudioController> controller;
  /// Sounds started in the current frame.
  static inline int _soundsForFrame = 0;
  /// Raised after a group's mute changed or the stored mutes were applied, so every switch
  /// that shows one (the settings window's rows, the HUD's speaker) shows it again.
  static inline engine::Event<> onMuteChangedE;

  // Set on the scene object.
  /// One source per priority, index = priority; higher priorities play on the last one.
  std::vector<engine::Ref<engine::AudioSource>> _audioSources;
  /// The click of framework buttons; none: buttons are silent.
  std::shared_ptr<engine::AudioClip> _buttonSound;

  /// Plays `audioclip` once on the source of `priority` at `volume` (clamped to [0, 1]);
  /// the pitch is the time scale when `forcePitch`, otherwise spread by up to 15 % either way.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& audioclip, int priority, float volume, bool forcePitch);
  /// The master volume goes to 0 when it is exactly 1, otherwise back to 1.
  static void ToggleMute();
  /// Mutes or unmutes one mixer group (a sound or music button) and stores the choice.
  static void ToggleMute(engine::AudioGroup group);
  /// Applies the stored mute of every group (done when the controller is created).
  static void RestoreMutes();
  /// Puts the stored switches and the mixer's mutes in the run's figures.
  static void ReportMutes();
  /// The stored key of a group's sound-on flag ("SoundOn", "MusicOn").
  static const char* SoundOnKey(engine::AudioGroup group);
  /// The button click, at priority 1 and full volume.
  void PlayButtonSound();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Unshared<engine::Subscription> _buttonPressed;
  engine::Unshared<engine::Subscription> _audioPressed;
  /// The pitch spread draws from a generator of its own, so clicks leave the game's random
  /// sequence (and a seeded run) alone.
  std::minstd_rand _pitchRandom{0x5eed};
};

}  // namespace Orvane::Audio
