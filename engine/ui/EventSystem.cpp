/*
 * Reads the mouse or the first touch, finds the topmost graphic under it and turns the result into
 * press, hover, drag, release and wheel calls on handlers. The static methods share one State:
 * Press records the pressed object and the drag target, Drag and Release act on them, and Release
 * clears them. Handlers run in the middle of these steps and can call back in, for example to
 * EndDrag or SetSelectedGameObject, so the order in which fields are set matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

struct State {
  PointerEventData data;
  bool held = false;
  bool hasPosition = false;
  bool overInterface = false;
  // Lets Press tell whether a pointer-down handler set the selection.
  bool selectionSetDuringPress = false;
  float dragThreshold = 10.0f;
  std::vector<Ref<GameObject>> hovered;  // the entered object and its ancestors
  Ref<GameObject> selected;
  Ref<GameObject> lastPress;
};

// Allocated on first use and never deleted, so it outlives static destruction.
State& S() {
  static auto* s = new State();
  return *s;
}

constexpr float DoubleClickSeconds = 0.3f;

// Nearest first: the object itself, then each parent up to the root. Null gives an empty chain.
std::vector<Ref<GameObject>> ChainOf(GameObject* go) {
  std::vector<Ref<GameObject>> chain;
  for (; go; go = go->transform().Parent() ? &go->transform().Parent()->gameObject() : nullptr) chain.emplace_back(go);
  return chain;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() { return S().overInterface; }
GameObject* EventSystem::CurrentSelectedGameObject() { return S().selected.Get(); }
// Passing null also raises the flag, so clearing the selection counts as a choice made during the
// press.
void EventSystem::SetSelectedGameObject(GameObject* object) {
  S().selected = object;
  S().selectionSetDuringPress = true;
}
float EventSystem::DragThreshold() { return S().dragThreshold; }
// Drag squares the threshold, so a negative value would otherwise act like a positive one. At 0 a
// drag starts without any movement.
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(pixels, 0.0f); }
const PointerEventData& EventSystem::Pointer() { return S().data; }

// The threshold is a setting and not part of a gesture, so it survives.
void EventSystem::Reset() {
  const float threshold = S().dragThreshold;
  S() = State{};
  S().dragThreshold = threshold;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vec2& screen) {
  std::vector<UiDrawItem> items;
  UiModule::Collect(items, false);
  std::vector<RaycastResult> out;
  // Items are in drawing order, bottom first, so walking backwards yields the topmost hit first.
  // The index is passed on in the result.
  for (size_t i = items.size(); i-- > 0;) {
    const UiDrawItem& it = items[i];
    if (!it.graphic->raycastTarget || !it.blocksRaycasts) continue;
    if (it.hasClip && !it.clip.Contains(screen)) continue;
    // A transform squashed to no area has no inverse, so its graphic cannot be hit.
    if (std::fabs(glm::determinant(it.toScreen)) < 1e-12f) continue;
    const Vec2 local = TransformPoint2D(glm::inverse(it.toScreen), screen);
    if (!it.graphic->HitTest(local, it.rect)) continue;
    out.push_back({Ref<GameObject>(&it.graphic->gameObject()), Ref<Graphic>(it.graphic), screen, static_cast<int>(i)});
  }
  return out;
}

RaycastResult EventSystem::Raycast(const Vec2& screen) {
  auto all = RaycastAll(screen);
  return all.empty() ? RaycastResult{} : all.front();
}

void EventSystem::Process() {
  State& s = S();
  PointerEventData& d = s.data;
  Vec2 position;
  bool down = false, up = false, touch = false;
  if (Input::TouchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    position = t.position;
    down = t.phase == TouchPhase::Began;
    up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    d.pointerId = t.fingerId;
    touch = true;
  } else {
    position = Input::MousePosition();
    down = Input::GetMouseButtonDown(0);
    up = Input::GetMouseButtonUp(0);
    d.pointerId = -1;
  }
  // The first sample has no earlier position to compare with, so it reports no movement.
  d.delta = s.hasPosition ? position - d.position : Vec2{0.0f};
  d.position = position;
  d.scrollDelta = touch ? Vec2{0.0f} : Input::MouseScrollDelta();
  s.hasPosition = true;

  d.pointerCurrentRaycast = Raycast(position);
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  s.overInterface = over != nullptr;

  if (down) {
    if (s.held) Release(over);  // a lost release; finish that gesture first
    Press(over);
  }
  Hover(over);
  // Drag runs before Release, so movement in the frame of the release still reaches the drag
  // target.
  if (s.held) Drag();
  if (up && s.held) Release(over);
  if (up && touch) Hover(nullptr);  // a lifted finger hovers over nothing

  if (d.scrollDelta != Vec2{0.0f})
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::Press(GameObject* over) {
  State& s = S();
  PointerEventData& d = s.data;
  s.held = true;
  d.eligibleForClick = true;
  d.delta = Vec2{0.0f};
  d.dragging = false;
  d.useDragThreshold = true;
  d.used = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  // Must be lowered before the handlers run, because the check after them asks whether one of them
  // raised it.
  s.selectionSetDuringPress = false;
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  // Pressing something that does not take the selection clears it.
  if (!s.selectionSetDuringPress) s.selected = nullptr;

  const float now = Time::UnscaledTime();
  // Time is measured from the previous press on the same object. Presses at 1.0, 1.2 and 1.4 s
  // count 1, 2 and 3; another at 1.8 s starts again at 1.
  if (pressed && s.lastPress.Get() == pressed && now - d.clickTime < DoubleClickSeconds)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  s.lastPress = pressed;

  d.pointerPress = pressed;
  d.rawPointerPress = over;
  GameObject* dragTarget = GetEventHandler<IDragHandler>(over);
  d.pointerDrag = dragTarget;
  if (dragTarget)
    Execute<IInitializePotentialDragHandler>(dragTarget,
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Runs each frame while the pointer is held. It does nothing without a drag target, which is also
// the state EndDrag leaves behind.
void EventSystem::Drag() {
  PointerEventData& d = S().data;
  GameObject* target = d.pointerDrag.Get();
  if (!target) return;
  if (!d.dragging) {
    const float threshold = S().dragThreshold;
    const Vec2 moved = d.position - d.pressPosition;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag starts.
    if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
    Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    d.eligibleForClick = false;  // a drag is never also a click, even on the same object
    // Clearing the pressed object after its early pointer-up keeps Release from sending a second
    // one, or a click.
    if (d.pointerPress.Get() != target) {
      Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
    // A drag handler may have ended the drag from inside begin-drag.
    if (!d.pointerDrag) return;
  }
  if (d.IsPointerMoving()) Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends pointer-up, then click, then end-drag. The gesture fields are cleared only afterwards, so
// the handlers can still read them.
void EventSystem::Release(GameObject* over) {
  State& s = S();
  PointerEventData& d = s.data;
  GameObject* pressed = d.pointerPress.Get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Looked up under the release point, so letting go over another click handler, or over nothing,
  // gives no click.
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  if (pressed && pressed == clickHandler && d.eligibleForClick)
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // EndDrag clears both fields, so a drag it already ended is not ended again here.
  if (d.dragging && d.pointerDrag)
    Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  s.held = false;
}

void EventSystem::EndDrag() {
  PointerEventData& d = S().data;
  GameObject* target = d.pointerDrag.Get();
  const bool wasDragging = d.dragging;
  // Cleared before the handler runs, so a nested EndDrag finds nothing to end. `held` stays set,
  // and the later release still reaches the pressed object.
  d.pointerDrag = nullptr;
  d.dragging = false;
  if (wasDragging && target) Execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::Hover(GameObject* over) {
  State& s = S();
  PointerEventData& d = s.data;
  // When both are null the old chain must also be empty; otherwise objects still listed as hovered
  // would miss their exit.
  if (d.pointerEnter.Get() == over && (over || s.hovered.empty())) return;
  std::vector<Ref<GameObject>> next = ChainOf(over);
  auto inNext = [&](GameObject* g) {
    return std::any_of(next.begin(), next.end(), [&](const Ref<GameObject>& r) { return r.Get() == g; });
  };
  auto inOld = [&](GameObject* g) {
    return std::any_of(s.hovered.begin(), s.hovered.end(), [&](const Ref<GameObject>& r) { return r.Get() == g; });
  };
  // Exit from the old chain below the shared ancestor, enter into the new one.
  const auto old = s.hovered;
  // Moving between two buttons on one panel exits the first and enters the second; the panel is in
  // both chains and hears nothing. The copy keeps this loop valid if a handler changes the stored
  // chain.
  for (const auto& r : old)
    if (GameObject* g = r.Get(); g && !inNext(g))
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  d.pointerEnter = over;
  for (const auto& r : next)
    if (GameObject* g = r.Get(); g && !inOld(g))
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  // Replaced last, because `inOld` reads the old chain during the enter calls.
  s.hovered = std::move(next);
}

}  // namespace engine
