#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Sprite;
class Text;
class Transform;
}  // namespace engine

/// Builders for the screens' interface objects, so that every scene lays its controls out
/// the same way. Sizes and positions are canvas units of a 1920 x 1080 reference screen.
namespace UiBuild {

/// A screen-space canvas scaled from the reference resolution.
engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
/// A rectangle anchored at `anchor` (fractions of the parent), its pivot there too.
engine::GameObject& Rect(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                         engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = engine::Vec2{0.0f});
engine::Text& Label(engine::Scene& scene, const std::string& name, engine::Transform& parent, const std::string& text,
                    float fontSize, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = engine::Vec2{0.0f});
/// A coloured button with a centred caption, sized by best fit: as large as 0.45 of the
/// button's height, wrapped only between words and smaller for a longer text. The caption is
/// the child "<name>Caption"; an empty `caption` makes none (the caller builds its own).
engine::Button& Button(engine::Scene& scene, const std::string& name, engine::Transform& parent, const std::string& caption,
                       const engine::Color& colour, engine::Vec2 anchor, engine::Vec2 size,
                       engine::Vec2 position = engine::Vec2{0.0f});

/// The icon of that name from content/resources/icons, rasterised for this screen's pixel
/// density the first time one is asked for (and again when a larger screen needs more).
std::shared_ptr<engine::Sprite> Icon(const std::string& name);

}  // namespace UiBuild
