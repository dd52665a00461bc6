#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/MessageArgument.h"

namespace engine {

/// One animated number: the object at `path` (names separated by '/', empty for the
/// animator's own object), an optional component type name, and a property.
/// Properties the animator knows itself: "localPosition.x", "localEulerAngles.z",
/// "localScale.y" and the like. Anything else goes, in this order, to a property setter
/// registered for `component` (AnimationProperties), to components implementing
/// AnimationTarget, and to a listed field of that name ("fillAmount", "alpha",
/// "color.a", "anchoredPosition.x") on the first component that has it (of the named
/// type when `component` is given: "Image", "CanvasGroup", "RectTransform").
struct AnimationCurveBinding {
  std::string path;
  std::string component;
  std::string property;
  Curve curve;
};

/// A named operation called on the object's behaviours (GameObject::SendMessage) when
/// playback passes `time`, with its argument (a foot's index, a strength, a text).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  MessageArgument argument;
};

/// Keyed values over time, with events.
class AnimationClip {
 public:
  std::string name;
  bool loop = false;
  /// Seconds; 0 takes the last key or event time.
  float length = 0.0f;
  std::vector<AnimationCurveBinding> curves;
  std::vector<AnimationEvent> events;

  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, bool looping = false) : name(std::move(clipName)), loop(looping) {}

  float Length() const;
  AnimationClip& SetCurve(const std::string& path, const std::string& component, const std::string& property,
                          Curve curve);
  /// Curves for ".x", ".y" (and ".z") of a vector property through the given keys, straight between them.
  AnimationClip& SetVec2(const std::string& path, const std::string& component, const std::string& property,
                         const std::vector<std::pair<float, Vec2>>& keys);
  AnimationClip& SetVec3(const std::string& path, const std::string& component, const std::string& property,
                         const std::vector<std::pair<float, Vec3>>& keys);
  /// Curves for ".r", ".g", ".b", ".a" of a colour property.
  AnimationClip& SetColor(const std::string& path, const std::string& component, const std::string& property,
                          const std::vector<std::pair<float, Color>>& keys);
  AnimationClip& AddEvent(float time, std::string functionName);
  /// An event with its argument: `AddEvent(0.4f, "WalkShake", {.intParameter = 1})`.
  AnimationClip& AddEvent(float time, std::string functionName, MessageArgument argument);

  /// The clip's local time for a playback time: wrapped when looping, held at the end otherwise.
  float WrapTime(float time) const;
};

}  // namespace engine
