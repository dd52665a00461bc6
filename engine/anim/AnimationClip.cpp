/*
 * Holds an animation as one curve per animated number plus a list of timed events. The vector and
 * colour setters split their keys into one curve per component and pass each to SetCurve; setters
 * return the clip, so calls can be chained. WrapTime maps a playback time into the span that
 * Length gives.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Reads only the last key of a curve, so keys must be in time order. Worked out anew on each call:
// with length 0, a last key at 1.5 and an event at 2 give 2, and an empty clip gives 0.
float AnimationClip::Length() const {
  if (length > 0.0f) return length;
  float last = 0.0f;
  for (const auto& c : curves)
    if (!c.curve.Empty()) last = std::max(last, c.curve.Keys().back().time);
  for (const auto& e : events) last = std::max(last, e.time);
  return last;
}

AnimationClip& AnimationClip::SetCurve(const std::string& path, const std::string& component,
                                       const std::string& property, Curve curve) {
  // Path, component and property together identify a curve: setting it again replaces it in place,
  // so this method adds no duplicates.
  for (auto& c : curves)
    if (c.path == path && c.component == component && c.property == property) {
      c.curve = std::move(curve);
      return *this;
    }
  curves.push_back({path, component, property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::SetVec2(const std::string& path, const std::string& component,
                                      const std::string& property, const std::vector<std::pair<float, Vec2>>& keys) {
  static const char* Axes[] = {".x", ".y"};
  for (int i = 0; i < 2; ++i) {
    std::vector<std::pair<float, float>> pts;
    for (const auto& [t, v] : keys) pts.emplace_back(t, v[i]);
    SetCurve(path, component, property + Axes[i], Curve::Polyline(pts));
  }
  return *this;
}

AnimationClip& AnimationClip::SetVec3(const std::string& path, const std::string& component,
                                      const std::string& property, const std::vector<std::pair<float, Vec3>>& keys) {
  static const char* Axes[] = {".x", ".y", ".z"};
  for (int i = 0; i < 3; ++i) {
    std::vector<std::pair<float, float>> pts;
    for (const auto& [t, v] : keys) pts.emplace_back(t, v[i]);
    SetCurve(path, component, property + Axes[i], Curve::Polyline(pts));
  }
  return *this;
}

AnimationClip& AnimationClip::SetColor(const std::string& path, const std::string& component,
                                       const std::string& property, const std::vector<std::pair<float, Color>>& keys) {
  static const char* Channels[] = {".r", ".g", ".b", ".a"};
  for (int i = 0; i < 4; ++i) {
    std::vector<std::pair<float, float>> pts;
    for (const auto& [t, c] : keys) pts.emplace_back(t, c.ToVec4()[i]);
    SetCurve(path, component, property + Channels[i], Curve::Polyline(pts));
  }
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
  return AddEvent(time, std::move(functionName), MessageArgument{});
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArgument argument) {
  events.push_back({time, std::move(functionName), std::move(argument)});
  // A stable sort, so events at the same time keep the order they were added in.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return *this;
}

float AnimationClip::WrapTime(float time) const {
  const float len = Length();
  // A clip without length has no span to wrap into, so it stays at 0. With a length of 2, time 5
  // gives 1 when looping and 2 when not.
  if (len <= 0.0f) return 0.0f;
  if (loop) return Repeat(time, len);
  return Clamp(time, 0.0f, len);
}

}  // namespace engine
