#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {

/// Plays an AnimatorController on its object, in the frame step (game time, or real
/// time with `useUnscaledTime`). Each frame: the state's time moves on and events
/// passed on the way fire; then the first transition that holds is taken (transitions
/// from any state first, then the current state's, in the order added), using up the
/// triggers it tested; then the clips' values are written (blended while a transition
/// with a duration runs). Normalised time is the state's time over its clip's length;
/// it keeps growing past 1 (a looping clip wraps when sampled, others hold their end).
class Animator final : public Behaviour {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;
  bool useUnscaledTime = false;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  /// Jumps to a state now, with no blend; the state's events at or after `normalizedTime` fire as it plays.
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  std::string GetCurrentStateName() const;
  bool IsInState(const std::string& stateName) const { return GetCurrentStateName() == stateName; }
  float NormalizedTime() const;
  bool IsInTransition() const { return _prevState >= 0; }

  /// Moves on by `deltaTime` seconds and writes the values (the frame step calls it).
  void Tick(float deltaTime);
  /// Back to the controller's default state and parameter values.
  void Rebind();

 private:
  struct Resolved;
  struct Sample {
    const AnimationCurveBinding* binding;
    float value;
  };
  void EnsureReady();
  int Param(const std::string& name) const;
  void SetParam(const std::string& name, float value, AnimatorParameterType type);
  bool Holds(const AnimatorTransition& t) const;
  float StateLength(int state) const;
  void Enter(int state, float time, float blendSeconds);
  void FireEvents(int state, float from, float to, bool includeStart);
  void SampleState(int state, float time, std::vector<Sample>& out) const;
  /// The keyed channels of one transform this frame; the others keep their values.
  struct Pose {
    Vec3 position{0.0f}, euler{0.0f}, scale{1.0f};
    bool p[3] = {}, e[3] = {}, s[3] = {};
  };
  /// Writes this frame's values: the samples, the poses they make, the transforms.
  void Apply();
  /// The current state's samples, blended with the previous state's while a transition lasts.
  std::vector<Sample> BlendedSamples() const;
  /// One sample into the pose of its transform, or straight into its property or field.
  void ApplySample(const Sample& s, std::map<Transform*, Pose>& poses);
  /// A field sample into the field it resolved to.
  static void WriteField(const Resolved& r, float value);
  /// The keyed channels of each pose onto its transform.
  static void ApplyPoses(const std::map<Transform*, Pose>& poses);
  Resolved& Resolve(const AnimationCurveBinding& b);

  const AnimatorController* _boundTo = nullptr;
  std::vector<float> _values;
  int _state = -1;
  float _time = 0.0f;
  int _prevState = -1;
  float _prevTime = 0.0f;
  float _blendElapsed = 0.0f, _blendDuration = 0.0f;
  bool _pendingEnterEvents = false;
  Unshared<std::unordered_map<const AnimationCurveBinding*, std::shared_ptr<Resolved>>> _resolved;
};

}  // namespace engine
