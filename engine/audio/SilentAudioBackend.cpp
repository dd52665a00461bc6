/*
 * Keeps the timing of sounds without playing them. Start puts a voice in a map and reports it to
 * AudioRecorder, Update and SetPaused change the stored voice, and Advance moves the positions and
 * removes voices that have run out, so IsActive only has to look in the map.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioRecorder.h"
#include "engine/base/Time.h"

namespace engine {

VoiceId SilentAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                                  float offsetSeconds, bool oneShot) {
  if (!clip) return 0;
  // Ids count up from 1, so 0 can mean that nothing started.
  const VoiceId id = ++_next;
  _voices[id] = Voice{clip, params, offsetSeconds, false};
  AudioRecorder::Record({clip->Name(), params.volume, params.pitch, Time::GameTime(), Time::RealtimeSinceStartup(),
                         oneShot, params.loop, params.mute, _master});
  return id;
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.params = params;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void SilentAudioBackend::Stop(VoiceId voice) { _voices.erase(voice); }

bool SilentAudioBackend::IsActive(VoiceId voice) const { return _voices.count(voice) > 0; }

float SilentAudioBackend::Position(VoiceId voice) const {
  auto it = _voices.find(voice);
  return it == _voices.end() ? 0.0f : it->second.position;
}

void SilentAudioBackend::Advance(float seconds) {
  if (_allPaused) return;
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& v = it->second;
    // A negative pitch counts as 0 and holds the position.
    if (!v.paused) v.position += seconds * std::max(0.0f, v.params.pitch);
    const float length = v.clip->Length();
    if (v.position >= length) {
      // The overshoot is kept: in a 2 second loop, 2.3 becomes 0.3. A clip of length 0 is removed
      // even when it loops, as fmod by 0 gives no number.
      if (v.params.loop && length > 0.0f) {
        v.position = std::fmod(v.position, length);
      } else {
        it = _voices.erase(it);
        continue;
      }
    }
    ++it;
  }
}

}  // namespace engine
