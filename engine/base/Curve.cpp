/*
 * Builds keyframe lists and evaluates them as cubic Hermite segments. The factories work out
 * tangents and pass their keys to the constructor, which sorts them; AddKey inserts in place.
 * Evaluate relies on that time order for its binary search, so code that edits times through the
 * mutable Keys() must keep them ascending.
 */
#include "engine/base/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // A stable sort keeps keys of equal time in the given order, which decides the value on each
  // side of a step.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) { return Polyline({{t0, v0}, {t1, v1}}); }

Curve Curve::Constant(float value) { return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

Curve Curve::Polyline(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    Keyframe k{points[i].first, points[i].second, 0.0f, 0.0f};
    if (i > 0) {
      // Slopes use neighbours as passed, before the constructor sorts, so points should come in
      // ascending time.
      const float dt = points[i].first - points[i - 1].first;
      k.inTangent = dt != 0.0f ? (points[i].second - points[i - 1].second) / dt : 0.0f;
    }
    if (i + 1 < points.size()) {
      const float dt = points[i + 1].first - points[i].first;
      k.outTangent = dt != 0.0f ? (points[i + 1].second - points[i].second) / dt : 0.0f;
    }
    keys.push_back(k);
  }
  return Curve(std::move(keys));
}

Curve Curve::Smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    // An end point stands in for its missing neighbour, giving a one-sided slope. For (0,0),
    // (1,2), (4,4) the middle slope is (4 - 0) / (4 - 0) = 1.
    const auto& prev = points[i > 0 ? i - 1 : i];
    const auto& next = points[i + 1 < points.size() ? i + 1 : i];
    const float dt = next.first - prev.first;
    const float slope = dt != 0.0f ? (next.second - prev.second) / dt : 0.0f;
    keys.push_back({points[i].first, points[i].second, slope, slope});
  }
  return Curve(std::move(keys));
}

void Curve::AddKey(const Keyframe& key) {
  // Inserting after keys of equal time matches the constructor's stable order.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  _keys.insert(it, key);
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // Time is now strictly between the first and last keys, so this key has a predecessor.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  // Tangents are per unit of time, hence the dt factors below. From 0 to 10 over dt = 2 with
  // slopes of 5, t = 0.5 gives 1.25 + 5 - 1.25 = 5.
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool Curve::operator==(const Curve& o) const {
  if (_keys.size() != o._keys.size()) return false;
  for (size_t i = 0; i < _keys.size(); ++i) {
    const auto &a = _keys[i], &b = o._keys[i];
    if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent || a.outTangent != b.outTangent)
      return false;
  }
  return true;
}

}  // namespace engine
