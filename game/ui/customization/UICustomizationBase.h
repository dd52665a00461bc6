#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
struct WeaponSettings;
class WeaponDefaults;

/// The base of every weapon's customisation panel: shows its values before its first
/// frame, repeats a held plus or minus button once per physics step after
/// `_buttonHeldDownTime`, and saves the weapon settings when the pointer lets go of one.
class UICustomizationBase : public engine::Behaviour {
 public:
  /// The tag of the panels' plus, minus and reset buttons.
  static constexpr const char* ButtonTag = "WeaponCustomizationBtn";

  float _buttonHeldDownTime = 0.5f;
  float _heldDownTime = 0.0f;
  bool _buttonHeldDown = false;
  engine::Ref<engine::GameObject> _lastSelectedObject;

  /// Shows every value.
  virtual void Init() = 0;
  /// Restores the weapon's defaults, shows them and saves.
  virtual void ResetCustomizationValues() = 0;
  /// Saves the game's weapon settings.
  static void SaveGameSettings();

  void Fields(engine::FieldVisitor& v) override;
  void Start() override { Init(); }
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 protected:
  /// The game's live weapon settings, which the panels edit.
  static WeaponSettings& CurrentWeaponSettings();
  /// The weapon menu's templates; null while there is no menu.
  static const WeaponDefaults* MenuDefaults();

 private:
  static bool IsCustomizationButton(const engine::GameObject* object);
};
