#include "engine/ui/UiModule.h"

#include <deque>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

namespace {

bool g_releasePending = false;  // a scripted press waits for its release
bool g_noteDrawn = false;       // the walk draws the frame: rectangles note where they are

/// A scripted press waiting for its object to take it.
struct PendingPress {
  std::string name;
  float deadline = 0.0f;  // unscaled seconds
  UiModule::LateError late;
};
std::deque<PendingPress> g_pending;

// Passed down by value, so what an object changes reaches its descendants but not its siblings.
struct VisitState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool hasClip = false;
  UiRect clip;
  float pixelsPerUnit = 1.0f;
};

// The axis-aligned box around the four transformed corners. Under rotation it is larger than the
// shape: a 10 x 10 square turned by 45 degrees gives about 14.1 x 14.1.
UiRect ScreenBounds(const Mat3& m, const UiRect& r) {
  const Vec2 c[4] = {TransformPoint2D(m, r.min), TransformPoint2D(m, {r.min.x, r.max.y}), TransformPoint2D(m, r.max),
                     TransformPoint2D(m, {r.max.x, r.min.y})};
  UiRect b{c[0], c[0]};
  for (const Vec2& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void Visit(Transform& t, const UiRect& parentRect, const Mat3& parentToScreen, VisitState state, bool isRoot,
           bool layout, std::vector<UiDrawItem>& out) {
  GameObject& go = t.gameObject();
  if (!go.ActiveInHierarchy() || go.IsDestroying()) return;
  UiRect rect = parentRect;
  Mat3 toScreen = parentToScreen;
  RectTransform* rt = nullptr;
  LayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  bool mask = false;
  // Most elements carry one graphic; more are rare.
  std::vector<Graphic*> graphics;
  graphics.reserve(2);
  for (const auto& c : go.Components()) {
    Component* comp = c.get();
    const unsigned kinds = UiTypeCache::KindsOf(*comp);
    if (kinds == 0) continue;
    if (kinds & UiTypeCache::RectTransformKind) rt = static_cast<RectTransform*>(comp);
    if ((kinds & UiTypeCache::GraphicKind) && comp->Enabled()) graphics.push_back(static_cast<Graphic*>(comp));
    if ((kinds & UiTypeCache::CanvasGroupKind) && comp->Enabled()) {
      const auto* cg = static_cast<CanvasGroup*>(comp);
      if (cg->ignoreParentGroups) {
        state.alpha = 1.0f;
        state.interactable = state.blocksRaycasts = true;
      }
      state.alpha *= cg->alpha;
      state.interactable = state.interactable && cg->interactable;
      state.blocksRaycasts = state.blocksRaycasts && cg->blocksRaycasts;
    }
    if ((kinds & UiTypeCache::LayoutGroupKind) && comp->Enabled()) group = static_cast<LayoutGroup*>(comp);
    if ((kinds & UiTypeCache::ContentSizeFitterKind) && comp->Enabled()) fitter = static_cast<ContentSizeFitter*>(comp);
    if ((kinds & UiTypeCache::RectMask2DKind) && comp->Enabled()) mask = true;
  }
  if (!isRoot && rt) {
    if (layout && fitter) {
      const Vec2 span = (rt->anchorMax - rt->anchorMin) * parentRect.Size();
      const Vec2 fitted = fitter->PreferredSize(span + rt->sizeDelta);
      rt->sizeDelta = fitted - span;
    }
    Mat3 local;
    rt->Resolve(parentRect, rect, local);
    toScreen = parentToScreen * local;
    if (g_noteDrawn) rt->NoteDrawn(ScreenBounds(toScreen, rect), Time::FrameCount());
  }
  if (mask) {
    const UiRect bounds = ScreenBounds(toScreen, rect);
    state.clip = state.hasClip ? state.clip.Intersect(bounds) : bounds;
    state.hasClip = true;
  }
  if (layout && group) group->SetLayout(rect);
  for (Graphic* g : graphics)
    out.push_back({g, toScreen, rect, state.alpha, state.blocksRaycasts, state.interactable, state.hasClip, state.clip,
                   state.pixelsPerUnit});
  // Nothing on this walk adds or removes children (layout only moves them).
  const std::vector<Transform*>& children = t.Children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], rect, toScreen, state, false, layout, out);
}

}  // namespace

void UiModule::Install() {
  static UiModule* module = nullptr;
  if (module) return;
  module = new UiModule();  // lives for the process, like the frame loop's other modules
  FrameLoop::AddModule(module, Order);
}

void UiModule::Collect(std::vector<UiDrawItem>& out, bool layout) {
  out.clear();
  for (Canvas* canvas : Canvas::SortedRoots()) {
    VisitState state;
    state.pixelsPerUnit = canvas->ScaleFactor();
    // The canvas works in units: a 1920 x 1080 screen at scale 1.5 is 1280 x 720 units, and the
    // matrix below scales them back to pixels.
    const UiRect rect{Vec2{0.0f}, Canvas::ScreenSize() / state.pixelsPerUnit};
    Visit(canvas->transform(), rect, Affine2D(Vec2{0.0f}, 0.0f, Vec2{state.pixelsPerUnit}), state, true, layout, out);
  }
}

