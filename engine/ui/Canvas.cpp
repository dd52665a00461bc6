/*
 * Keeps a shared list of enabled canvases, from which the root ones are returned in sorted order.
 * It also holds the one screen size that canvases scale against, taken from a callback when that
 * gives a usable size and from a stored size otherwise.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  // Never deleted, so a canvas disabled during program exit still finds a live list.
  static auto* r = new std::vector<Canvas*>();
  return *r;
}
long g_enableCounter = 0;
Vec2 g_fixedScreen{1280.0f, 720.0f};
std::function<Vec2()>& Source() {
  static auto* s = new std::function<Vec2()>();
  return *s;
}
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  UiModule::Install();
  // Enabling again takes a new number, which moves the canvas after others of equal sortingOrder.
  _enableOrder = ++g_enableCounter;
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

float Canvas::ScaleFactor() const {
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  const float s = scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
  // The floor keeps the factor above zero, so dividing by it stays defined.
  return s > 1e-6f ? s : 1e-6f;
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::SortedRoots() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->_enableOrder < b->_enableOrder;
  });
  return out;
}

Vec2 Canvas::ScreenSize() {
  if (const auto& s = Source()) {
    const Vec2 v = s();
    // A source reporting a zero or negative side is passed over for the stored size.
    if (v.x > 0.0f && v.y > 0.0f) return v;
  }
  return g_fixedScreen;
}

void Canvas::SetScreenSize(int width, int height) {
  g_fixedScreen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  // A source left in place would take precedence over the size just set.
  Source() = nullptr;
}

void Canvas::SetScreenSizeSource(std::function<Vec2()> source) { Source() = std::move(source); }

}  // namespace engine
