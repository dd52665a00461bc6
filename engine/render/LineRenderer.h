#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A strip through points that always faces the camera; width and colour run from the
/// first point to the last. Points are in world space, or in the object's space when
/// `useWorldSpace` is off.
class LineRenderer final : public Renderer {
 public:
  std::vector<Vec3> points;           ///< m, in world or object space (`useWorldSpace`)
  bool useWorldSpace = true;          ///< off: points move with the object
  bool loop = false;                  ///< joins the last point back to the first
  float startWidth = 0.1f;            ///< m at the first point, 0 or more
  float endWidth = 0.1f;              ///< m at the last point, 0 or more
  Color startColor = Color::White();  ///< at the first point, 0 to 1 each
  Color endColor = Color::White();    ///< at the last point, 0 to 1 each

  LineRenderer() = default;
  LineRenderer(const LineRenderer& other) = default;

  void Fields(FieldVisitor& v) override;

  int PositionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count) { points.resize(count > 0 ? static_cast<size_t>(count) : 0, Vec3{0.0f}); }
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { points = std::move(positions); }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
  }

  engine::Bounds Bounds() const override;
  void CollectDraws(DrawContext& context) const override;

 protected:
  const Material& DefaultMaterial() const override;

 private:
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace engine
