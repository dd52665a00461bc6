/*
 * Builds the parts that menu windows are put together from: the frame, localised labels, opening
 * buttons and value bars. Build creates a window of zero size, gives its WindowTween the size to
 * grow to and returns a small struct of pointers to the window and its two tweens. Callers then
 * pass that struct around and hand each further piece to AddElement, which lists it in the shared
 * ScaleTween and switches it off until the window opens. The size is worked out from the screen at
 * the moment of building.
 */
#include "content/scenes/ScreenWindow.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/UiBuild.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UILocalisedText.h"
#include "game/framework/Localisation/UIRightToLeftMirror.h"
#include "game/framework/Tween/ScaleTween.h"
#include "game/framework/Tween/WindowTween.h"
#include "game/framework/UI/UIButtonTriggerTween.h"
#include "game/ui/CloseBtnOnEscape.h"

using engine::Color;
using engine::Vec2;
using Orvane::Localisation::TextTable;
using Orvane::Localisation::UILocalisedText;

Vec2 ScreenWindow::CanvasSize() {
  // The scale of UiBuild::Canvas: halfway (in log space) between matching width and height.
  const float w = static_cast<float>(engine::Device::ScreenWidth()), h = static_cast<float>(engine::Device::ScreenHeight());
  // The geometric mean of both ratios keeps the canvas area at 1920 x 1080 units whatever the
  // screen's shape. A 1080 x 1920 screen gives sqrt(0.5625 * 1.778) = 1, so 1080 x 1920 units; a
  // 3840 x 2160 one gives 2, so 1920 x 1080.
  const float scale = std::sqrt((w / 1920.0f) * (h / 1080.0f));
  return {w / scale, h / scale};
}

// The size is relative to the anchors, and the midpoint of the two offsets is the right position
// only because the pivot is set to the middle. With anchors {0, 0} and {1, 1}, offsets {20, 10}
// and {-20, -30} give a size delta of {-40, -40} and a position of {0, -10}.
void ScreenWindow::Place(engine::RectTransform& rt, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = offsetMax - offsetMin;
  rt.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
}

// The text is filled in at once from the table, and the attached UILocalisedText keeps the key
// with the label. It is no raycast target, so a label on a button leaves the press to the button.
engine::Text& ScreenWindow::KeyedLabel(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                       const std::string& key, float fontSize, Vec2 anchor, Vec2 size, Vec2 position) {
  engine::Text& label = UiBuild::Label(scene, name, parent, TextTable::Get(key), fontSize, anchor, size, position);
  label.raycastTarget = false;
  label.bestFit = true;
  label.maxSize = fontSize;
  // Keeps the lower bound from passing the upper one when the font is smaller than 18: a size of
  // 40 may shrink to 18, while a size of 16 stays at 16.
  label.minSize = std::min(fontSize, 18.0f);
  label.wrap = false;
  UILocalisedText::Attach(label, key);
  return label;
}

ScreenWindow ScreenWindow::Build(engine::Scene& scene, engine::Transform& canvas, const std::string& name,
                                 const std::string& titleKey, Vec2 wanted) {
  ScreenWindow w;
  // Leaves at least 30 units free on every side. On a 1920 x 1080 canvas the room is 1860 x 1020,
  // so a wanted 1000 x 430 passes unchanged. Callers should lay out from `w.size`, not from the
  // size they asked for.
  const Vec2 room = CanvasSize() - Vec2{60.0f, 60.0f};
  w.size = {std::min(wanted.x, room.x), std::min(wanted.y, room.y)};
  engine::GameObject& window = UiBuild::Rect(scene, name, canvas, {0.5f, 0.5f}, Vec2{0.0f});
  Backing(window);
  auto& contents = window.AddComponent<Orvane::Tween::ScaleTween>();
  contents.length = 0.25f;
  contents.scaleInCurve = Orvane::Tween::ScaleTween::PopInCurve();
  auto& tween = window.AddComponent<Orvane::Tween::WindowTween>();
  tween.rectSize = w.size;
  w.window = &window;
  w.tween = &tween;
  w.contents = &contents;

  // Taking 260 off the width leaves 130 units at both ends of the centred title. The close button
  // needs 24 + 84 = 108 of them, so the two never touch.
  engine::Text& title = KeyedLabel(scene, window.transform(), name + "Title", titleKey, 56.0f, {0.5f, 1.0f},
                                   {w.size.x - 260.0f, 84.0f}, {0.0f, -22.0f});
  title.color = Color::FromHex(0xFFF4D6);
  w.AddElement(title.gameObject());
  engine::Button& close = UiBuild::Button(scene, name + "Close", window.transform(), "X", Color::FromHex(0xE8743B), {1.0f, 1.0f},
                                          {84.0f, 84.0f}, {-24.0f, -22.0f});
  auto& closeTrigger = close.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTween>();
  closeTrigger.windowTween = &tween;
  closeTrigger.exitTween = true;
  close.gameObject().AddComponent<CloseBtnOnEscape>();
  w.AddElement(close.gameObject());
  // Switched on only while the window is open, so the Back key leaves the scene otherwise.
  close.gameObject().SetActive(false);
  return w;
}

