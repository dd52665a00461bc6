/*
 * Keeps one process-wide map from component name to setter; registering a name again replaces its
 * setter, and a pointer from Find lasts until that name is unregistered.
 */
#include "engine/anim/AnimationProperties.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, AnimationProperties::Setter, std::less<>>& Setters() {
  // Never deleted, so calls made during static destruction still find it.
  static auto* s = new std::map<std::string, AnimationProperties::Setter, std::less<>>();
  return *s;
}
}  // namespace

void AnimationProperties::Register(const std::string& component, Setter setter) {
  Setters()[component] = std::move(setter);
}

void AnimationProperties::Unregister(const std::string& component) { Setters().erase(component); }

const AnimationProperties::Setter* AnimationProperties::Find(std::string_view component) {
  auto it = Setters().find(component);
  return it == Setters().end() ? nullptr : &it->second;
}

}  // namespace engine
