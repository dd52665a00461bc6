#include "game/ui/ReadableCaption.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

float ReadableCaption::Luminance(const engine::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

engine::Color ReadableCaption::ColourOn(const engine::Color& backing) const {
  // Half way in contrast between black and white text: luminance 0.18 (contrast is
  // (L1 + 0.05) / (L2 + 0.05)), so a light backing takes the dark text.
  return Luminance(backing) > 0.18f ? _dark : _light;
}

void ReadableCaption::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_backing", _backing);
  v("_light", _light);
  v("_dark", _dark);
}

void ReadableCaption::Awake() { _caption = gameObject().GetComponent<engine::Graphic>(); }

void ReadableCaption::LateUpdate() {
  engine::Graphic* caption = _caption.Get();
  const engine::Image* backing = _backing.Get();
  if (caption && backing) caption->color = ColourOn(backing->color);
}
