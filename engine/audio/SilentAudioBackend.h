#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// No sound: voices keep their playback position on the real-time clock (times pitch)
/// and end when a clip that does not loop runs out. Every start is recorded.
class SilentAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params, float offsetSeconds,
                bool oneShot) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  bool IsActive(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  void Advance(float seconds) override;
  void SetMasterVolume(float volume) override { _master = volume; }
  void SetAllPaused(bool paused) override { _allPaused = paused; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    float position = 0.0f;
    bool paused = false;
  };
  std::map<VoiceId, Voice> _voices;
  VoiceId _next = 0;
  float _master = 1.0f;
  bool _allPaused = false;
};

}  // namespace engine
