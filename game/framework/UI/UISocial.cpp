/*
 * Makes the choice in Awake without testing the platform: one set goes on, the other off, and an
 * unset reference is skipped.
 */
#include "game/framework/UI/UISocial.h"

#include "engine/scene/GameObject.h"

namespace Orvane::UI {

void UISocial::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("socialAndroid", socialAndroid);
  v("socialiOS", socialiOS);
}

void UISocial::Awake() {
  if (engine::GameObject* shown = socialAndroid.Get()) shown->SetActive(true);
  if (engine::GameObject* hidden = socialiOS.Get()) hidden->SetActive(false);
}

}  // namespace Orvane::UI
