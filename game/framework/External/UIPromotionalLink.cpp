/*
 * Chooses one promotion from the manager's list, shows it and turns a press into an event carrying
 * its link. Awake fills in missing references, Start picks the entry, and the caption is rewritten
 * when the language changes. The index selectedPromotion ties these steps together, while a stored
 * key per appName remembers visits across runs. Hiding works through the canvas group, so the
 * object itself is not switched off.
 */
#include "game/framework/External/UIPromotionalLink.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/External/PromotionalManager.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextFormat.h"

namespace Orvane::External {

void UIPromotionalLink::Awake() {
  UIButton::Awake();
  if (!manager)
    if (engine::Scene* scene = gameObject().scene()) manager = scene->FindObjectOfType<PromotionalManager>();
  if (!group) group = gameObject().GetComponent<engine::CanvasGroup>();
}

void UIPromotionalLink::Start() {
  selectedPromotion = -1;
  if (manager) {
    auto& list = manager->availablePromotions;
    // The presence of the key counts, not its value. With the first game visited and the second
    // not, entry 0 is set inactive, entry 1 active, and the loop stops; later entries keep their
    // flag.
    for (size_t i = 0; i < list.size(); ++i) {
      if (engine::KeyValueStore::HasKey(list[i].appName)) {
        list[i].activePromotion = false;
        continue;
      }
      list[i].activePromotion = true;
      selectedPromotion = static_cast<int>(i);
      break;
    }
  }
  if (selectedPromotion >= 0) {
    const Promotion& p = manager->availablePromotions[static_cast<size_t>(selectedPromotion)];
    if (image && p.icon) image->sprite = p.icon;
  }
  ShowCaption();
  SetShown(selectedPromotion >= 0);
}

void UIPromotionalLink::ShowCaption() {
  // Also reached from OnEnable and language changes, when no promotion may have been picked; the
  // caption then keeps its text.
  if (!caption || !manager || selectedPromotion < 0 || selectedPromotion >= static_cast<int>(manager->availablePromotions.size()))
    return;
  caption->text = Localisation::TextFormat::Get("PromoTry", {manager->availablePromotions[static_cast<size_t>(selectedPromotion)].appName});
}

void UIPromotionalLink::OnEnable() {
  engine::Ref<UIPromotionalLink> self(this);
  *_languageChanged = Localisation::LocalisationController::onLanguageChangedE.Subscribe([self] {
    if (self) self->ShowCaption();
  });
  ShowCaption();
}

void UIPromotionalLink::OnDisable() { _languageChanged->Reset(); }

void UIPromotionalLink::OnButtonPressed() {
  UIButton::OnButtonPressed();
  if (!manager || selectedPromotion < 0 || selectedPromotion >= static_cast<int>(manager->availablePromotions.size())) return;
  Promotion& p = manager->availablePromotions[static_cast<size_t>(selectedPromotion)];
  // Saved before the event is raised, so the visit is on record when the handlers run.
  engine::KeyValueStore::SetInt(p.appName, 1);
  engine::KeyValueStore::Save();
  p.activePromotion = false;
  SetShown(false);
  onButtonPressedE.Invoke(p.link);
}

void UIPromotionalLink::SetShown(bool shown) {
  if (!group) return;
  // The two input flags follow alpha so that an invisible button neither takes presses nor covers
  // what lies behind it.
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

void UIPromotionalLink::Fields(engine::FieldVisitor& v) {
  UIButton::Fields(v);
  v("image", image);
  v("caption", caption);
  v("selectedPromotion", selectedPromotion);
  v("manager", manager);
  v("group", group);
}

}  // namespace Orvane::External
