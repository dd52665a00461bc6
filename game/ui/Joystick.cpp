/*
 * Turns a finger, the mouse, keys and a gamepad into one stick vector and publishes it in the
 * static movePos. Update first asks Menu whether steering is on; if not, the vector is zeroed, and
 * if so the three sources are summed, capped at length 1, scaled to a speed and shown by the knob
 * before button presses go on to Menu. A press owns the ring through _holder until it lifts or the
 * ring is hidden, and Release is the way back to Holder::None. Since movePos is static, disabling
 * and destroying must clear it too.
 */
#include "game/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Menu.h"

namespace {

/// `v` held to length 1.
engine::Vec2 AtMostOne(const engine::Vec2& v) {
  // Shorter vectors pass unchanged, so a half push stays a half push and zero is never divided.
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

}  // namespace

void Joystick::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_moveRange", _moveRange);
  v("_deadZone", _deadZone);
  v("_reach", _reach);
  v("_base", _base);
  v("_knob", _knob);
}

bool Joystick::Steering() {
  const Menu* menu = Menu::instance.Get();
  return !menu || menu->WindowShown() == 2;
}

engine::Vec2 Joystick::KeyDeflection() {
  using engine::Input;
  using engine::GamepadButton;
  auto held = [](const char* key, GamepadButton pad) { return Input::GetKey(key) || Input::GetGamepadButton(pad); };
  engine::Vec2 d{0.0f};
  if (held("right", GamepadButton::DPadRight)) d.x += 1.0f;
  if (held("left", GamepadButton::DPadLeft)) d.x -= 1.0f;
  if (held("up", GamepadButton::DPadUp)) d.y += 1.0f;
  if (held("down", GamepadButton::DPadDown)) d.y -= 1.0f;
  return AtMostOne(d);
}

engine::Vec2 Joystick::PadDeflection(const engine::Vec2& stick, float deadZone) {
  const float length = glm::length(stick);
  const float zone = std::clamp(deadZone, 0.0f, 0.95f);
  // The zone is never negative, so this also catches a zero stick before the division below. With
  // a zone of 0.15 a reading of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, so speed grows from 0 at
  // the zone's edge instead of jumping.
  if (!(length > zone)) return engine::Vec2{0.0f};
  const float spread = std::min((length - zone) / (1.0f - zone), 1.0f);
  return stick / length * spread;
}

void Joystick::Start() { Show(Steering()); }

void Joystick::Update() {
  const bool steering = Steering();
  if (steering != _shown) Show(steering);
  if (!steering) {
    _deflection = engine::Vec2{0.0f};
    movePos = engine::Vec2{0.0f};
    return;
  }
  const engine::Vec2 stick{engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftX),
                           engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftY)};
  // Opposite pushes cancel; the right key plus a full upward drag gives (1, 1), cut to about
  // (0.71, 0.71).
  _deflection = AtMostOne(PointerDeflection() + KeyDeflection() + PadDeflection(stick, _deadZone));
  movePos = _deflection * _moveRange;
  if (engine::RectTransform* knob = _knob.Get()) {
    const float radius = _base ? _base->Rect().Width() * 0.5f : 0.0f;
    // Undoes the division by _reach in PointerDeflection: with a reach of 0.75, a finger 0.375
    // radii out gives deflection 0.5 and the knob stays under it. It must follow that call, whose
    // Release recentres the knob even while keys are pushing.
    knob->anchoredPosition = _deflection * radius * _reach;
  }
  SendButtons();
}

engine::Vec2 Joystick::PointerDeflection() {
  using engine::Input;
  engine::Vec2 radii{0.0f};
  // Fingers first: the host also makes mouse events for the first finger.
  if (_holder == Holder::None) {
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const engine::Touch t = Input::GetTouch(i);
      if (t.phase == engine::TouchPhase::Began && TakesPress(t.position)) {
        _holder = Holder::Finger;
        _finger = t.fingerId;
        break;
      }
    }
    if (_holder == Holder::None && Input::TouchCount() == 0 && Input::GetMouseButtonDown(0) &&
        TakesPress(Input::MousePosition()))
      _holder = Holder::Mouse;
  }

  engine::Vec2 at{0.0f};
  bool held = false;
  // A finger gone from the touch list leaves held false, which lets the ring go like an ended
  // touch.
  if (_holder == Holder::Finger) {
    for (int i = 0; i < Input::TouchCount(); ++i) {
      const engine::Touch t = Input::GetTouch(i);
      if (t.fingerId != _finger) continue;
      held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
      at = t.position;
    }
  } else if (_holder == Holder::Mouse) {
    held = Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0);
    at = Input::MousePosition();
  }
  if (!held || !FromCentre(at, radii)) {
    Release();
    return engine::Vec2{0.0f};
  }
  return AtMostOne(radii / std::max(_reach, 0.05f));
}

bool Joystick::TakesPress(const engine::Vec2& screen) const {
  // Only a press that lands on the ring itself: a control drawn over it (the detonator, an
  // open panel) keeps its own presses.
  const engine::RectTransform* base = _base.Get();
  if (!base) return false;
  const engine::RaycastResult top = engine::EventSystem::Raycast(screen);
  engine::Vec2 radii;
  // The rectangle's corners are refused: (0.9, 0.9) is 1.27 radii out. FromCentre must come before
  // the length test because it fills radii.
  return top.gameObject && top.gameObject->transform().IsChildOf(base->transform()) && FromCentre(screen, radii) &&
         glm::length(radii) <= 1.0f;
}

bool Joystick::FromCentre(const engine::Vec2& screen, engine::Vec2& radii) const {
  const engine::RectTransform* base = _base.Get();
  if (!base || !base->gameObject().ActiveInHierarchy()) return false;
  const engine::UiRect rect = base->Rect();
  const float radius = rect.Width() * 0.5f;
  engine::Vec2 local;
  if (!(radius > 0.0f) || !base->ScreenPointToLocal(screen, local)) return false;
  radii = (local - rect.Center()) / radius;
  return true;
}

void Joystick::SendButtons() {
  Menu* menu = Menu::instance.Get();
  if (!menu) return;
  using engine::GamepadButton;
  using engine::Input;
  // Edges, not held states: a long press of b starts once and stops once.
  if (Input::GetKeyDown("a") || Input::GetGamepadButtonDown(GamepadButton::A)) menu->TripodFireA();
  if (Input::GetKeyDown("b") || Input::GetGamepadButtonDown(GamepadButton::B)) menu->TripodFireBStart();
  if (Input::GetKeyUp("b") || Input::GetGamepadButtonUp(GamepadButton::B)) menu->TripodFireBStop();
  if (Input::GetGamepadButtonDown(GamepadButton::X) || Input::GetGamepadButtonDown(GamepadButton::Back))
    menu->RemoveTripod();
}

void Joystick::Show(bool shown) {
  _shown = shown;
  // A drag does not survive hiding; the ring needs a new press when it returns.
  if (!shown) Release();
  if (engine::RectTransform* base = _base.Get()) base->gameObject().SetActive(shown);
}

void Joystick::Release() {
  _holder = Holder::None;
  if (engine::RectTransform* knob = _knob.Get()) knob->anchoredPosition = engine::Vec2{0.0f};
}

void Joystick::OnDisable() {
  Release();
  _deflection = engine::Vec2{0.0f};
  movePos = engine::Vec2{0.0f};
}

void Joystick::OnDestroy() { movePos = engine::Vec2{0.0f}; }
