#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// The play scene's sound manager: every one-shot sound goes through one source with a
/// cap per frame and a small random pitch change; a second source holds looping sounds.
/// (The framework's interface sounds live in Orvane::Audio.)
class AudioController : public engine::Behaviour {
 public:
  /// The single instance.
  static inline engine::Ref<AudioController> Controller;
  /// Sound is on; true when the program starts, kept across scene loads, never stored.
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
  /// The interface click (a muted game is silent through the listener anyway).
  void ClickUI();
  void StopSound();
  /// Switches sound off or back on: both sources' mute and the listener's volume.
  void SetMute();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlayOneShot(const std::shared_ptr<engine::AudioClip>& sound);
};
