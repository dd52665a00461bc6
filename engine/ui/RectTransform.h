#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Transform;

/// The rectangle of an interface object, placed in its parent's rectangle. Anchors are
/// fractions of the parent's rectangle; the pivot is a fraction of this one;
/// `anchoredPosition` moves the pivot from the anchors' reference point; `sizeDelta`
/// is the size beyond the anchors' span. Scale and rotation (about z) come from the
/// object's Transform and act about the pivot; the Transform's position is not used.
/// Units are canvas units: screen pixels divided by the canvas scale factor.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 sizeDelta{100.0f};
  Vec2 anchoredPosition{0.0f};

  void Fields(FieldVisitor& v) override;

  /// The rectangle in its own space: canvas units with the pivot at the origin.
  UiRect Rect() const;
  /// Own space to screen pixels.
  Mat3 LocalToScreen() const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 corners[4]) const;
  /// Screen-pixel bounds of the corners.
  UiRect ScreenRect() const;
  /// False when the rectangle is squashed flat and has no inverse.
  bool ScreenPointToLocal(const Vec2& screen, Vec2& local) const;
  bool ContainsScreenPoint(const Vec2& screen) const;
  /// The canvas at the root of this object's interface tree, if any.
  Canvas* RootCanvas() const;

  /// The lower-left corner relative to the lower-left anchor, and the upper-right one
  /// relative to the upper-right anchor.
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1.0f} - pivot); }
  void SetOffsetMin(const Vec2& v);
  void SetOffsetMax(const Vec2& v);
  /// Makes the size along one axis `size`, keeping anchors and pivot.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Fills the parent: anchors at its corners, no offsets.
  void Stretch();

  /// This rectangle inside `parentRect` (in the parent's own space).
  void Resolve(const UiRect& parentRect, UiRect& rect, Mat3& localToParent) const;
  /// The rectangle and screen matrix of the space that children of `t` are placed in.
  static void SpaceOf(const Transform& t, UiRect& rect, Mat3& toScreen);
  /// Rotation about z and x, y scale of a transform, as the rectangle uses them.
  static Mat3 RotationScale(const Transform& t);

  /// Called by the interface as it draws a frame: the screen bounds it drew this at.
  void NoteDrawn(const UiRect& screen, std::int64_t frame);
  /// Drawn in the last two frames at the same place and size (within half a pixel), or never
  /// drawn yet: not seen growing, shrinking or sliding.
  bool AtRest() const;

 private:
  UiRect _drawn, _drawnBefore;
  std::int64_t _drawnFrame = -2, _drawnBeforeFrame = -2;
};

}  // namespace engine
