/*
 * Repeats a customisation button's click while the mouse button is held and saves the weapon
 * settings on release. Update tracks press and release, FixedUpdate fires the repeats, and
 * LateUpdate keeps the selection for the next frame's release check.
 */
#include "game/ui/customization/UICustomizationBase.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/SaveGameData.h"
#include "game/ui/Menu.h"

void UICustomizationBase::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_buttonHeldDownTime", _buttonHeldDownTime);
  v("_heldDownTime", _heldDownTime);
  v("_buttonHeldDown", _buttonHeldDown);
  v("_lastSelectedObject", _lastSelectedObject);
}

void UICustomizationBase::SaveGameSettings() { SaveGameData::SaveWeaponSettings(Game::WeaponSettings); }

WeaponSettings& UICustomizationBase::CurrentWeaponSettings() { return Game::WeaponSettings; }

const WeaponDefaults* UICustomizationBase::MenuDefaults() { return Menu::instance.Get(); }

bool UICustomizationBase::IsCustomizationButton(const engine::GameObject* object) {
  return object && object->CompareTag(ButtonTag);
}

void UICustomizationBase::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    _buttonHeldDown = true;
    // This is the moment repeats may begin; a press released sooner triggers none.
    _heldDownTime = engine::Time::GameTime() + _buttonHeldDownTime;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    _buttonHeldDown = false;
    // The selection can change by the frame of the release, so the one remembered from the
    // previous LateUpdate counts too.
    if (IsCustomizationButton(engine::EventSystem::CurrentSelectedGameObject()) || IsCustomizationButton(_lastSelectedObject.Get()))
      SaveGameSettings();
  }
}

// Past the delay, each physics step invokes one click, so the repeat rate follows the fixed step
// and not the frame rate.
void UICustomizationBase::FixedUpdate() {
  if (!engine::Input::GetMouseButton(0) || !_buttonHeldDown || engine::Time::GameTime() < _heldDownTime) return;
  engine::GameObject* selected = engine::EventSystem::CurrentSelectedGameObject();
  if (!IsCustomizationButton(selected)) return;
  if (auto* button = selected->GetComponent<engine::Button>()) button->onClick.Invoke();
}

void UICustomizationBase::LateUpdate() { _lastSelectedObject = engine::EventSystem::CurrentSelectedGameObject(); }
