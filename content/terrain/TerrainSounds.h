#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The ground's two looping sounds, synthesised once (the same samples on every run):
/// earth shifting under a digger and a pouring water jet. Both loop without a seam.
class TerrainSounds {
 public:
  static std::shared_ptr<engine::AudioClip> EarthLoop();
  static std::shared_ptr<engine::AudioClip> WaterLoop();
  /// Something heavy falling into the harbour's water.
  static std::shared_ptr<engine::AudioClip> Splash();
};
