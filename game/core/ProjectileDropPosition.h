#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

/// The marker from which dropped projectiles start; pointer input moves it when the
/// player drags to aim.
class ProjectileDropPosition : public engine::Behaviour {
 public:
  /// The single instance, set when the marker is created.
  static inline engine::Ref<ProjectileDropPosition> Instance;

  void Awake() override;
  void OnDestroy() override;
};
