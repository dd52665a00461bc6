#pragma once
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class FieldVisitor;
class Text;
}

/// The two values that the Bomb and Nuke panels share: explosion force and blast radius,
/// each with its limits and the text that shows it.
struct UICustomizationWeaponBaseFields {
  float _minForceExplosion = 0.0f;
  float _maxForceExplosion = 1000.0f;
  engine::Ref<engine::Text> _forceExplosion;
  float _minBlastRadius = 0.0f;
  float _maxBlastRadius = 50.0f;
  engine::Ref<engine::Text> _blastRadius;

  /// Adds `step` to `field`, kept within the force limits, and shows it.
  void UpdateExplosionForce(float step, float& field) const;
  void UpdateBlastRadius(float step, float& field) const;
  void DisplayExplosionForce(float value) const;
  void DisplayBlastRadius(float value) const;
  float ClampExplosionForce(float value) const;
  float ClampBlastRadius(float value) const;
  /// Visits the limits and the texts under their panel field names.
  void Fields(engine::FieldVisitor& v);

  /// `value` within [minimum, maximum]; a minimum above the maximum gives the maximum for
  /// values above it and the minimum otherwise.
  static float Clamp(float value, float minimum, float maximum);
  /// The general number format: at most seven significant digits, no trailing zeros.
  static std::string Format(float value);
};
