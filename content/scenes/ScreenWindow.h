#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace Orvane::Tween {
class ScaleTween;
class WindowTween;
}  // namespace Orvane::Tween
namespace Orvane::UI {
class UIButtonTriggerTween;
}

/// The frame shared by the menu's progress screens (achievements, statistics): a rounded
/// window that grows open and pops its contents in, a localised title and a close button
/// that the Back key presses too.
struct ScreenWindow {
  engine::GameObject* window = nullptr;
  Orvane::Tween::WindowTween* tween = nullptr;
  Orvane::Tween::ScaleTween* contents = nullptr;
  /// The open size in canvas units.
  engine::Vec2 size{0.0f};

  /// Builds the closed window `name` on `canvas`, as large as `wanted` or as the screen allows.
  static ScreenWindow Build(engine::Scene& scene, engine::Transform& canvas, const std::string& name,
                            const std::string& titleKey, engine::Vec2 wanted);
  /// The backing every menu window shares, on `window`: a dark rounded rectangle, fully
  /// opaque. The interface blends straight alpha, so even at 0.95 a window would pass 5 % of
  /// what lies behind, and over its dark colour the white captions and the orange Play button
  /// behind it show as ghosts.
  static engine::Image& Backing(engine::GameObject& window);
  /// Makes `go` one of the contents that pop in, in the order added.
  void AddElement(engine::GameObject& go) const;
  /// The canvas size of the current screen, in canvas units.
  static engine::Vec2 CanvasSize();

  /// A menu button with `icon` and the caption of `captionKey`; its trigger is given the
  /// window to open once that is built (built first, the window covers it when open).
  static Orvane::UI::UIButtonTriggerTween& OpenButton(engine::Scene& scene, engine::Transform& canvas,
                                                      const std::string& name, const std::string& icon,
                                                      const std::string& captionKey, engine::Vec2 anchor,
                                                      engine::Vec2 position);
  /// A bar that shows a value (not draggable): a dark track and a fill of `fill`.
  static engine::Slider& Bar(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                             const engine::Color& fill);
  /// A label that shows the text of `key` in the player's language, right-to-left ones too.
  static engine::Text& KeyedLabel(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                  const std::string& key, float fontSize, engine::Vec2 anchor, engine::Vec2 size,
                                  engine::Vec2 position = engine::Vec2{0.0f});
  /// Places `rt` inside its parent by its edges: anchors from `anchorMin` to `anchorMax`, then
  /// the lower-left corner moved by `offsetMin` and the upper-right by `offsetMax`.
  static void Place(engine::RectTransform& rt, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin,
                    engine::Vec2 offsetMax);
};
