#pragma once
#include <memory>
#include <vector>

#include "content/sounds/Synth.h"

namespace engine {
class AudioClip;
}

/// The game's sounds, synthesised from recipes the first time they are asked for (the
/// content's start-up does that), the same samples on every run.
class SoundRecipes {
 public:
  static constexpr int SampleRate = synth::SampleRate;
  /// How many building-break variants there are.
  static constexpr int BuildingBreakCount = 4;

  /// A short, bright click for interface buttons.
  static std::shared_ptr<engine::AudioClip> ButtonClick();
  /// Points arriving at the score counter.
  static std::shared_ptr<engine::AudioClip> ScoreChime();
  /// Crunches of a storey giving way: bursts of filtered noise over a low thump.
  static const std::vector<std::shared_ptr<engine::AudioClip>>& BuildingBreaks();

  /// Builds every clip now.
  static void Prepare();
};
