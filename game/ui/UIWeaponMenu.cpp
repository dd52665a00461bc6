#include "game/ui/UIWeaponMenu.h"

#include "engine/ui/Image.h"
#include "game/ui/Menu.h"
#include "game/ui/WeaponPanelSlide.h"

namespace Orvane::Tween {

void UIWeaponMenu::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("menu", menu);
  v("_currentTween", _currentTween);
  v("_nextTween", _nextTween);
  v("_currentWeaponImage", _currentWeaponImage);
}

void UIWeaponMenu::ShowWeaponMenu(WeaponPanelSlide* tween) {
  if (!tween) return;
  WeaponPanelSlide* current = _currentTween.Get();
  if (current && !current->CheckIdle()) {
    _nextTween = tween;
    return;
  }
  Menu* m = menu.Get();
  if (tween != current || !current->CheckOpen())
    if (m && tween->_toggleImage) m->SetButtonColourToggle(*tween->_toggleImage);
  if (current && current->CheckOpen()) {
    if (m && current->_toggleImage) m->SetButtonColourToggle(*current->_toggleImage);
    current->TriggerTransition(true);
  }
  tween->TriggerTransition(false);
  _currentTween = tween;
  if (_nextTween.Get() == tween) _nextTween = nullptr;
}

void UIWeaponMenu::Update() {
  WeaponPanelSlide* next = _nextTween.Get();
  WeaponPanelSlide* current = _currentTween.Get();
  if (next && (!current || current->CheckIdle())) ShowWeaponMenu(next);
}

void UIWeaponMenu::SelectedWeaponIcon(engine::Image* image) {
  if (engine::Image* previous = _currentWeaponImage.Get()) previous->color = Menu::unselectedColour;
  if (image) image->color = Menu::selectedColour;
  _currentWeaponImage = image;
}

}  // namespace Orvane::Tween