void UiModule::Draw() {
  std::vector<UiDrawItem> items;
  g_noteDrawn = true;
  Collect(items, true);
  g_noteDrawn = false;
  Selectable::RefreshAll();
  UiMesh mesh;
  std::vector<OverlayVertex> screen;
  for (const UiDrawItem& it : items) {
    Color c = it.graphic->DrawColor();
    c.a *= it.alpha;
    if (c.a <= 0.0f) continue;
    if (it.hasClip && (it.clip.Width() <= 0.0f || it.clip.Height() <= 0.0f)) continue;
    mesh.Clear();
    it.graphic->PopulateMesh(mesh, it.rect, c, it.pixelsPerUnit);
    if (mesh.vertices.empty()) continue;
    screen = mesh.vertices;
    for (OverlayVertex& v : screen) v.position = TransformPoint2D(it.toScreen, v.position);
    const Vec4 clip{it.clip.min.x, it.clip.min.y, it.clip.Width(), it.clip.Height()};
    Overlay::AddTriangles(mesh.texture, screen.data(), screen.size(), it.hasClip ? &clip : nullptr);
  }
}

void UiModule::BeforeUpdate() {
  // The renderer drew last frame's list already; without one nobody else clears it.
  Overlay::Clear();
  std::vector<UiDrawItem> items;
  // Called for its layout work; the list itself is dropped.
  Collect(items, true);
  EventSystem::Process();
}

void UiModule::Render() {
  Draw();
  if (g_releasePending && Input::GetMouseButton(0)) {
    Input::Writer::MouseButton(0, false);
    g_releasePending = false;
    return;  // a waiting press goes down a frame after this release at the soonest
  }
  // A press waits its turn: the previous one released, the pointer up, its object ready.
  if (g_pending.empty() || g_releasePending || Input::GetMouseButton(0)) return;
  PendingPress& next = g_pending.front();
  bool ready = false;
  GameObject* go = PressTarget(next.name, ready);
  const bool late = Time::UnscaledTime() > next.deadline;
  // Still moving once the wait is over (a button that never rests): pressed where it is.
  if (go && ready && (go->GetComponent<RectTransform>()->AtRest() || late)) {
    PressAt(*go);
    g_pending.pop_front();
    return;
  }
  if (!late) return;
  const std::string error = "press: '" + next.name + "' could not be pressed within " +
                            std::to_string(static_cast<int>(PressWaitSeconds)) +
                            " s (switched off, covered or not interactable)";
  LateError report = std::move(next.late);
  g_pending.pop_front();
  if (report)
    report(error);
  else
    Log::Error(error);
}

void UiModule::OnSceneUnloaded() {
  EventSystem::Reset();
  // Forgets a waiting release, so it is not written into the next scene.
  g_releasePending = false;
}

GameObject* UiModule::PressTarget(const std::string& name, bool& ready) {
  GameObject* chosen = nullptr;
  ready = false;
  for (const auto& o : SceneManager::Active().Objects()) {
    GameObject& go = *o;
    if (go.name != name || !go.ActiveInHierarchy() || go.IsDestroying()) continue;
    const auto* rt = go.GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    if (!chosen) chosen = &go;
    // Prefer a copy that the pointer would actually reach at its centre, and that takes
    // presses there: one still popping in from nothing is reached only once it has a size.
    const RaycastResult hit = EventSystem::Raycast(rt->ScreenRect().Center());
    if (GameObject* h = hit.gameObject.Get()) {
      bool inside = false;
      for (const Transform* t = &h->transform(); t && !inside; t = t->Parent()) inside = &t->gameObject() == &go;
      const auto* selectable = go.GetComponent<Selectable>();
      if (inside && (!selectable || selectable->IsInteractable())) {
        chosen = &go;
        ready = true;
        break;
      }
    }
  }
  return chosen;
}

void UiModule::PressAt(GameObject& go) {
  Install();
  Input::Writer::PointerMoved(go.GetComponent<RectTransform>()->ScreenRect().Center());
  Input::Writer::MouseButton(0, true);
  g_releasePending = true;
}

std::string UiModule::Press(const std::string& name, LateError late, bool* deferred) {
  if (deferred) *deferred = false;
  bool ready = false;
  GameObject* chosen = PressTarget(name, ready);
  if (!chosen) return "press: no active interface object named '" + name + "'";
  // A button at rest is pressed now, as always; one still popping or sliding in (or covered,
  // or not interactable yet) at the end of the first frame through which it stood still
  // within reach, so that the release finds it where the press did.
  if (ready && chosen->GetComponent<RectTransform>()->AtRest() && g_pending.empty() && !g_releasePending) {
    PressAt(*chosen);
    return {};
  }
  Install();
  g_pending.push_back({name, Time::UnscaledTime() + PressWaitSeconds, std::move(late)});
  if (deferred) *deferred = true;
  return {};
}

size_t UiModule::PendingPresses() { return g_pending.size(); }

void UiModule::ClearPendingPresses() { g_pending.clear(); }

}  // namespace engine
