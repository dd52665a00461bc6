/*
 * Announces its configured link through a static event shared by all buttons of this type.
 */
#include "game/framework/External/UIButtonExternal.h"

namespace Orvane::External {

void UIButtonExternal::OnButtonPressed() {
  UIButton::OnButtonPressed();
  onButtonPressedE.Invoke(link);
}

void UIButtonExternal::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  // The visitor is given an int, so the enum is copied out and back.
  int value = static_cast<int>(link);
  v("link", value);
  link = static_cast<ExternalLink>(value);
}

}  // namespace Orvane::External
