/*
 * Builds a closed prompt window with two answer buttons and connects it to a RatingController on
 * an object of its own. A press on an answer takes two paths: the trigger on the button closes the
 * window through its tween, and an onClick listener tells the controller what was chosen. The
 * window comes first because the controller is handed its tween, and the listeners come last
 * because they capture the controller.
 */
#include "content/scenes/ReviewPrompt.h"

#include "content/scenes/LinksWindow.h"
#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Ratings/RatingController.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTween.h"

namespace {

using engine::Color;
using engine::Vec2;
using Orvane::Ratings::RatingController;

// `at` is measured from the bottom centre of the window. The trigger set up here just closes the
// window, so the caller has to add the listener that reports the answer.
engine::Button& Answer(engine::Scene& scene, const ScreenWindow& w, const char* name, const char* key, const Color& colour,
                       Vec2 at) {
  engine::Button& b = UiBuild::Button(scene, name, w.window->transform(), "", colour, {0.5f, 0.0f}, {380.0f, 96.0f}, at);
  engine::Text& caption = ScreenWindow::KeyedLabel(scene, b.transform(), std::string(name) + "Caption", key, 40.0f,
                                                   {0.5f, 0.5f}, {350.0f, 84.0f});
  (void)caption;
  auto& trigger = b.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTween>();
  trigger.windowTween = w.tween;
  trigger.exitTween = true;
  w.AddElement(b.gameObject());
  return b;
}

}  // namespace

void BuildReviewPrompt(engine::Scene& scene, engine::Transform& canvas) {
  ScreenWindow w = ScreenWindow::Build(scene, canvas, "ReviewPrompt", "ReviewPromptTitle", {1000.0f, 430.0f});
  // The width follows the clamped window size, so a narrow screen narrows the text as well: 1000
  // units leave 900, a margin of 50 on both sides.
  engine::Text& text = ScreenWindow::KeyedLabel(scene, w.window->transform(), "ReviewPromptText", "ReviewPromptText", 40.0f,
                                                {0.5f, 1.0f}, {w.size.x - 100.0f, 120.0f}, {0.0f, -120.0f});
  text.fontStyle = engine::FontStyle::Regular;
  // KeyedLabel turns wrapping off, so it is turned on again for this longer text.
  text.wrap = true;
  w.AddElement(text.gameObject());

  auto& rating = scene.CreateObject("RatingController").AddComponent<RatingController>();
  rating.storePageUrl = StorePageUrl();
  rating.reviewPrompt = w.tween;
  // The listeners test this Ref before calling through it, so a press with no controller left does
  // nothing beyond closing the window.
  engine::Ref<RatingController> controller(&rating);
  engine::Button& rate = Answer(scene, w, "ReviewRateButton", "ReviewRate", Color::FromHex(0xE8743B), {-210.0f, 40.0f});
  rate.onClick.AddListener([controller] {
    if (controller) controller->LaunchReview();
  });
  engine::Button& later = Answer(scene, w, "ReviewLaterButton", "ReviewLater", Color::FromHex(0x5B6770), {210.0f, 40.0f});
  later.onClick.AddListener([controller] {
    if (controller) controller->DeclineReview();
  });
  // ScreenWindow::Build names the close button after the window plus "Close". If the window is
  // renamed, this string must follow, or the lookup finds nothing and closing no longer counts as
  // declining.
  if (engine::Transform* close = w.window->transform().Find("ReviewPromptClose"))
    if (auto* button = close->gameObject().GetComponent<engine::Button>())
      button->onClick.AddListener([controller] {
        if (controller) controller->DeclineReview();
      });
}
