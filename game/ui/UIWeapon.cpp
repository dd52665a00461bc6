/*
 * Recolours one weapon button, switches its customisation through callbacks and plays a short
 * refusal effect. ShowRefused saves the icon's resting position and the overlay's colour and
 * starts a countdown, Update derives both from the time left, and EndRefused puts the saved values
 * back when the time runs out or the button is disabled.
 */
#include "game/ui/UIWeapon.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

/// The flash's colour at its start; it fades back to the overlay's own.
const engine::Color RefusedFlash{0.9f, 0.15f, 0.1f, 0.75f};
/// Swings of the icon per second, in radians.
constexpr float ShakeRate = 55.0f;

}  // namespace

void UIWeapon::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("CustomizationMenuShown", CustomizationMenuShown);
  v("icon", icon);
  v("background", background);
  v("_customizationIcon", _customizationIcon);
  v("_cooldown", _cooldown);
}

// The handler runs before the flag changes, so inside it CustomizationMenuShown still holds the
// old value. A weapon without the small icon ignores the call.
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

void UIWeapon::ShowRefused() {
  // Only a fresh start records the rest values: a second refusal during the shake would otherwise
  // save a displaced icon and a reddened overlay as the state to return to.
  if (_refusedTime <= 0.0f) {
    if (engine::Image* i = icon.Get())
      if (auto* rect = i->gameObject().GetComponent<engine::RectTransform>()) _iconRest = rect->anchoredPosition;
    if (engine::Image* overlay = _cooldown.Get()) _cooldownColour = overlay->color;
  }
  _refusedTime = RefusedSeconds;
}

void UIWeapon::Update() {
  if (_refusedTime <= 0.0f) return;
  _refusedTime -= engine::Time::UnscaledDeltaTime();
  if (_refusedTime <= 0.0f) {
    EndRefused();
    return;
  }
  // Swing and tint fade together: with 0.175 s of 0.35 left this is 0.5, so the icon swings at
  // most 6 units and the overlay is halfway to the flash colour.
  const float left = _refusedTime / RefusedSeconds;  // 1 at the start, 0 at the end
  const float elapsed = RefusedSeconds - _refusedTime;
  if (engine::Image* i = icon.Get())
    if (auto* rect = i->gameObject().GetComponent<engine::RectTransform>())
      rect->anchoredPosition = _iconRest + engine::Vec2{RefusedShake * left * std::sin(elapsed * ShakeRate), 0.0f};
  if (engine::Image* overlay = _cooldown.Get()) overlay->color = engine::Color::Lerp(_cooldownColour, RefusedFlash, left);
}

void UIWeapon::EndRefused() {
  _refusedTime = 0.0f;
  if (engine::Image* i = icon.Get())
    if (auto* rect = i->gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = _iconRest;
  if (engine::Image* overlay = _cooldown.Get()) overlay->color = _cooldownColour;
}

void UIWeapon::OnDisable() {
  if (ShowingRefused()) EndRefused();
}
