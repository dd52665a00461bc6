/*
 * Puts an icon button at the canvas's top right and a message strip at its top left, then hands
 * the strip and its text to the button's photo component, which needs both to report a result. The
 * strip starts switched off.
 */
#include "content/scenes/ShareButton.h"

#include <algorithm>

#include "content/scenes/ScreenWindow.h"
#include "content/scenes/UiBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/ui/UIButtonSharePhoto.h"

void BuildShareButton(engine::Scene& scene, engine::Transform& canvas) {
  using engine::Color;
  engine::Button& share = UiBuild::Button(scene, "ShareButton", canvas, "", Color::FromHex(0x2F3A40), {1.0f, 1.0f},
                                          {90.0f, 90.0f}, {-30.0f, -250.0f});
  auto& icon = UiBuild::Rect(scene, "Icon", share.transform(), {0.5f, 0.5f}, {72.0f, 72.0f}).AddComponent<engine::Image>();
  icon.sprite = UiBuild::Icon("Share");
  icon.raycastTarget = false;

  // Where the picture went, on a dark strip that reads over any sky: under the score, clear of
  // the buttons down the right edge on an upright screen too.
  const float width = std::min(1200.0f, ScreenWindow::CanvasSize().x - 160.0f);
  // The width taken off keeps the strip clear of the button: on a canvas 1080 wide it is 920 wide,
  // runs from 30 to 950, and the button begins at 960.
  engine::GameObject& strip = UiBuild::Rect(scene, "ShareMessage", canvas, {0.0f, 1.0f}, {width, 76.0f}, {30.0f, -250.0f});
  auto& backing = strip.AddComponent<engine::Image>();
  backing.sprite = engine::SpriteFactory::RoundedRect({120.0f, 76.0f}, 22.0f);
  backing.type = engine::Image::Type::Sliced;
  backing.color = Color(0.08f, 0.1f, 0.13f, 0.85f);
  backing.raycastTarget = false;
  engine::Text& message = UiBuild::Label(scene, "ShareMessageText", strip.transform(), "", 32.0f, {0.5f, 0.5f},
                                         {width - 40.0f, 70.0f});
  message.fontStyle = engine::FontStyle::Regular;
  message.bestFit = true;
  message.minSize = 14.0f;
  message.maxSize = 32.0f;
  message.wrap = false;
  message.raycastTarget = false;
  // Sits on the button rather than on the strip, so that switching the strip off does not switch
  // this off too.
  auto& photo = share.gameObject().AddComponent<UIButtonSharePhoto>();
  photo.messageText = &message;
  photo.messageStrip = &strip;
  strip.SetActive(false);
}
