/*
 * Keeps one shared list of switched-on close buttons and lets a single escape press act on one of
 * them. OnEnable adds a button with a fresh stacking number, OnDisable removes it, and Update acts
 * only for the button that Topmost picks.
 */
#include "game/ui/CloseBtnOnEscape.h"

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

bool CloseBtnOnEscape::HasCloseBtns() {
  return std::any_of(_closeBtnList.begin(), _closeBtnList.end(), [](const auto& b) { return b; });
}

bool CloseBtnOnEscape::EscapeHandledThisFrame() { return _handledFrame == engine::Time::FrameCount(); }

void CloseBtnOnEscape::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_zIndex", _zIndex);
  v("_button", _button);
}

void CloseBtnOnEscape::Awake() { _button = gameObject().GetComponent<engine::Button>(); }

void CloseBtnOnEscape::OnEnable() {
  if (std::none_of(_closeBtnList.begin(), _closeBtnList.end(), [this](const auto& b) { return b == this; }))
    _closeBtnList.emplace_back(this);
  // Taken anew on each enable: windows opened as 0 and 1, then the first one reopened as 2, puts
  // the first on top.
  _zIndex = _zGenerator++;
}

void CloseBtnOnEscape::OnDisable() {
  std::erase_if(_closeBtnList, [this](const auto& b) { return !b || b == this; });
}

CloseBtnOnEscape* CloseBtnOnEscape::Topmost() {
  CloseBtnOnEscape* top = nullptr;
  for (const auto& b : _closeBtnList)
    if (b && (!top || b->_zIndex > top->_zIndex)) top = b.Get();  // ties: the earliest
  return top;
}

void CloseBtnOnEscape::Update() {
  if (!engine::Input::GetKeyDown("escape")) {
    _handledFrame = -1;
    return;
  }
  if (Topmost() != this) return;
  // Each button checks the key in its own step; once one acted, the next topmost must
  // not take the same press.
  if (EscapeHandledThisFrame()) return;
  OnPressedCloseBtn();
}

void CloseBtnOnEscape::OnPressedCloseBtn() {
  // Squared distance from full scale: 0.99 on each axis gives about 0.0003, far above the limit,
  // so the press is ignored.
  const engine::Vec3 d = transform().LocalScale() - engine::Vec3{1.0f};
  if (glm::dot(d, d) >= 1e-10f) return;  // still growing or shrinking
  CloseBtnOnEscape* top = Topmost();
  if (!top) return;
  // Stamp and removal both precede the click, so its handlers already find the press taken.
  _handledFrame = engine::Time::FrameCount();
  std::erase_if(_closeBtnList, [top](const auto& b) { return b == top; });
  if (top->_button) top->_button->onClick.Invoke();
}