// The sprite is sliced, so its 28-unit corners keep their shape while the window grows from
// nothing to any size.
engine::Image& ScreenWindow::Backing(engine::GameObject& window) {
  auto& backing = window.AddComponent<engine::Image>();
  backing.sprite = engine::SpriteFactory::RoundedRect({200.0f, 200.0f}, 28.0f);
  backing.type = engine::Image::Type::Sliced;
  backing.color = Color(0.08f, 0.1f, 0.13f, 1.0f);
  return backing;
}

// Needs a window made by Build, since `contents` is null before that, and a `go` with a
// RectTransform. It can be const because it changes the list behind the pointer and not the struct
// itself.
void ScreenWindow::AddElement(engine::GameObject& go) const {
  contents->objectsToTween.emplace_back(go.GetComponent<engine::RectTransform>());
  // Closed, the contents are off until they pop in.
  go.SetActive(false);
}

Orvane::UI::UIButtonTriggerTween& ScreenWindow::OpenButton(engine::Scene& scene, engine::Transform& canvas,
                                                           const std::string& name, const std::string& icon,
                                                           const std::string& captionKey, Vec2 anchor, Vec2 position) {
  const Vec2 size{300.0f, 90.0f};
  engine::Button& button = UiBuild::Button(scene, name, canvas, "", Color::FromHex(0x2F3A40), anchor, size, position);
  auto& image = UiBuild::Rect(scene, "Icon", button.transform(), {0.0f, 0.5f}, {70.0f, 70.0f}, {12.0f, 0.0f})
                    .AddComponent<engine::Image>();
  image.sprite = UiBuild::Icon(icon);
  image.raycastTarget = false;
  // The icon spans 12 to 82, the caption 92 to 288, which leaves the same 12 units free at the
  // right end as at the left.
  engine::Text& caption = KeyedLabel(scene, button.transform(), name + "Label", captionKey, 38.0f, {0.0f, 0.5f},
                                     {size.x - 104.0f, size.y - 12.0f}, {92.0f, 0.0f});
  caption.alignment = engine::TextAnchor::MiddleLeft;
  caption.minSize = 16.0f;
  button.gameObject().AddComponent<Orvane::Localisation::UIRightToLeftMirror>();
  return button.gameObject().AddComponent<Orvane::UI::UIButtonTriggerTween>();
}

// Sets neither size nor position for the bar, so the caller has to place the returned slider's
// rectangle, for example with Place.
engine::Slider& ScreenWindow::Bar(engine::Scene& scene, engine::Transform& parent, const std::string& name, const Color& fill) {
  engine::GameObject& go = scene.CreateObject(name, &parent);
  go.AddComponent<engine::RectTransform>();
  auto& track = go.AddComponent<engine::Image>();
  track.sprite = engine::SpriteFactory::RoundedRect({60.0f, 30.0f}, 12.0f);
  track.type = engine::Image::Type::Sliced;
  track.color = Color(0.02f, 0.03f, 0.05f, 0.9f);
  track.raycastTarget = false;
  engine::GameObject& area = scene.CreateObject("FillArea", &go.transform());
  area.AddComponent<engine::RectTransform>().Stretch();
  // On a stretched rectangle the size delta is relative to the parent, so -8 leaves a 4-unit rim
  // of the track showing around the fill.
  area.GetComponent<engine::RectTransform>()->sizeDelta = {-8.0f, -8.0f};
  engine::GameObject& fillObject = scene.CreateObject("Fill", &area.transform());
  fillObject.AddComponent<engine::RectTransform>().Stretch();
  auto& fillImage = fillObject.AddComponent<engine::Image>();
  fillImage.sprite = engine::SpriteFactory::RoundedRect({40.0f, 24.0f}, 9.0f);
  fillImage.type = engine::Image::Type::Sliced;
  fillImage.color = fill;
  fillImage.raycastTarget = false;
  auto& slider = go.AddComponent<engine::Slider>();
  slider.fillRect = fillObject.GetComponent<engine::RectTransform>();
  // The bar takes no input, and without a transition the non-interactable state does not change
  // its look.
  slider.interactable = false;
  slider.transition = engine::Selectable::Transition::None;
  return slider;
}
