/*
 * Turns a sprite or plain colour into quads or triangles for its rectangle. PopulateMesh picks the
 * path from `type`: one quad, a nine-part grid, or a partial fill. The parts are described in
 * fractions of the rectangle, with (0, 0) at its lower left, and UvAt maps the same fractions into
 * the sprite, so geometry and picture stay in step.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("type", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("preserveAspect", preserveAspect);
}

Vec2 Image::UvAt(const Vec2& f) const {
  // Without a sprite the texture is null and coordinates do not matter; keep v down anyway.
  return sprite ? sprite->Uv(f) : Vec2{f.x, 1.0f - f.y};
}

// Shrinks one side about the centre until the aspect matches. A 2:1 sprite in a 100 x 100
// rectangle gets a height of 50, with 25 left free above and below. Zero heights return early
// because both aspects divide by them.
UiRect Image::AspectFitted(const UiRect& rect) const {
  if (!preserveAspect || !sprite || sprite->rect.Height() <= 0.0f || rect.Height() <= 0.0f) return rect;
  const float spriteAspect = sprite->rect.Width() / sprite->rect.Height();
  const float rectAspect = rect.Width() / rect.Height();
  UiRect r = rect;
  if (spriteAspect > rectAspect) {
    const float h = rect.Width() / spriteAspect;
    r.min.y = rect.Center().y - h * 0.5f;
    r.max.y = r.min.y + h;
  } else {
    const float w = rect.Height() * spriteAspect;
    r.min.x = rect.Center().x - w * 0.5f;
    r.max.x = r.min.x + w;
  }
  return r;
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = rectTransform()) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->Size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->Size().y);
  }
}

// A sliced image whose sprite is absent or has no border falls through to the plain quad.
// `preserveAspect` applies to that quad and to fills, but not to a sliced grid.
void Image::PopulateMesh(UiMesh& mesh, const UiRect& rect, const Color& c, float) {
  mesh.texture = sprite ? sprite->texture : nullptr;
  switch (type) {
    case Type::Sliced:
      if (sprite && sprite->HasBorder()) {
        AddSliced(mesh, rect, c);
        return;
      }
      break;
    case Type::Filled: AddFilled(mesh, AspectFitted(rect), c); return;
    case Type::Simple: break;
  }
  const UiRect r = AspectFitted(rect);
  mesh.AddQuad(r.min, r.max, UvAt({0.0f, 0.0f}), UvAt({1.0f, 1.0f}), c);
}

// Needs a sprite, which PopulateMesh has checked. The grid lines are worked out twice, as
// positions in canvas units and as fractions of the sprite.
void Image::AddSliced(UiMesh& mesh, const UiRect& rect, const Color& c) const {
  const Vec4 b = sprite->BorderUnits();  // left, bottom, right, top
  Vec2 lo{b.x, b.y}, hi{b.z, b.w};
  // A rectangle smaller than its borders shrinks them in proportion.
  for (int axis = 0; axis < 2; ++axis) {
    // Borders of 30 and 30 in a span of 40 are scaled by 40 / 60 to 20 each, so they meet and the
    // middle part vanishes instead of the edges crossing.
    const float span = rect.Size()[axis], need = lo[axis] + hi[axis];
    if (need > span && need > 0.0f) {
      lo[axis] *= span / need;
      hi[axis] *= span / need;
    }
  }
  const Vec2 tex = sprite->rect.Size();
  const float xs[4] = {rect.min.x, rect.min.x + lo.x, rect.max.x - hi.x, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + lo.y, rect.max.y - hi.y, rect.max.y};
  // These come from the unshrunk border, so a squeezed corner still shows its whole part of the
  // sprite.
  const float us[4] = {0.0f, sprite->border.x / tex.x, 1.0f - sprite->border.z / tex.x, 1.0f};
  const float vs[4] = {0.0f, sprite->border.y / tex.y, 1.0f - sprite->border.w / tex.y, 1.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips parts without area, such as the left column when the left border is 0.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, UvAt({us[i], vs[j]}), UvAt({us[i + 1], vs[j + 1]}), c);
    }
}

void Image::AddFilled(UiMesh& mesh, const UiRect& rect, const Color& c) const {
  const float amount = Clamp01(fillAmount);
  if (amount <= 0.0f) return;
  auto vertex = [&](const Vec2& f) { return OverlayVertex{rect.PointAt(f), UvAt(f), c}; };
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      // Origin 1 with amount 0.25 covers 0.75 to 1. The same fractions go to UvAt, so the fill
      // uncovers the picture instead of squeezing it.
      const float a = fillOrigin == 1 ? 1.0f - amount : 0.0f, b = fillOrigin == 1 ? 1.0f : amount;
      mesh.AddQuad(rect.PointAt({a, 0.0f}), rect.PointAt({b, 1.0f}), UvAt({a, 0.0f}), UvAt({b, 1.0f}), c);
      return;
    }
    case FillMethod::Vertical: {
      const float a = fillOrigin == 1 ? 1.0f - amount : 0.0f, b = fillOrigin == 1 ? 1.0f : amount;
      mesh.AddQuad(rect.PointAt({0.0f, a}), rect.PointAt({1.0f, b}), UvAt({0.0f, a}), UvAt({1.0f, b}), c);
      return;
    }
    case FillMethod::Radial360: break;
  }
  // A fan from the centre to the rectangle's edge, in fractions of the rectangle, so the
  // swept angle is even whatever the rectangle's aspect.
  static constexpr float StartDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // Angles run counter-clockwise from the right with y up, so -90 is the bottom. The clamp keeps
  // an out-of-range origin inside the table.
  const float start = StartDegrees[std::clamp(fillOrigin, 0, 3)];
  const float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
  // Stretches the ray until its larger component is 0.5, which lands it on the edge of the unit
  // square: 45 degrees gives (1, 1). Sine and cosine are not both zero, so the division holds.
  auto edgePoint = [](float degrees) {
    const float r = degrees * Deg2Rad;
    const Vec2 d{std::cos(r), std::sin(r)};
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f} + d * t;
  };
  std::vector<float> angles{start};
  // Corners sit at 45 + 90k degrees; each one passed on the way is a fan point.
  const float dir = sweep < 0.0f ? -1.0f : 1.0f;
  // The first corner strictly past `start` in the sweep's direction: from -90 it is -45
  // counter-clockwise and -135 clockwise. A clockwise half fill then has the angles -90, -135,
  // -225 and -270, which make three triangles. Without the corner points the fan would cut
  // straight across the corners.
  const float firstCorner =
      dir > 0 ? std::floor((start - 45.0f) / 90.0f + 1.0f) * 90.0f + 45.0f : std::ceil((start - 45.0f) / 90.0f - 1.0f) * 90.0f + 45.0f;
  for (float a = firstCorner; dir > 0 ? a < start + sweep : a > start + sweep; a += 90.0f * dir) angles.push_back(a);
  angles.push_back(start + sweep);
  const OverlayVertex centre = vertex(Vec2{0.5f});
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const OverlayVertex p = vertex(edgePoint(angles[i])), q = vertex(edgePoint(angles[i + 1]));
    // Swapping the outer points gives both sweep directions the same winding.
    if (dir > 0)
      mesh.AddTriangle(centre, p, q);
    else
      mesh.AddTriangle(centre, q, p);
  }
}

}  // namespace engine
