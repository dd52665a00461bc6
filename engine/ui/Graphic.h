#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Unshared.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

/// Something drawn on a canvas: an Image or a Text. It covers its object's
/// RectTransform; with `raycastTarget` the pointer can hit it. Controls tint it with
/// colour and alpha fades that multiply `color` without changing it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Fields(FieldVisitor& v) override;

  RectTransform* rectTransform() const;

  /// Fills `mesh` with triangles in own space (canvas units around the pivot), coloured
  /// `vertexColor`. `pixelsPerUnit` is the canvas scale, for crisp text.
  virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect, const Color& vertexColor, float pixelsPerUnit);
  /// Whether a point in own space hits this graphic; the whole rectangle by default.
  /// A rectangle of no width or height is hit nowhere, not even at the point it sits on.
  virtual bool HitTest(const Vec2& local, const UiRect& rect) const {
    return rect.Width() > 0.0f && rect.Height() > 0.0f && rect.Contains(local);
  }

  /// Fades the tint towards `target` over `duration` seconds (real time when `ignoreTimeScale`).
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
  /// `color` with the current tint and alpha fade applied.
  Color DrawColor() const;

 private:
  struct Fade {
    Color from = Color::White();
    Color to = Color::White();
    float start = 0.0f;
    float duration = 0.0f;
    bool unscaled = true;
    Color Current() const;
  };
  Unshared<Fade> _tint;
  Unshared<Fade> _alpha;
};

}  // namespace engine
