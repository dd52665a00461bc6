/*
 * Holds a colour as four floats and does plain arithmetic on them, alpha included. The byte and
 * hex constructors only divide by 255 and apply no gamma curve. The operators do not clamp, so
 * sums and products may leave [0, 1].
 */
#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

/// A linear RGBA colour with components usually in [0, 1].
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  /// From 8-bit channels, as palettes are written.
  static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }
  /// From 0xRRGGBB.
  static constexpr Color FromHex(std::uint32_t rgb, float alpha = 1.0f) {
    // Bits above the low 24 are masked away, so alpha comes only from the argument: 0xFF8000 gives
    // r = 1, g = 128 / 255 = 0.502, b = 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }

  Vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

  // Alpha is scaled too; follow with WithAlpha to fade the colour but keep its opacity.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Compares the floats exactly, so a colour that went through arithmetic may differ from its
  // literal.
  bool operator==(const Color&) const = default;

  /// Interpolation with the fraction clamped to [0, 1].
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Clamp01(t);
    return x + (y - x) * t;
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace engine
