#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace engine {

/// One pointer's gesture: the mouse, or one finger from its touch to its lift.
struct UiPointerState {
  PointerEventData data;
  bool held = false;
  bool hasPosition = false;
  bool pressedOnInterface = false;  // the current press went down on a graphic
  std::vector<Ref<GameObject>> hovered;  // the entered object and its ancestors
};

namespace {

struct State {
  UiPointerState mouse;
  // One per touching finger, in touch order; shared so that a gesture being handled
  // outlives a Reset from inside a handler.
  std::vector<std::shared_ptr<UiPointerState>> fingers;
  int primaryFinger = -1;  // the finger of the first touch while touches are down, else -1
  bool overInterface = false;
  bool selectionSetDuringPress = false;
  float dragThreshold = 10.0f;
  Ref<GameObject> selected;
  Ref<GameObject> lastPress;  // for double clicks, whichever pointer made them
  float lastPressTime = 0.0f;
  int lastClickCount = 0;
  int generation = 0;  // counts Resets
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

UiPointerState* FingerState(int fingerId) {
  for (const auto& p : S().fingers)
    if (p->data.pointerId == fingerId) return p.get();
  return nullptr;
}

/// The pointer that stands for "the" pointer: the first touch while fingers are down,
/// else the mouse.
UiPointerState& Primary() {
  State& s = S();
  if (UiPointerState* p = FingerState(s.primaryFinger)) return *p;
  return s.mouse;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() { return S().overInterface; }
GameObject* EventSystem::CurrentSelectedGameObject() { return S().selected.Get(); }
void EventSystem::SetSelectedGameObject(GameObject* object) {
  S().selected = object;
  S().selectionSetDuringPress = true;
}
float EventSystem::DragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(pixels, 0.0f); }
const PointerEventData& EventSystem::Pointer() { return Primary().data; }
bool EventSystem::TouchStartedOnInterface(int fingerId) {
  const UiPointerState* p = FingerState(fingerId);
  return p && p->pressedOnInterface;
}

void EventSystem::Reset() {
  const float threshold = S().dragThreshold;
  const int generation = S().generation;
  S() = State{};
  S().dragThreshold = threshold;
  S().generation = generation + 1;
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
  if (Input::TouchCount() > 0) {
    // Every finger is a pointer of its own, in touch order; the mouse (which the host
    // drives from the first finger too) rests meanwhile.
    if (s.mouse.held) Release(s.mouse, nullptr);  // touches took over a mouse gesture
    Hover(s.mouse, nullptr);
    s.primaryFinger = Input::GetTouch(0).fingerId;
    // A finger that vanished without lifting ends its gesture without a click.
    const auto touching = [](int fingerId) {
      for (int i = 0; i < Input::TouchCount(); ++i)
        if (Input::GetTouch(i).fingerId == fingerId) return true;
      return false;
    };
    for (const auto& p : std::vector<std::shared_ptr<UiPointerState>>(s.fingers))
      if (!touching(p->data.pointerId)) {
        if (p->held) Release(*p, nullptr);
        Hover(*p, nullptr);
      }
    std::erase_if(s.fingers, [&](const auto& p) { return !touching(p->data.pointerId); });
    const int generation = s.generation;
    for (int i = 0; i < Input::TouchCount() && s.generation == generation; ++i) {
      const Touch t = Input::GetTouch(i);
      std::shared_ptr<UiPointerState> p;
      for (const auto& f : s.fingers)
        if (f->data.pointerId == t.fingerId) p = f;
      if (!p) {
        p = std::make_shared<UiPointerState>();
        p->data.pointerId = t.fingerId;
        // The first finger starts from where the pointer last stood, as the one pointer did.
        if (i == 0 && s.mouse.hasPosition) {
          p->data.position = s.mouse.data.position;
          p->hasPosition = true;
        }
        s.fingers.push_back(p);
      }
      const bool down = t.phase == TouchPhase::Began;
      const bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      Step(*p, t.position, down, up, Vec2{0.0f}, i == 0);
      if (up) Hover(*p, nullptr);  // a lifted finger hovers over nothing
    }
    // Hand the last primary finger's place to the mouse, so its next move starts there.
    if (const UiPointerState* p = FingerState(s.primaryFinger)) {
      s.mouse.data.position = p->data.position;
      s.mouse.hasPosition = true;
    }
    return;
  }
  for (const auto& p : std::vector<std::shared_ptr<UiPointerState>>(s.fingers)) {
    if (p->held) Release(*p, nullptr);  // a finger that vanished without lifting
    Hover(*p, nullptr);
  }
  s.fingers.clear();
  s.primaryFinger = -1;
  Step(s.mouse, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
       Input::MouseScrollDelta(), true);
}

void EventSystem::Step(UiPointerState& p, const Vec2& position, bool down, bool up, const Vec2& scroll, bool primary) {
  PointerEventData& d = p.data;
  d.delta = p.hasPosition ? position - d.position : Vec2{0.0f};
  d.position = position;
  d.scrollDelta = scroll;
  p.hasPosition = true;

  d.pointerCurrentRaycast = Raycast(position);
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  if (primary) S().overInterface = over != nullptr;

  if (down) {
    if (p.held) Release(p, over);  // a lost release; finish that gesture first
    Press(p, over);
  }
  Hover(p, over);
  if (p.held) Drag(p);
  if (up && p.held) Release(p, over);

  if (d.scrollDelta != Vec2{0.0f})
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::Press(UiPointerState& p, GameObject* over) {
  State& s = S();
  PointerEventData& d = p.data;
  p.held = true;
  p.pressedOnInterface = over != nullptr;
  d.eligibleForClick = true;
  d.delta = Vec2{0.0f};
  d.dragging = false;
  d.useDragThreshold = true;
  d.used = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  s.selectionSetDuringPress = false;
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
  // Pressing something that does not take the selection clears it.
  if (!s.selectionSetDuringPress) s.selected = nullptr;

  const float now = Time::UnscaledTime();
  if (pressed && s.lastPress.Get() == pressed && now - s.lastPressTime < DoubleClickSeconds)
    d.clickCount = s.lastClickCount + 1;
  else
    d.clickCount = 1;
  d.clickTime = now;
  s.lastPress = pressed;
  s.lastPressTime = now;
  s.lastClickCount = d.clickCount;

  d.pointerPress = pressed;
  d.rawPointerPress = over;
  GameObject* dragTarget = GetEventHandler<IDragHandler>(over);
  d.pointerDrag = dragTarget;
  if (dragTarget)
    Execute<IInitializePotentialDragHandler>(dragTarget,
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(UiPointerState& p) {
  PointerEventData& d = p.data;
  GameObject* target = d.pointerDrag.Get();
  if (!target) return;
  if (!d.dragging) {
    const float threshold = S().dragThreshold;
    const Vec2 moved = d.position - d.pressPosition;
    if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
    Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    d.eligibleForClick = false;  // a drag is never also a click, even on the same object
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

void EventSystem::Release(UiPointerState& p, GameObject* over) {
  PointerEventData& d = p.data;
  GameObject* pressed = d.pointerPress.Get();
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  if (pressed && pressed == clickHandler && d.eligibleForClick)
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging && d.pointerDrag)
    Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  p.held = false;
}

void EventSystem::EndDrag() { EndDrag(Primary()); }

void EventSystem::EndDragOn(const GameObject* target) {
  State& s = S();
  if (s.mouse.data.dragging && s.mouse.data.pointerDrag.Get() == target) EndDrag(s.mouse);
  for (const auto& p : std::vector<std::shared_ptr<UiPointerState>>(s.fingers))
    if (p->data.dragging && p->data.pointerDrag.Get() == target) EndDrag(*p);
}

bool EventSystem::IsDragging(const GameObject* target) {
  State& s = S();
  if (s.mouse.data.dragging && s.mouse.data.pointerDrag.Get() == target) return true;
  return std::any_of(s.fingers.begin(), s.fingers.end(),
                     [&](const auto& p) { return p->data.dragging && p->data.pointerDrag.Get() == target; });
}

void EventSystem::EndDrag(UiPointerState& p) {
  PointerEventData& d = p.data;
  GameObject* target = d.pointerDrag.Get();
  const bool wasDragging = d.dragging;
  d.pointerDrag = nullptr;
  d.dragging = false;
  if (wasDragging && target) Execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::Hover(UiPointerState& s, GameObject* over) {
  PointerEventData& d = s.data;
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
  for (const auto& r : old)
    if (GameObject* g = r.Get(); g && !inNext(g))
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  d.pointerEnter = over;
  for (const auto& r : next)
    if (GameObject* g = r.Get(); g && !inOld(g))
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  s.hovered = std::move(next);
}

}  // namespace engine
