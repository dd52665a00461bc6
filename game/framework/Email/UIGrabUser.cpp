/*
 * Start fills the label with the device identifier through the localised DeviceIdLabel text; an
 * unset label is skipped.
 */
#include "game/framework/Email/UIGrabUser.h"

#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/TextFormat.h"

namespace Orvane::Email {

void UIGrabUser::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("userIdText", userIdText);
}

void UIGrabUser::Start() {
  if (userIdText) userIdText->text = Localisation::TextFormat::Get("DeviceIdLabel", {engine::Device::UniqueIdentifier()});
}

}  // namespace Orvane::Email
