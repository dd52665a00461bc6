#pragma once
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

/// One weapon button of the weapon menu: its icon and background recolour on selection,
/// its own cool-down overlay, and an optional small icon that opens the weapon's
/// customisation panel.
class UIWeapon : public engine::Behaviour {
 public:
  bool CustomizationMenuShown = false;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> background;
  /// Weapons without customisation have none.
  engine::Ref<engine::GameObject> _customizationIcon;
  std::function<void()> _onActivateCustomizationMenu;
  std::function<void()> _onDeactivateCustomizationMenu;
  engine::Ref<engine::Image> _cooldown;

  void ActivateCustomizationMenu(bool activate);
  bool HasCustomizationIcon() const { return _customizationIcon.Get() != nullptr; }
  bool IsShownCustomizationIcon() const;
  void ShowCustomizationIcon(bool show);
  void ButtonSelected(const engine::Color& iconColour, const engine::Color& bgColour);
  void ButtonUnselected(const engine::Color& iconColour, const engine::Color& bgColour);
  /// A tap met the cool-down: the icon shakes and the cool-down overlay flashes red for
  /// `RefusedSeconds`, so the player sees why nothing fell.
  void ShowRefused();
  bool ShowingRefused() const { return _refusedTime > 0.0f; }

  static constexpr float RefusedSeconds = 0.35f;
  /// How far the icon swings, canvas units.
  static constexpr float RefusedShake = 12.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

 private:
  void EndRefused();

  float _refusedTime = 0.0f;
  engine::Vec2 _iconRest{0.0f};
  engine::Color _cooldownColour;
};
