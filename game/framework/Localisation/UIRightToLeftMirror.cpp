/*
 * Flips interface elements left to right by rewriting their layout values in place, and restores
 * them by running the same rewrite again. Enabling the component subscribes it to language changes
 * and compares directions at once. `_mirrored` records which way the layout currently stands, so a
 * pass runs only when the language's direction differs from it. The walk starts below the
 * component's own transform and goes no deeper at sliders and texts.
 */
#include "game/framework/Localisation/UIRightToLeftMirror.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/UILocalisedText.h"

namespace Orvane::Localisation {

namespace {

engine::TextAnchor MirroredAnchor(engine::TextAnchor anchor) {
  using engine::TextAnchor;
  // Anchors outside the left and right pairs are returned unchanged. Applying the mapping twice
  // gives the original, which lets a second pass restore the layout.
  switch (anchor) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return anchor;
  }
}

}  // namespace

void UIRightToLeftMirror::MirrorChildren(engine::Transform& root) {
  for (engine::Transform* child : root.Children()) {
    engine::GameObject& go = child->gameObject();
    if (auto* rt = go.GetComponent<engine::RectTransform>()) {
      // Both anchors are read before either is written, because each new value comes from the
      // opposite one: 0.1 to 0.4 becomes 0.6 to 0.9, so the minimum stays the smaller.
      const float minX = rt->anchorMin.x, maxX = rt->anchorMax.x;
      rt->anchorMin.x = 1.0f - maxX;
      rt->anchorMax.x = 1.0f - minX;
      rt->pivot.x = 1.0f - rt->pivot.x;
      rt->anchoredPosition.x = -rt->anchoredPosition.x;
    }
    if (auto* slider = go.GetComponent<engine::Slider>()) {
      // The slider places its own fill.
      slider->direction = slider->direction == engine::Slider::Direction::LeftToRight ? engine::Slider::Direction::RightToLeft
                                                                                    : engine::Slider::Direction::LeftToRight;
      slider->UpdateVisuals();
      // Only texts directly under the slider are realigned; its other children keep their
      // rectangles, since the recursion is skipped.
      for (engine::Transform* inner : child->Children())
        if (auto* text = inner->gameObject().GetComponent<engine::Text>()) text->alignment = MirroredAnchor(text->alignment);
      continue;
    }
    if (auto* text = go.GetComponent<engine::Text>()) {
      // A localised text's right-to-left copy fills it and mirrors itself.
      if (!go.GetComponent<UILocalisedText>()) text->alignment = MirroredAnchor(text->alignment);
      continue;
    }
    MirrorChildren(*child);
  }
}

void UIRightToLeftMirror::Follow() {
  const LocalisationController* controller = LocalisationController::controller.Get();
  const bool rightToLeft = controller && controller->RightToLeftLanguage();
  // A second pass would undo the first, so a change between two languages of the same direction
  // must stop here.
  if (rightToLeft == _mirrored) return;
  MirrorChildren(transform());
  _mirrored = rightToLeft;
}

void UIRightToLeftMirror::OnEnable() {
  engine::Ref<UIRightToLeftMirror> self(this);
  *_languageChanged = LocalisationController::onLanguageChangedE.Subscribe([self] {
    if (self) self->Follow();
  });
  // Language changes made while this was disabled were not heard, so the direction is compared
  // now.
  Follow();
}

void UIRightToLeftMirror::OnDisable() { _languageChanged->Reset(); }

}  // namespace Orvane::Localisation
