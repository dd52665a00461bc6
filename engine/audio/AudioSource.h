#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Unshared.h"

namespace engine {

/// Plays clips. Fields changed while playing take effect after the frame. A source plays
/// only while it is enabled on an active object in the running world; switching it off
/// stops it, and playOnAwake plays its clip each time it is switched on.
class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // [0, 1]
  float pitch = 1.0f;   // playback speed, [0, 3]
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;  // kept for the game's settings; sound is not placed in space
  int priority = 128;
  /// The mixer group it plays in (its volume, mute and the shared limiter).
  AudioGroup group = AudioGroup::Effects;

  AudioSource() = default;
  AudioSource(const AudioSource& other);

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Plays the clip from the start (again, if it was playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `oneShot` once over whatever plays already, at volume times `volumeScale`.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  /// The clip or a one-shot is playing (a paused clip is not).
  bool IsPlaying() const;
  /// Seconds into the clip.
  float Time() const;

  /// The module's side: pass changed fields on and forget ended voices.
  void Sync();
  /// The module's side: the loudest its voices reach within the mixer's look-ahead, times
  /// their volumes and the group's volume (before the limiter).
  float Level() const;

 private:
  VoiceParams Params(float scale = 1.0f) const;
  float GroupLevel() const;
  struct Voices {
    VoiceId main = 0;
    bool paused = false;
    struct Shot {
      VoiceId id;
      float scale;
      std::shared_ptr<AudioClip> clip;
    };
    std::vector<Shot> shots;
  };
  Unshared<Voices> _voices;
};

}  // namespace engine
