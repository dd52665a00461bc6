#include "game/ui/TargetMarker.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

/// Seconds the mark takes to shrink from PopScale to its size.
constexpr float PopSeconds = 0.12f;
constexpr float PopScale = 1.6f;
/// The share of its life after which the mark starts to fade.
constexpr float FadeFrom = 0.55f;

}  // namespace

void TargetMarker::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_lifeTime", _lifeTime);
  v("_image", _image);
}

void TargetMarker::Start() {
  if (engine::Image* image = _image.Get()) {
    image->raycastTarget = false;
    if (!Showing()) image->color.a = 0.0f;
  }
}

void TargetMarker::Show(const engine::Vec3& worldPoint) {
  _point = worldPoint;
  _age = 0.0f;
  Place();
}

void TargetMarker::Update() {
  if (!Showing()) return;
  // Unscaled: the mark keeps its pace in slow motion.
  _age += engine::Time::UnscaledDeltaTime();
  if (_age >= _lifeTime) {
    _age = -1.0f;
    if (engine::Image* image = _image.Get()) image->color.a = 0.0f;
    return;
  }
  Place();
}

void TargetMarker::Place() {
  engine::Image* image = _image.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (!image || !camera) return;
  auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // The image sits on a screen-filling rectangle anchored at its bottom-left corner, so
  // pixels become canvas units through the canvas scale.
  float scale = 1.0f;
  if (const auto* canvas = image->gameObject().GetComponentInParent<engine::Canvas>())
    scale = std::max(canvas->ScaleFactor(), 1e-6f);
  const engine::Vec3 screen = camera->WorldToScreenPoint(_point);
  rect->anchoredPosition = engine::Vec2{screen.x, screen.y} / scale;
  const float life = std::max(_lifeTime, 1e-3f);
  const float pop = std::clamp(_age / PopSeconds, 0.0f, 1.0f);
  image->transform().SetLocalScale(engine::Vec3{PopScale + (1.0f - PopScale) * pop});
  const float t = _age / life;
  image->color.a = t < FadeFrom ? 1.0f : std::clamp((1.0f - t) / (1.0f - FadeFrom), 0.0f, 1.0f);
}
