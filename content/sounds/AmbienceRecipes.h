#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The loops that make a place sound like one, synthesised at start-up and made to loop
/// without a seam (the end is cross-faded into the start). Built once, the same on every run.
class AmbienceRecipes {
 public:
  /// Gusting wind: noise through a band that wanders, swelling and dropping.
  static std::shared_ptr<engine::AudioClip> Wind();
  /// A city far and near: a low rumble of traffic, passing cars, the hum of the mains.
  static std::shared_ptr<engine::AudioClip> CityHum();
  /// Waves on the shore: each one rolls in, breaks and hisses back.
  static std::shared_ptr<engine::AudioClip> Surf();
  /// Rain: a wash of fine noise with drops pattering through it.
  static std::shared_ptr<engine::AudioClip> Rain();
  /// The moon base: the drone of its machinery and the hiss of its air.
  static std::shared_ptr<engine::AudioClip> MoonDrone();
};
