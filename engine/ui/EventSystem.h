#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct UiPointerState;

/// Turns the pointers into interface notifications, once a frame right after input is
/// sampled, so that behaviours can ask `IsPointerOverGameObject` in their steps. While
/// fingers touch the screen each finger is a pointer of its own, with its own press,
/// drag and hover (one finger can hold a stick while another taps a button), and the
/// mouse rests; otherwise mouse button 0 is the pointer. Each pointer in turn (fingers
/// in touch order), within a frame: press, enter/exit, drag, release, wheel.
///  - A press goes to the nearest IPointerDownHandler at or above the topmost hit
///    graphic (else to the nearest click handler); the nearest IDragHandler becomes the
///    drag target and is told a drag may start.
///  - Once the pointer is `DragThreshold()` pixels from where it went down, the drag
///    target gets begin-drag and the gesture can no longer click; if the drag target is
///    not the pressed object, that one gets pointer-up at once.
///  - Release: pointer-up to the pressed object; a click when the nearest click
///    handler under the pointer is the pressed object; end-drag to a dragging target.
class EventSystem {
 public:
  /// The primary pointer (the first touch, else the mouse) is over a graphic that takes
  /// raycasts.
  static bool IsPointerOverGameObject();
  static GameObject* CurrentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
  static float DragThreshold();
  static void SetDragThreshold(float pixels);

  /// Graphics under a screen point that take raycasts, topmost first. Canvases with a
  /// higher sort order come first, then later siblings, then children over parents;
  /// groups that do not block raycasts and clipped parts are skipped.
  static std::vector<RaycastResult> RaycastAll(const Vec2& screenPosition);
  static RaycastResult Raycast(const Vec2& screenPosition);

  /// Handles this frame's pointer input (the interface module calls it).
  static void Process();
  /// Ends the primary pointer's drag in progress: its target gets end-drag now, and no
  /// further drag notifications come until the pointer goes down again.
  static void EndDrag();
  /// Ends every pointer's drag whose target is `target`, the same way.
  static void EndDragOn(const GameObject* target);
  /// Some pointer is dragging `target`.
  static bool IsDragging(const GameObject* target);
  /// The finger's touch went down on a graphic that takes raycasts (false for a finger
  /// that is not down): such a finger works the interface, not the world.
  static bool TouchStartedOnInterface(int fingerId);
  /// The primary pointer's gesture: the first touch while fingers are down, else the mouse.
  static const PointerEventData& Pointer();
  /// Forgets the gesture, the hover and the selection (scene changes, tests).
  static void Reset();

  /// The nearest object at or above `start` with an active, enabled component of type H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go; go = go->transform().Parent() ? &go->transform().Parent()->gameObject() : nullptr)
      if (!Handlers<H>(*go).empty()) return go;
    return nullptr;
  }
  /// Calls `f(handler)` on every active, enabled H of `target`; false when it has none.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& f) {
    if (!target) return false;
    const auto handlers = Handlers<H>(*target);
    for (H* h : handlers) f(*h);
    return !handlers.empty();
  }
  /// Execute on the nearest object at or above `start` that has an H; returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* target = GetEventHandler<H>(start);
    Execute<H>(target, f);
    return target;
  }

 private:
  template <class H>
  static std::vector<H*> Handlers(GameObject& go) {
    std::vector<H*> out;
    for (const auto& c : go.Components())
      if (c->IsActiveAndEnabled())
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
  }
  static void Step(UiPointerState& p, const Vec2& position, bool down, bool up, const Vec2& scroll, bool primary);
  static void Press(UiPointerState& p, GameObject* over);
  static void Release(UiPointerState& p, GameObject* over);
  static void Drag(UiPointerState& p);
  static void EndDrag(UiPointerState& p);
  static void Hover(UiPointerState& p, GameObject* over);
};

}  // namespace engine
