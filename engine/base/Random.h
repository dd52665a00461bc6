#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

/// The one global random generator (xoshiro128**), reproducible for a given seed.
class Random {
 public:
  /// Reseeds the generator; the same seed gives the same sequence on every run of a build.
  static void InitState(std::uint32_t seed);
  /// Integer in [a, b); a when b <= a.
  static int Range(int a, int b);
  /// Real in [a, b]; either end can come out.
  static float Range(float a, float b);
  /// Real in [0, 1].
  static float Value();
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();
  static Vec3 OnUnitSphere();
  static Quat Rotation();
  /// The raw 32-bit output, for engine code that needs bits.
  static std::uint32_t NextUInt();

  /// The whole generator state, so that a caller can set it aside and restore it.
  struct State {
    std::uint32_t s[4];
  };
  static State GetState();
  static void SetState(const State& state);
};

}  // namespace engine
