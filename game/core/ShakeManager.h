#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"

/// Shakes the main camera after explosions. Weapons add to the one shared intensity; it
/// is capped at 0.55 and drains by 0.5 a second. The camera is shaken in its parent's
/// space, so it rests at the rig's origin and the rig is what the drag moves.
class ShakeManager : public engine::Behaviour {
 public:
  /// Largest amplitude a shake uses, in world units.
  static constexpr float MaxShakeIntensity = 0.55f;
  /// Intensity lost per second.
  static constexpr float ShakeDecay = 0.5f;

  /// Current amplitude; weapons, cars and monsters add to it. 0 at start and whenever a
  /// ShakeManager is created.
  static inline float _shakeIntensity = 0.0f;
  /// The camera's rest position in its parent's space.
  static inline engine::Vec3 _startPos{0.0f};

  /// One shake with the current intensity plus `multiplier` (long effects call it every
  /// physics step): the camera moves to a random point of that radius around its rest
  /// position in x and y.
  static void ShakeCamera(float multiplier);

  void Awake() override;
  void Update() override;
};
