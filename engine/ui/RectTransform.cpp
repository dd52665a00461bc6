/*
 * Works out where an interface rectangle lies by walking up its parents, and answers geometry
 * questions from the result. SpaceOf is the core: it recurses to the root canvas or the top of the
 * tree, then applies Resolve at each level on the way back down. Rect, the corner and bounds
 * queries and point conversion all go through it, and nothing is cached, so an answer reflects the
 * current fields of every ancestor and costs a walk each time. NoteDrawn and AtRest stand apart,
 * comparing recorded screen bounds between frames.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("sizeDelta", sizeDelta);
  v("anchoredPosition", anchoredPosition);
}

Mat3 RectTransform::RotationScale(const Transform& t) {
  // The angle is read from where the rotation sends the x axis, flattened onto the xy plane.
  const Vec3 x = t.LocalRotation() * Vec3{1.0f, 0.0f, 0.0f};
  const float angle = std::atan2(x.y, x.x);
  const Vec3 s = t.LocalScale();
  return Affine2D(Vec2{0.0f}, angle, Vec2{s.x, s.y});
}

void RectTransform::Resolve(const UiRect& parent, UiRect& rect, Mat3& localToParent) const {
  const Vec2 span = parent.Size();
  const Vec2 aMin = parent.min + anchorMin * span;
  const Vec2 aMax = parent.min + anchorMax * span;
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // With a parent 0 to 200 wide, both anchors and the pivot at 0.5, and sizeDelta 100, the size is
  // 100, the pivot lands at 100 and the rectangle runs from -50 to 50 around it.
  const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
  rect.min = -pivot * size;
  rect.max = (Vec2{1.0f} - pivot) * size;
  Mat3 m = RotationScale(transform());
  m[2] = Vec3{pivotAt.x, pivotAt.y, 1.0f};
  localToParent = m;
}

void RectTransform::SpaceOf(const Transform& t, UiRect& rect, Mat3& toScreen) {
  const GameObject& go = t.gameObject();
  // A root canvas ends the climb, and its own RectTransform is ignored: a 1920 x 1080 screen at
  // scale 2 gives a 960 x 540 space.
  if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
    const float scale = canvas->ScaleFactor();
    rect = {Vec2{0.0f}, Canvas::ScreenSize() / scale};
    toScreen = Affine2D(Vec2{0.0f}, 0.0f, Vec2{scale});
    return;
  }
  UiRect parentRect;
  Mat3 parentToScreen;
  if (const Transform* parent = t.Parent()) {
    SpaceOf(*parent, parentRect, parentToScreen);
  } else {
    parentRect = {Vec2{0.0f}, Canvas::ScreenSize()};
    parentToScreen = Mat3(1.0f);
  }
  if (const auto* rt = go.GetComponent<RectTransform>()) {
    Mat3 local;
    rt->Resolve(parentRect, rect, local);
    toScreen = parentToScreen * local;
  } else {
    // Plain objects inside an interface tree pass their parent's space on.
    rect = parentRect;
    toScreen = parentToScreen;
  }
}

UiRect RectTransform::Rect() const {
  UiRect r;
  Mat3 m;
  SpaceOf(transform(), r, m);
  return r;
}

Mat3 RectTransform::LocalToScreen() const {
  UiRect r;
  Mat3 m;
  SpaceOf(transform(), r, m);
  return m;
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
  UiRect r;
  Mat3 m;
  SpaceOf(transform(), r, m);
  corners[0] = TransformPoint2D(m, r.min);
  corners[1] = TransformPoint2D(m, {r.min.x, r.max.y});
  corners[2] = TransformPoint2D(m, r.max);
  corners[3] = TransformPoint2D(m, {r.max.x, r.min.y});
}

void RectTransform::NoteDrawn(const UiRect& screen, std::int64_t frame) {
  // A second draw in the same frame replaces the bounds without shifting the history, which would
  // otherwise compare a frame with itself.
  if (frame == _drawnFrame) {
    _drawn = screen;
    return;
  }
  _drawnBefore = _drawn;
  _drawnBeforeFrame = _drawnFrame;
  _drawn = screen;
  _drawnFrame = frame;
}

bool RectTransform::AtRest() const {
  if (_drawnFrame == -2) return true;  // never drawn: where its layout puts it, not seen moving
  // A gap between the two recorded draws, or only one draw so far, counts as moving.
  if (_drawnBeforeFrame != _drawnFrame - 1) return false;
  const auto near = [](const Vec2& a, const Vec2& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec2{0.5f})); };
  return near(_drawn.min, _drawnBefore.min) && near(_drawn.max, _drawnBefore.max);
}

UiRect RectTransform::ScreenRect() const {
  Vec2 c[4];
  GetWorldCorners(c);
  UiRect r{c[0], c[0]};
  for (const Vec2& p : c) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

bool RectTransform::ScreenPointToLocal(const Vec2& screen, Vec2& local) const {
  const Mat3 m = LocalToScreen();
  // A zero scale on either axis ends here, with `local` left untouched.
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
  local = TransformPoint2D(glm::inverse(m), screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
  // A rectangle of no width or height holds no point, not even the one it sits on (a window
  // closed down to nothing must not catch a tap at its centre).
  const UiRect rect = Rect();
  if (!(rect.Width() > 0.0f && rect.Height() > 0.0f)) return false;
  Vec2 local;
  return ScreenPointToLocal(screen, local) && rect.Contains(local);
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first match, so the outermost of nested canvases wins.
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::SetOffsetMin(const Vec2& v) {
  const Vec2 offset = v - OffsetMin();
  sizeDelta -= offset;
  // Shifting the pivot by this share keeps OffsetMax unchanged, so only the lower-left corner
  // moves.
  anchoredPosition += offset * (Vec2{1.0f} - pivot);
}

void RectTransform::SetOffsetMax(const Vec2& v) {
  const Vec2 offset = v - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  UiRect parentRect;
  Mat3 unused;
  if (const Transform* parent = transform().Parent())
    SpaceOf(*parent, parentRect, unused);
  else
    parentRect = {Vec2{0.0f}, Canvas::ScreenSize()};
  // Takes off what the anchors already span: in a parent 400 wide with anchors 0 and 1, a size of
  // 300 needs a sizeDelta of -100.
  sizeDelta[i] = size - parentRect.Size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Stretch() {
  anchorMin = Vec2{0.0f};
  anchorMax = Vec2{1.0f};
  sizeDelta = Vec2{0.0f};
  anchoredPosition = Vec2{0.0f};
}

}  // namespace engine
