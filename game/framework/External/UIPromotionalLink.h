#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/External/ExternalLink.h"
#include "game/framework/External/Promotion.h"
#include "game/framework/UI/UIButton.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Orvane::External {

class PromotionalManager;

/// Shows the first promotion not yet visited; pressed, it opens that game's page, marks it
/// visited and hides itself for good.
class UIPromotionalLink : public UI::UIButton {
 public:
  engine::Ref<engine::Image> image;
  /// The caption naming the game ("Try {0}").
  engine::Ref<engine::Text> caption;
  /// Index into the manager's list; -1: none left to show.
  int selectedPromotion = -1;
  engine::Ref<PromotionalManager> manager;
  engine::Ref<engine::CanvasGroup> group;
  static inline engine::Event<ExternalLink> onButtonPressedE;

  void OnButtonPressed() override;
  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetShown(bool shown);
  /// The caption in the current language.
  void ShowCaption();
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::External
