#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

class AudioSource;

/// The audio world: the backend (silent until a device opens) and the enabled sources.
/// It joins the frame loop at order 250 the first time it is used; after each frame it
/// moves the silent clock on and passes changed source fields to playing voices.
class AudioModule final : public EngineModule {
 public:
  static constexpr int Order = 250;
  static AudioModule& Get();

  AudioBackend& Backend() { return *_backend; }
  /// Replaces the backend; every voice of the old one stops. Null installs the silent one.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  bool IsSilent() const;

  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);

  void AfterRender() override;

 private:
  AudioModule();
  std::unique_ptr<AudioBackend> _backend;
  std::vector<AudioSource*> _sources;
};

}  // namespace engine
