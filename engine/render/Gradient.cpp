/*
 * Blends colours over time from two separate key lists, one for colour and one for alpha, which
 * need not share times or length. The constructor sorts both by time, and sampling relies on that
 * order.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {
namespace {
// Needs at least one key, which Evaluate checks first. Times outside the keys take the nearest end
// key.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
  if (keys.size() == 1 || t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // With keys at 0.2 and 0.6, t = 0.3 gives 0.25, a quarter of the way.
      const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {
  // Keys with equal times stay in the order given, which makes a hard step from the first to the
  // last of them.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Between(const Color& from, const Color& to) {
  // Alpha needs keys of its own because Evaluate overwrites the alpha held in the colour keys.
  return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

Color Gradient::Evaluate(float t) const {
  Color c = Color::White();
  if (!colorKeys.empty()) c = Sample(colorKeys, t, [](const GradientColorKey& k) { return k.color; });
  c.a = alphaKeys.empty() ? 1.0f : Sample(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine
