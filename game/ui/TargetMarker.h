#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

/// The mark on the screen where a tap threw a projectile: it pops in, holds and fades out,
/// staying on its world point while the camera moves, so the player sees where the bomb
/// was aimed even when a tower stands in its way. On an interface image under a canvas.
class TargetMarker : public engine::Behaviour {
 public:
  // Set on the scene object.
  /// Seconds the mark shows.
  float _lifeTime = 1.0f;
  /// The mark; its colour's alpha fades, its rectangle follows the point.
  engine::Ref<engine::Image> _image;

  /// Shows the mark at `worldPoint` from now, replacing one still showing.
  void Show(const engine::Vec3& worldPoint);
  bool Showing() const { return _age >= 0.0f; }
  const engine::Vec3& Point() const { return _point; }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Place();

  engine::Vec3 _point{0.0f};
  /// Seconds since it was shown; below 0 while hidden.
  float _age = -1.0f;
};
