/*
 * Supplies the default quad and the fades behind a graphic's final colour. Tint and alpha fade
 * separately, each computed from its start time when read, so nothing needs a per-frame update.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Now(bool unscaled) { return unscaled ? Time::UnscaledTime() : Time::GameTime(); }
}  // namespace

void Graphic::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("color", color);
  v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Graphic::PopulateMesh(UiMesh& mesh, const UiRect& rect, const Color& vertexColor, float) {
  // The minimum corner gets v = 1 and the maximum v = 0, so v runs against y.
  mesh.AddQuad(rect.min, rect.max, Vec2{0.0f, 1.0f}, Vec2{1.0f, 0.0f}, vertexColor);
}

Color Graphic::Fade::Current() const {
  // Covers instant fades and avoids dividing by zero.
  if (duration <= 0.0f) return to;
  return Color::Lerp(from, to, (Now(unscaled) - start) / duration);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
  Fade& f = *_tint;
  if (f.to == target && duration > 0.0f) return;  // already heading there
  // Read before the other fields change, so a fade interrupted halfway continues from the colour
  // it had reached.
  f.from = f.Current();
  f.to = target;
  f.unscaled = ignoreTimeScale;
  f.start = Now(ignoreTimeScale);
  f.duration = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Fade& f = *_alpha;
  const Color target = Color::White().WithAlpha(alpha);
  if (f.to == target && duration > 0.0f) return;
  f.from = f.Current();
  f.to = target;
  f.unscaled = ignoreTimeScale;
  f.start = Now(ignoreTimeScale);
  f.duration = duration;
}

Color Graphic::DrawColor() const {
  Color c = color * _tint->Current();
  // Alphas of 0.8 in `color`, 0.5 in the tint and 0.5 here give 0.2.
  c.a *= _alpha->Current().a;
  return c;
}

}  // namespace engine
