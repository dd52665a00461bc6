#pragma once
#include <cstdint>
#include <optional>

#include "engine/scene/Behaviour.h"

/// Process-wide settings made when the play scene starts: the random seed, 60 frames per
/// second, and a display that never sleeps.
class OneTimeSetup : public engine::Behaviour {
 public:
  /// A seed given on the command line replaces the clock, so that a run repeats exactly.
  static void SetSeedOverride(std::optional<std::uint32_t> seed);
  static std::optional<std::uint32_t> SeedOverride();
  /// The low 32 bits of the local time in ticks of 100 ns since the year 1.
  static std::uint32_t ClockSeed();

  void Start() override;
};
