#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Shared opacity and input switches for an object and everything under it. Alphas of
/// nested groups multiply and the switches combine with "and", unless a group ignores
/// its parents' groups.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Fields(FieldVisitor& v) override;
  /// What the groups on `object` and its ancestors add up to.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect For(const class GameObject& object);
};

}  // namespace engine
