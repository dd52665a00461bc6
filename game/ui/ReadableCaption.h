#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

/// On a button's caption: the text stays readable whatever colour the button's backing
/// takes. Light text on a dark backing, dark text on a light one (the bright selected
/// colour of the weapon and category buttons), judged by the backing's luminance.
class ReadableCaption : public engine::Behaviour {
 public:
  // Set on the scene object.
  /// The backing the caption sits on.
  engine::Ref<engine::Image> _backing;
  engine::Color _light = engine::Color::White();
  engine::Color _dark{0.13f, 0.14f, 0.17f, 1.0f};

  /// Relative luminance of a colour (sRGB weights on its components), 0 to 1.
  static float Luminance(const engine::Color& c);
  /// The caption's colour on `backing`: `_dark` above half luminance, else `_light`.
  engine::Color ColourOn(const engine::Color& backing) const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Graphic> _caption;
};
