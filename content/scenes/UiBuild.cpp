#include "content/scenes/UiBuild.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UiBuild {

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  engine::GameObject& go = scene.CreateObject(name);
  go.AddComponent<engine::RectTransform>();
  go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  auto& scaler = go.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1920.0f, 1080.0f};
  // Weighs width and height equally; Icon below works out the same scale, so the two must change
  // together.
  scaler.matchWidthOrHeight = 0.5f;
  return go;
}

engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 position) {
  engine::GameObject& go = scene.CreateObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  // One value for both anchors and the pivot means the same point of parent and child is matched:
  // {1, 0} with position {-40, 40} puts the lower right corner 40 in and 40 up from the parent's.
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.anchoredPosition = position;
  return go;
}

engine::Text& Label(engine::Scene& scene, const std::string& name, engine::Transform& parent, const std::string& text,
                    float fontSize, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
  auto& label = Rect(scene, name, parent, anchor, size, position).AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.fontStyle = engine::FontStyle::Bold;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.color = engine::Color::White();
  return label;
}

engine::Button& Button(engine::Scene& scene, const std::string& name, engine::Transform& parent, const std::string& caption,
                       const engine::Color& colour, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
  engine::GameObject& go = Rect(scene, name, parent, anchor, size, position);
  go.AddComponent<engine::Image>().color = colour;
  auto& button = go.AddComponent<engine::Button>();
  // A button whose caller lays out its own caption (beside an icon, keyed) gets none here,
  // so the one named "<name>Caption" is always the caption the player reads.
  if (caption.empty()) return button;
  engine::Text& text = Label(scene, name + "Caption", go.transform(), caption, size.y * 0.45f, {0.5f, 0.5f}, size);
  auto* rect = text.gameObject().GetComponent<engine::RectTransform>();
  rect->Stretch();
  // Clear of the button's edges; a long word in another language shrinks to fit rather
  // than break inside itself.
  const float inset = std::min(12.0f, size.x * 0.06f);
  rect->SetOffsetMin({inset, 4.0f});
  rect->SetOffsetMax({-inset, -4.0f});
  text.bestFit = true;
  text.maxSize = size.y * 0.45f;
  text.minSize = std::min(text.maxSize, 18.0f);
  return button;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
  // The canvas scale of Canvas() above for this screen; never below the reference, so a
  // window made larger later still shows sharp icons.
  const float w = static_cast<float>(engine::Device::ScreenWidth()), h = static_cast<float>(engine::Device::ScreenHeight());
  // The geometric mean of the two ratios: 3840 by 2160 gives 2, while 1280 by 720 gives about
  // 0.67, which the next line raises to 1.
  const float scale = std::sqrt((w / 1920.0f) * (h / 1080.0f));
  engine::IconAtlas::EnsureLoaded(std::max(scale, 1.0f));
  return engine::IconAtlas::Get(name);
}

}  // namespace UiBuild
