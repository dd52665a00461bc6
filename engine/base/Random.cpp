/*
 * Draws its random values from one shared state of four 32-bit words. InitState spreads a seed
 * over it, NextUInt steps it, and the other draws build on NextUInt, so an extra draw shifts the
 * results after it. Passing a saved GetState to SetState replays the same sequence.
 */
#include "engine/base/Random.h"

#include <cmath>

namespace engine {
namespace {

Random::State g_state{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u}};

inline std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  std::uint64_t x = seed;
  for (auto& s : g_state.s) s = SplitMix(x);
  // An all-zero state would stay zero for ever, since NextUInt only shifts, rotates and xors it.
  if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

std::uint32_t Random::NextUInt() {
  auto& s = g_state.s;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened to 64 bits because b - a can overflow int. `b` itself is never drawn: for Range(0, 10)
  // a draw of 0x80000000 gives (2^31 * 10) >> 32 = 5.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Multiply-shift keeps the draw count at one per call, so sequences stay easy to reason about.
  const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r));
}

float Random::Value() {
  // 24 bits spread over [0, 1] inclusive at both ends.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

// Points of the cube outside the sphere, nearly half, are redrawn, so the number of draws per call
// varies.
Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float l = glm::length(p);
    // Very short vectors are redrawn, as dividing by a length near 0 is imprecise or undefined.
    if (l > 1e-4f) return p / l;
  }
}

Quat Random::Rotation() {
  // Shoemake's uniform rotation.
  const float u1 = Value(), u2 = Value() * 2.0f * Pi, u3 = Value() * 2.0f * Pi;
  // The squares of a and b add up to 1, so the quaternion has unit length up to rounding.
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(Quat{a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)});
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(const State& state) { g_state = state; }

}  // namespace engine
