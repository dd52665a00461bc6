#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named input of a controller with its starting value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // read as the type: 0 or 1 for bools, whole numbers for ints
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// A test of one parameter: If / IfNot for bools and triggers, the rest against `threshold`.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

/// A move from one state (or from any state, when `from` is empty) to another, taken
/// when every condition holds and, with `hasExitTime`, once the state's normalised time
/// has reached `exitTime`. A transition with no conditions needs an exit time.
/// `duration` seconds blend the two states' values; 0 switches at once.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& If(const std::string& p) { return Add(AnimatorConditionMode::If, p, 0.0f); }
  AnimatorTransition& IfNot(const std::string& p) { return Add(AnimatorConditionMode::IfNot, p, 0.0f); }
  AnimatorTransition& Greater(const std::string& p, float v) { return Add(AnimatorConditionMode::Greater, p, v); }
  AnimatorTransition& Less(const std::string& p, float v) { return Add(AnimatorConditionMode::Less, p, v); }
  AnimatorTransition& Equals(const std::string& p, float v) { return Add(AnimatorConditionMode::Equals, p, v); }
  AnimatorTransition& NotEqual(const std::string& p, float v) { return Add(AnimatorConditionMode::NotEqual, p, v); }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }

 private:
  AnimatorTransition& Add(AnimatorConditionMode m, const std::string& p, float v) {
    conditions.push_back({m, p, v});
    return *this;
  }
};

/// A state plays one clip (or none) at a speed.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

/// The shared description of an animation controller: parameters, states and
/// transitions. Animators on many objects can share one; each keeps its own values.
class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// The state an animator starts in; the first state when empty.
  std::string defaultState;

  AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
  AnimatorController& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr,
                               float speed = 1.0f);
  /// Adds a transition and returns it for its conditions (valid until the next one is added).
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
  AnimatorTransition& AddAnyStateTransition(const std::string& to) { return AddTransition({}, to); }

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  int DefaultStateIndex() const;
};

}  // namespace engine
