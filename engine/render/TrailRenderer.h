#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A camera-facing strip behind a moving object: a point is added whenever the object
/// has moved `minVertexDistance`, and points older than `time` seconds of game time fall
/// away. Width and colour run from the object (start) to the oldest point (end).
class TrailRenderer final : public Renderer {
 public:
  float time = 5.0f;                                ///< seconds a point stays, above 0
  float startWidth = 1.0f;                          ///< m at the object, 0 or more
  float endWidth = 0.0f;                            ///< m at the oldest point, 0 or more
  Color startColor = Color::White();                ///< at the object, 0 to 1 each
  Color endColor = Color::White().WithAlpha(0.0f);  ///< at the oldest point, 0 to 1 each
  float minVertexDistance = 0.1f;                   ///< m the object moves before a new point, above 0
  bool emitting = true;                             ///< off: no new points; the old ones still fall away

  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other) = default;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

  /// Forgets every point (a teleported object leaves no streak).
  void Clear();
  int PositionCount() const { return static_cast<int>(_points->size()); }

  engine::Bounds Bounds() const override;
  void CollectDraws(DrawContext& context) const override;
  void Advance(float deltaTime) override;
  bool Animated() const override { return true; }

 protected:
  const Material& DefaultMaterial() const override;

 private:
  struct Point {
    Vec3 position;
    float born;
  };
  Unshared<std::vector<Point>> _points;  // oldest first
};

}  // namespace engine
