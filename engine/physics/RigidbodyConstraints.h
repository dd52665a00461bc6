/*
 * Packs per-axis movement and turning locks into one int-backed enum and supplies the bit
 * operators a scoped enum lacks. The operators are constexpr and give back the enum type, so flags
 * combine without casts at the call site. Callers test a combined value with HasAny.
 */
#pragma once

namespace engine {

/// Axes a body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  // The position bits add up to 2 + 4 + 8 = 14 and the rotation bits to 112, so FreezeAll is 126;
  // bit 0 belongs to no flag.
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
// The mask keeps the complement within the named flags: ~FreezePositionX gives 124, not -3.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
/// True when any of the flags in `which` is set in `c`.
constexpr bool HasAny(RigidbodyConstraints c, RigidbodyConstraints which) { return (c & which) != RigidbodyConstraints::None; }

}  // namespace engine
