/*
 * Fills a controller's lists and finds names by a linear search that gives the first match or -1,
 * so a duplicate name hides the later entry. Animators keep these indexes, so do not reorder the
 * lists while one is playing.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type,
                                                     float defaultValue) {
  parameters.push_back({name, type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  states.push_back({name, std::move(clip), speed});
  return *this;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
  transitions.push_back({});
  transitions.back().from = from;
  transitions.back().to = to;
  return transitions.back();
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives -1 only when there are no states; a default name that matches none falls back to the first
// state.
int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  const int i = defaultState.empty() ? 0 : FindState(defaultState);
  return i < 0 ? 0 : i;
}

}  // namespace engine
