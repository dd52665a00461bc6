#pragma once
#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// A colour at a time in [0, 1].
struct GradientColorKey {
  Color color = Color::White();
  float time = 0.0f;
};

/// An opacity at a time in [0, 1].
struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

/// Colour keys and opacity keys, each blended linearly and held beyond the end keys.
/// With no colour keys the colour is white; with no alpha keys the opacity is 1.
class Gradient {
 public:
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  /// From `from` at 0 to `to` at 1, opacity included.
  static Gradient Between(const Color& from, const Color& to);

  Color Evaluate(float time) const;
  bool Empty() const { return colorKeys.empty() && alphaKeys.empty(); }
};

}  // namespace engine
