#include "game/ui/UIWeapon.h"

#include "engine/ui/Image.h"

void UIWeapon::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("CustomizationMenuShown", CustomizationMenuShown);
  v("icon", icon);
  v("background", background);
  v("_customizationIcon", _customizationIcon);
  v("_cooldown", _cooldown);
}

void UIWeapon::ActivateCustomizationMenu(bool activate) {
  if (!HasCustomizationIcon()) return;
  const auto& handler = activate ? _onActivateCustomizationMenu : _onDeactivateCustomizationMenu;
  if (handler) handler();
  CustomizationMenuShown = activate;
}

bool UIWeapon::IsShownCustomizationIcon() const {
  const engine::GameObject* customization = _customizationIcon.Get();
  return customization && customization->ActiveSelf();
}

void UIWeapon::ShowCustomizationIcon(bool show) {
  if (engine::GameObject* customization = _customizationIcon.Get()) customization->SetActive(show);
}

void UIWeapon::ButtonSelected(const engine::Color& iconColour, const engine::Color& bgColour) {
  if (engine::Image* i = icon.Get()) i->color = iconColour;
  if (engine::Image* b = background.Get()) b->color = bgColour;
}

void UIWeapon::ButtonUnselected(const engine::Color& iconColour, const engine::Color& bgColour) {
  ButtonSelected(iconColour, bgColour);
}
