/*
 * Shows the stored online-play setting as a two-state button. Start reads the setting, a press
 * flips and stores it, and both then call SetColours, which draws from internalStatus alone.
 */
#include "game/framework/Cloud/UIButtonCloud.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/framework/Cloud/CloudController.h"
#include "game/framework/UI/UIToggle.h"

namespace Orvane::Cloud {

void UIButtonCloud::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("buttonImage", buttonImage);
  v("iconImage", iconImage);
  v("textOn", textOn);
  v("textOff", textOff);
  v("internalStatus", internalStatus);
}

void UIButtonCloud::Awake() {
  UIButton::Awake();
  // Replaces whatever reference Fields loaded for the button image.
  buttonImage = gameObject().GetComponent<engine::Image>();
}

void UIButtonCloud::Start() {
  internalStatus = CloudController::CloudEnabled();
  SetColours();
}

void UIButtonCloud::OnButtonPressed() {
  UIButton::OnButtonPressed();
  CloudController::SetCloudEnabled(!internalStatus);
  // Read back from the setting rather than assumed, so the button shows what was really stored.
  internalStatus = CloudController::CloudEnabled();
  // Must follow the change of setting, since AuthenticateUser signs in only while online play is
  // on.
  if (CloudController* cloud = CloudController::controller()) cloud->AuthenticateUser();
  SetColours();
}

void UIButtonCloud::SetColours() {
  using Orvane::UI::UIToggle;
  if (engine::Image* image = buttonImage.Get()) image->color = internalStatus ? UIToggle::selectedColor : UIToggle::unselectedColor;
  if (engine::Image* icon = iconImage.Get()) icon->color = internalStatus ? UIToggle::selectedIconColor : UIToggle::unselectedIconColor;
  if (engine::GameObject* on = textOn.Get()) on->SetActive(internalStatus);
  if (engine::GameObject* off = textOff.Get()) off->SetActive(!internalStatus);
}

}  // namespace Orvane::Cloud
