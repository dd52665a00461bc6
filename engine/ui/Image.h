#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite (or a plain colour without one) stretched over the rectangle, sliced along
/// the sprite's border, or partly filled.
///   Horizontal fill: origin 0 left, 1 right.  Vertical: 0 bottom, 1 top.
///   Radial360: origin 0 bottom, 1 right, 2 top, 3 left; sweeps clockwise on screen
///   when `fillClockwise`. The swept angle is `fillAmount` x 360 degrees about the centre.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Fields(FieldVisitor& v) override;
  void PopulateMesh(UiMesh& mesh, const UiRect& rect, const Color& vertexColor, float pixelsPerUnit) override;
  /// Sizes the rectangle to the sprite's natural size.
  void SetNativeSize();

 private:
  UiRect AspectFitted(const UiRect& rect) const;
  void AddSliced(UiMesh& mesh, const UiRect& rect, const Color& c) const;
  void AddFilled(UiMesh& mesh, const UiRect& rect, const Color& c) const;
  Vec2 UvAt(const Vec2& fraction) const;
};

}  // namespace engine
