#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::openal {

/// Voices on OpenAL Soft sources: one source per voice, one buffer per clip (shared by
/// every voice of that clip and dropped when the clip is gone and no voice uses it).
class OpenAlBackend final : public AudioBackend {
 public:
  /// Opens the default device; check Valid().
  OpenAlBackend();
  /// Opens OpenAL Soft's loopback device instead: nothing plays until Render asks for it,
  /// in stereo 32-bit floats at this rate. Check Valid().
  static std::unique_ptr<OpenAlBackend> Loopback(int sampleRate);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  bool Valid() const { return _context != nullptr; }
  const std::string& DeviceName() const { return _deviceName; }
  const std::string& Error() const { return _error; }
  /// Loopback devices only: mixes the next `frames` sample frames (left, right) into `out`.
  void Render(float* out, int frames);

  const char* Name() const override { return "OpenAL"; }
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params, float offsetSeconds,
                bool oneShot) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  bool IsActive(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  void Advance(float seconds) override;
  void SetMasterVolume(float volume) override;
  void SetAllPaused(bool paused) override;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
    int users = 0;
  };
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;  // held, so a playing clip's address is never reused
    bool paused = false;
  };
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Release(std::map<VoiceId, Voice>::iterator it);
  void Apply(unsigned source, const VoiceParams& params);

  struct LoopbackTag {};
  OpenAlBackend(LoopbackTag, int sampleRate);
  void StartContext(void* device, const int* formatAttributes);

  void* _device = nullptr;
  void (*_render)() = nullptr;  // alcRenderSamplesSOFT, cast back to its own type to be called
  void* _context = nullptr;
  std::string _deviceName, _error;
  std::unordered_map<const AudioClip*, Buffer> _buffers;
  std::map<VoiceId, Voice> _voices;
  std::vector<unsigned> _freeSources;
  VoiceId _next = 0;
  bool _allPaused = false;
};

}  // namespace engine::openal
