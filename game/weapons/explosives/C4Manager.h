#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class C4;
class WeaponMenu;

/// Keeps the placed charges in placing order and, once the detonator is pressed, sets
/// them off one every 0.2 s. One per play scene; its state is class-wide, so charges
/// and the menu reach it without a reference.
class C4Manager : public engine::Behaviour {
 public:
  static constexpr float DetonationInterval = 0.2f;

  /// A detonation sequence is running (the menu's detonator sets it).
  static inline bool _detonateC4 = false;
  static inline std::vector<engine::Ref<C4>> _c4List;
  static inline float _timer = 0.0f;
  static inline WeaponMenu* _menu = nullptr;

  /// Registers a charge that has just been stuck on and shows the detonator.
  static void AddC4(C4& c4);
  /// Forgets a charge; with none left the detonator hides and a sequence ends.
  static void RemoveC4(C4& c4);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
