/*
 * Switches between weapon-category panels and keeps their button colours and close controls in
 * step. ShowWeaponMenu closes the open panel and triggers the requested one in the same call, or
 * parks the request in _nextTween while the current panel moves, and Update retries it once that
 * panel is idle. The three category vectors run in parallel, so AddCategory must grow them
 * together.
 */
#include "game/ui/UIWeaponMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/framework/Tween/Tween.h"
#include "game/ui/Menu.h"

namespace Orvane::Tween {

void UIWeaponMenu::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("menu", menu);
  v("_currentTween", _currentTween);
  v("_nextTween", _nextTween);
  v("_currentWeaponImage", _currentWeaponImage);
  v("_categoryTweens", _categoryTweens);
  v("_categoryImages", _categoryImages);
  v("_categoryBacks", _categoryBacks);
}

void UIWeaponMenu::AddCategory(Tween* tween, engine::Image* toggleImage, engine::GameObject* closeOnEscape) {
  _categoryTweens.emplace_back(tween);
  _categoryImages.emplace_back(toggleImage);
  _categoryBacks.emplace_back(closeOnEscape);
  if (closeOnEscape) closeOnEscape->SetActive(tween && tween->CheckOpen());
}

engine::Image* UIWeaponMenu::ToggleImageOf(const Tween* tween) const {
  for (size_t i = 0; i < _categoryTweens.size(); ++i)
    if (tween && _categoryTweens[i].Get() == tween) return _categoryImages[i].Get();
  return nullptr;
}

void UIWeaponMenu::ShowWeaponMenu(Tween* tween) {
  if (!tween) return;
  Tween* current = _currentTween.Get();
  if (current && !current->CheckIdle()) {
    // There is one slot, so the latest request wins: asking for B and then C while A moves leaves
    // only C.
    _nextTween = tween;
    return;
  }
  Menu* m = menu.Get();
  // The colour call is a toggle, so each button gets it once per change: here for a panel about to
  // open, below for one about to close.
  if (tween != current || !current->CheckOpen())
    if (engine::Image* image = ToggleImageOf(tween); m && image) m->SetButtonColourToggle(*image);
  if (current && current->CheckOpen()) {
    if (engine::Image* image = ToggleImageOf(current); m && image) m->SetButtonColourToggle(*image);
    current->TriggerTransition(true);
  }
  // For a tap on the open category this is the tween just told to close, so closing relies on a
  // moving tween ignoring this second request.
  tween->TriggerTransition(false);
  _currentTween = tween;
  // Left queued, the panel would be requested again by Update once at rest, and so closed.
  if (_nextTween.Get() == tween) _nextTween = nullptr;
}

void UIWeaponMenu::Update() {
  Tween* next = _nextTween.Get();
  Tween* current = _currentTween.Get();
  if (next && (!current || current->CheckIdle())) ShowWeaponMenu(next);
  for (size_t i = 0; i < _categoryTweens.size(); ++i) {
    engine::GameObject* back = _categoryBacks[i].Get();
    const Tween* t = _categoryTweens[i].Get();
    const bool open = t && t->CheckOpen();
    if (back && back->ActiveSelf() != open) back->SetActive(open);
  }
}

void UIWeaponMenu::SelectedWeaponIcon(engine::Image* image) {
  if (engine::Image* previous = _currentWeaponImage.Get()) previous->color = Menu::unselectedColour;
  if (image) image->color = Menu::selectedColour;
  _currentWeaponImage = image;
}

}  // namespace Orvane::Tween
