#pragma once
#include <vector>

namespace engine {

/// One key of a Curve: a value at a time, with the slopes on either side.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

/// A keyframed curve evaluated with cubic Hermite segments; before the first key
/// and after the last it holds the end values.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// A constant curve.
  static Curve Constant(float value);
  /// Keys through the given points with tangents that make each segment linear.
  static Curve Polyline(const std::vector<std::pair<float, float>>& points);
  /// Keys through the given points with smooth (Catmull-Rom style) tangents.
  static Curve Smooth(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float time) const;
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  std::vector<Keyframe>& Keys() { return _keys; }
  bool Empty() const { return _keys.empty(); }
  bool operator==(const Curve&) const;

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
