#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A voice: one clip playing. 0 means none.
using VoiceId = std::uint32_t;

/// What a voice plays with; sent again whenever the source's fields change.
struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
};

/// Plays voices. The OpenAL backend lives in engine/audio/openal; the silent one keeps
/// time and records what was played.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params, float offsetSeconds,
                        bool oneShot) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// Playing or paused; false once a clip that does not loop has ended.
  virtual bool IsActive(VoiceId voice) const = 0;
  /// Seconds into the clip.
  virtual float Position(VoiceId voice) const = 0;
  /// Moves playback on by `seconds` of real time (the silent backend keeps its own clock).
  virtual void Advance(float seconds) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  /// Pauses or resumes everything (the listener's pause).
  virtual void SetAllPaused(bool paused) = 0;
};

}  // namespace engine
