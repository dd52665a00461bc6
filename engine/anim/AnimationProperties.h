#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Setters for animated properties that live outside components' listed fields, by
/// component name: for instance "Material", registered by whoever owns materials, so a
/// clip can key "_EmissionAmount" without the animation library knowing renderers.
class AnimationProperties {
 public:
  /// Returns true when it set the property on `target`.
  using Setter = std::function<bool(GameObject& target, std::string_view property, float value)>;
  static void Register(const std::string& component, Setter setter);
  static void Unregister(const std::string& component);
  /// Null when nothing is registered under that name.
  static const Setter* Find(std::string_view component);
};

}  // namespace engine
