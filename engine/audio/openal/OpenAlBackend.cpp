/*
 * Plays each voice on an OpenAL source of its own, with one sample buffer per clip. Both
 * constructors end in StartContext, which sets _context only on success; without it Start hands
 * out no voices. Start takes a source from the free list or generates one, and counts itself as a
 * user of the clip's buffer; Release undoes both. Voices that run out by themselves are released
 * only in Advance, so it has to be called regularly or their sources stay tied up.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"

namespace engine::openal {

OpenAlBackend::OpenAlBackend() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    _error = "no sound output device";
    return;
  }
  StartContext(device, nullptr);
}

OpenAlBackend::OpenAlBackend(LoopbackTag, int sampleRate) {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !render) {
    _error = "OpenAL has no loopback device";
    return;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    _error = "could not open OpenAL's loopback device";
    return;
  }
  // Stored before StartContext, which clears it again on failure so that Render stays a no-op.
  _render = reinterpret_cast<void (*)()>(render);
  // Pairs, ended by 0 as StartContext reads them.
  const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, sampleRate, 0};
  StartContext(device, format);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Loopback(int sampleRate) {
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(LoopbackTag{}, sampleRate));
}

// Takes over the opened device: on failure it is closed here, on success the destructor closes it.
void OpenAlBackend::StartContext(void* openedDevice, const int* formatAttributes) {
  auto* device = static_cast<ALCdevice*>(openedDevice);
  // OpenAL Soft's own output limiter stays on behind the mixer's, as the last guard against clipping.
  std::vector<ALCint> attributes{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
  // Copies the pairs up to the closing 0; a null list, as for the default device, adds none.
  for (const int* a = formatAttributes; a && *a; a += 2) attributes.insert(attributes.end(), {a[0], a[1]});
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    _error = "could not start OpenAL";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    _render = nullptr;
    return;
  }
  _device = device;
  _context = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  _deviceName = name ? name : "default";
  // Sounds are not placed in space: the listener sits at the origin and every source on it.
  alListener3f(AL_POSITION, 0, 0, 0);
}

// `out` must hold two floats per frame, so 480 frames need 960. On a default device _render is
// null and `out` is left untouched.
void OpenAlBackend::Render(float* out, int frames) {
  if (_render && _context && frames > 0)
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render)(static_cast<ALCdevice*>(_device), out, frames);
}

OpenAlBackend::~OpenAlBackend() {
  if (!_context) return;
  // OpenAL refuses to delete a buffer still attached to a source, so the sources go before the
  // buffers.
  for (auto& [_, v] : _voices) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
  for (auto& [_, b] : _buffers) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(_context));
  alcCloseDevice(static_cast<ALCdevice*>(_device));
}

// Buffers are keyed by the clip's address, which a new clip can reuse once the old one is freed.
// Comparing the weak pointer catches that: the stale buffer is deleted and the new clip's samples
// are uploaded.
unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  Buffer& b = _buffers[clip.get()];
  if (b.id && b.clip.lock() == clip) return b.id;
  if (b.id) alDeleteBuffers(1, &b.id);  // its clip is gone, so no voice plays it
  b = Buffer{};
  alGenBuffers(1, &b.id);
  const auto samples = clip->ToInt16();
  alBufferData(b.id, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               clip->SampleRate());
  b.clip = clip;
  return b.id;
}

void OpenAlBackend::Apply(unsigned source, const VoiceParams& p) {
  // A muted voice keeps running at zero gain, so its position moves on and unmuting resumes
  // mid-clip.
  alSourcef(source, AL_GAIN, p.mute ? 0.0f : std::clamp(p.volume, 0.0f, 1.0f));
  // OpenAL has no stopped pitch; a tiny one stands in for 0.
  alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.001f, 3.0f));
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenAlBackend::Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                             float offsetSeconds, bool) {
  if (!clip || !_context || clip->SampleCount() == 0) return 0;
  ALuint source = 0;
  if (!_freeSources.empty()) {
    source = _freeSources.back();
    _freeSources.pop_back();
  } else {
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this sound is dropped
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
  }
  const ALuint buffer = BufferFor(clip);
  ++_buffers[clip.get()].users;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(source, params);
  if (offsetSeconds > 0.0f) alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
  // Pausing a source that has not played yet leaves it in AL_INITIAL; SetAllPaused(false) starts
  // it later.
  if (_allPaused) {
    alSourcePause(source);
  } else {
    alSourcePlay(source);
  }
  // Ids start at 1, because 0 is what a failed Start returns.
  const VoiceId id = ++_next;
  _voices[id] = Voice{source, clip, false};
  return id;
}

void OpenAlBackend::Release(std::map<VoiceId, Voice>::iterator it) {
  const ALuint source = it->second.source;
  alSourceStop(source);
  // A buffer cannot be deleted while a source holds it, so the pooled source lets go of it here.
  alSourcei(source, AL_BUFFER, 0);
  _freeSources.push_back(source);
  const AudioClip* clip = it->second.clip.get();
  // The voice may hold the last reference to the clip. Erasing it first lets expired() below see
  // that; from here `clip` is only a lookup key and must not be dereferenced.
  _voices.erase(it);
  if (auto b = _buffers.find(clip); b != _buffers.end()) {
    --b->second.users;
    if (b->second.users <= 0 && b->second.clip.expired()) {
      alDeleteBuffers(1, &b->second.id);
      _buffers.erase(b);
    }
  }
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
  if (auto it = _voices.find(voice); it != _voices.end()) Apply(it->second.source, params);
}

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  // Recorded even while everything is paused, so SetAllPaused(false) knows which voices to leave
  // paused.
  it->second.paused = paused;
  if (paused)
    alSourcePause(it->second.source);
  else if (!_allPaused)
    alSourcePlay(it->second.source);
}

void OpenAlBackend::Stop(VoiceId voice) {
  if (auto it = _voices.find(voice); it != _voices.end()) Release(it);
}

bool OpenAlBackend::IsActive(VoiceId voice) const {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  // AL_INITIAL counts as active for voices started during a global pause. A voice that ran out
  // reads false even before Advance releases it.
  return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

float OpenAlBackend::Position(VoiceId voice) const {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::Advance(float) {
  // Ended voices give their sources back.
  for (auto it = _voices.begin(); it != _voices.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    auto next = std::next(it);
    if (state == AL_STOPPED) Release(it);
    it = next;
  }
  // Catches buffers whose clip was still alive when its last voice ended and has been dropped
  // since; Release could not free those.
  for (auto it = _buffers.begin(); it != _buffers.end();) {
    if (it->second.users <= 0 && it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = _buffers.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlBackend::SetMasterVolume(float volume) {
  if (_context) alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlBackend::SetAllPaused(bool paused) {
  _allPaused = paused;
  for (auto& [_, v] : _voices) {
    if (paused)
      alSourcePause(v.source);
    else if (!v.paused)
      alSourcePlay(v.source);
  }
}

}  // namespace engine::openal
