#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

/// Tracks which weapons were ever used, for the weaponsmith achievement. A weapon stores 1
/// under its template's name when it fires, then calls ValidateWeaponsUsed.
class WeaponController : public engine::Behaviour {
 public:
  static inline engine::Ref<WeaponController> Instance;

  /// Set on the scene object: the weapon templates whose use counts (the play scene lists
  /// every weapon of its menu).
  std::vector<engine::Ref<engine::GameObject>> weaponsList;

  /// Reports WEAPONSMITH once every weapon's key is non-zero. An empty list never does: a
  /// scene that lists no weapons has nothing to master.
  void ValidateWeaponsUsed();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
};
