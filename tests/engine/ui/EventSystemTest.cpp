/*
 * Checks which graphic a screen point hits and which press, click and drag notifications a gesture
 * leaves behind. The tests build a small canvas, feed in pointer or touch positions and run frames
 * so that the event system acts on them. Handlers append strings to one shared list, which is
 * compared with the exact expected order. Images are placed by offset from the centre of their
 * parent; the canvas centre is screen point (400, 300), with y growing upwards.
 */
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestFixture.h"

using namespace engine;

namespace {

// Filled by the recorder components and by the trigger's listeners. It has file scope and so
// outlives a test, hence the clearing in SetUp and again between gestures of one test.
std::vector<std::string> g_events;

/// Writes every pointer notification it gets as "<object>:<kind>".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }

 private:
  void Log(const char* kind) { g_events.push_back(gameObject().name + ":" + kind); }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_events.clear();
  }
  std::string HitAt(Vec2 p) {
    const RaycastResult r = EventSystem::Raycast(p);
    return r.IsValid() ? r.gameObject->name : std::string("none");
  }
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostGraphicBySortOrderSiblingsAndChildren) {
  // First covers x 250 to 450 and Second 350 to 550, so they overlap at 400 but not at 270. Child
  // is offset from First's centre at 350, which puts it at 350 - 60 = 290, covering 280 to 300.
  Canvas& low = MakeCanvas(0);
  Canvas& high = MakeCanvas(5);
  MakeImage("Back", low, {800, 600});
  Image& first = MakeImage("First", low, {200, 200}, {-50, 0});
  MakeImage("Second", low, {200, 200}, {50, 0});
  MakeImage("Child", first, {20, 20}, {-60, 0});
  MakeImage("Front", high, {40, 40}, {300, 200});

  EXPECT_EQ(HitAt({400, 300}), "Second");  // later sibling over the earlier one
  EXPECT_EQ(HitAt({270, 250}), "First");
  EXPECT_EQ(HitAt({290, 300}), "Child");  // child over its parent
  EXPECT_EQ(HitAt({700, 500}), "Front");   // the higher canvas
  EXPECT_EQ(HitAt({10, 10}), "Back");

  high.sortingOrder = -1;  // now below: its image still wins where nothing covers it
  EXPECT_EQ(HitAt({700, 500}), "Back");
  high.sortingOrder = 5;
  // The list runs from front to back. At x 290 the point is inside Child, First and Back but left
  // of Second, which starts at 350, and that leaves First for the middle entry.
  const auto all = EventSystem::RaycastAll({290, 300});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name, "Child");
  EXPECT_EQ(all[2].gameObject->name, "Back");
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockAndClippedPartsLetThePointerThrough) {
  // The panel spans x 300 to 500 and the overhang 470 to 570. The mask cuts the overhang at 500,
  // so the answer changes for 530, which only the overhang reached, and stays the same for 480.
  Canvas& canvas = MakeCanvas();
  MakeImage("Back", canvas, {800, 600});
  Image& panel = MakeImage("Panel", canvas, {200, 200});
  Image& button = MakeImage("Button", panel, {50, 50});
  Image& overhang = MakeImage("Overhang", panel, {100, 100}, {120, 0});  // reaches past the panel
  (void)button;
  (void)overhang;

  EXPECT_EQ(HitAt({400, 300}), "Button");
  EXPECT_EQ(HitAt({530, 300}), "Overhang");
  panel.gameObject().AddComponent<RectMask2D>();
  EXPECT_EQ(HitAt({530, 300}), "Back");  // clipped away
  EXPECT_EQ(HitAt({480, 300}), "Overhang");

  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  // The group's setting covers the children too: the button is skipped along with the panel. By
  // contrast, raycastTarget below takes out a single graphic, and its parent gets the hit.
  group.blocksRaycasts = false;
  EXPECT_EQ(HitAt({400, 300}), "Back");
  group.blocksRaycasts = true;
  button.raycastTarget = false;
  EXPECT_EQ(HitAt({400, 300}), "Panel");
  panel.gameObject().SetActive(false);
  EXPECT_EQ(HitAt({400, 300}), "Back");
}

// A graphic shrunk flat (a closed window) lets the pointer through, even where it sits.
TEST_F(EventSystemTest, AFlatGraphicIsHitNowhere) {
  Canvas& canvas = MakeCanvas();
  MakeImage("Back", canvas, {800, 600});
  Image& window = MakeImage("Window", canvas, {0, 0});
  EXPECT_EQ(HitAt({400, 300}), "Back");
  window.gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 0};
  EXPECT_EQ(HitAt({400, 300}), "Back");
  window.gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 200};
  EXPECT_EQ(HitAt({400, 300}), "Window");
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsThePointerEachFrame) {
  // There is no background image here, so that moving off the button leaves nothing under the
  // pointer. The question is asked after a frame has run with the new position.
  Canvas& canvas = MakeCanvas();
  MakeImage("Button", canvas, {100, 100});
  PointerTo({400, 300});
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  PointerTo({10, 10});
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

struct GestureCase {
  float distance;
  std::vector<std::string> expected;
};

TEST_F(EventSystemTest, MovingPastTheThresholdTurnsAClickIntoADrag) {
  // Exactly 10 pixels already counts as a drag, while 9 still clicks. The begin and the first drag
  // come from the same move, and the up is logged before the end. A drag leaves no click even
  // though the pointer is still over the target: 440 is inside its 300 to 500.
  const GestureCase cases[] = {
      {0.0f, {"Target:down", "Target:up", "Target:click"}},
      {9.0f, {"Target:down", "Target:up", "Target:click"}},
      {10.0f, {"Target:down", "Target:begin", "Target:drag", "Target:up", "Target:end"}},
      {40.0f, {"Target:down", "Target:begin", "Target:drag", "Target:up", "Target:end"}},
  };
  Canvas& canvas = MakeCanvas();
  MakeImage("Target", canvas, {200, 200}).gameObject().AddComponent<PointerRecorder>();
  for (const GestureCase& c : cases) {
    g_events.clear();
    Down({400, 300});
    Frames(1);
    PointerTo({400 + c.distance, 300});
    Frames(1);
    Up();
    Frames(1);
    EXPECT_EQ(g_events, c.expected) << "moved " << c.distance << " px";
  }
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheButtonsClick) {
  Canvas& canvas = MakeCanvas();
  Image& list = MakeImage("List", canvas, {400, 400});
  // The recorder logs no down or up for the list, because the button on the item takes the press.
  // Only the drag passes up to the parent.
  list.gameObject().AddComponent<PointerRecorder>();
  Image& item = MakeImage("Item", list, {100, 50});
  int clicks = 0;
  item.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  Down({400, 300});
  Frames(1);
  EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), &item.gameObject());
  // 30 pixels up is past the drag threshold and also off the item, which covers y 275 to 325.
  // Coming back does not restore the click, as the press has already become a drag.
  PointerTo({400, 330});
  Frames(1);
  PointerTo({400, 300});  // back over the button before release
  Frames(1);
  Up();
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"List:begin", "List:drag", "List:drag", "List:end"}));

  Down({400, 300});
  Frames(1);
  Up();
  Frames(1);
  EXPECT_EQ(clicks, 1);
  item.gameObject().GetComponent<Button>()->interactable = false;
  Down({400, 300});
  Frames(1);
  Up();
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EndDragStopsTheGestureEarly) {
  Canvas& canvas = MakeCanvas();
  MakeImage("Target", canvas, {200, 200}).gameObject().AddComponent<PointerRecorder>();
  Down({400, 300});
  Frames(1);
  PointerTo({420, 300});
  Frames(1);
  // Called while the pointer is still down. The move to 440 then logs no drag, and the release
  // gives an up without a click. The end therefore comes before the up, the reverse of a drag
  // finished by letting go.
  EventSystem::EndDrag();
  PointerTo({440, 300});
  Frames(1);
  Up();
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"Target:down", "Target:begin", "Target:drag", "Target:end", "Target:up"}));
}

// Each finger is a pointer of its own: one drags a list while another taps a button, and
// neither gesture disturbs the other, whichever finger came first or lifts first.
TEST_F(EventSystemTest, TwoFingersPressDragAndReleaseEachTheirOwnObject) {
  struct Case {
    const char* name;
    int dragFinger, tapFinger;
    bool dragFirst;      // the dragging finger touched first (it is the primary pointer)
    bool dragLiftsLast;  // the tap ends before the drag does
  } cases[] = {
      {"drag first, tap inside it", 0, 1, true, true},
      {"tap first, drag after it", 1, 0, false, true},
      {"drag lifts before the tap", 4, 9, true, false},
  };
  Canvas& canvas = MakeCanvas();
  // X covers x 50 to 350 and Y 600 to 700, so the dragging finger stays on X at 200, 230 and 260
  // while the tap lands on Y alone.
  MakeImage("X", canvas, {300, 300}, {-200, 0}).gameObject().AddComponent<PointerRecorder>();
  Image& y = MakeImage("Y", canvas, {100, 100}, {250, 0});
  int clicks = 0;
  y.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  y.gameObject().AddComponent<PointerRecorder>();
  const Vec2 onX{200, 300}, onY{650, 300};
  auto touch = [](int finger, TouchPhase phase, Vec2 p) { Input::Writer::TouchEvent(finger, phase, p); };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_events.clear();
    clicks = 0;
    if (c.dragFirst) {
      touch(c.dragFinger, TouchPhase::Began, onX);
      Frames(1);
      // The move and the other finger's touch go into the same frame, so a single update has to
      // serve both pointers.
      touch(c.dragFinger, TouchPhase::Moved, onX + Vec2{30, 0});
      touch(c.tapFinger, TouchPhase::Began, onY);
    } else {
      touch(c.tapFinger, TouchPhase::Began, onY);
      Frames(1);
      touch(c.dragFinger, TouchPhase::Began, onX);
      Frames(1);
      touch(c.dragFinger, TouchPhase::Moved, onX + Vec2{30, 0});
    }
    Frames(1);
    EXPECT_TRUE(EventSystem::IsDragging(World().Find("X")));
    if (c.dragLiftsLast) {
      touch(c.tapFinger, TouchPhase::Ended, onY);
      touch(c.dragFinger, TouchPhase::Moved, onX + Vec2{60, 0});
      Frames(1);
      EXPECT_EQ(clicks, 1);
      EXPECT_TRUE(EventSystem::IsDragging(World().Find("X"))) << "the drag goes on";
      touch(c.dragFinger, TouchPhase::Ended, onX + Vec2{60, 0});
      Frames(1);
    } else {
      touch(c.dragFinger, TouchPhase::Ended, onX + Vec2{30, 0});
      Frames(1);
      EXPECT_EQ(clicks, 0);
      touch(c.tapFinger, TouchPhase::Ended, onY);
      Frames(1);
    }
    Frames(1);
    EXPECT_EQ(clicks, 1) << "the tap clicks once";
    EXPECT_FALSE(EventSystem::IsDragging(World().Find("X")));
    // X's drag saw every move of its finger and ended once; Y was pressed and clicked.
    std::vector<std::string> onXEvents, onYEvents;
    // The log is split by the first letter because the interleaving of the two fingers differs
    // from case to case. Only the order within one object is fixed, so object names here must
    // differ in that letter.
    for (const std::string& e : g_events) (e[0] == 'X' ? onXEvents : onYEvents).push_back(e);
    // Drags follow the moves: 30 and then 60 pixels give two, a lone move gives one. Lifting at
    // the last position adds none.
    const std::vector<std::string> drag = c.dragLiftsLast
        ? std::vector<std::string>{"X:down", "X:begin", "X:drag", "X:drag", "X:up", "X:end"}
        : std::vector<std::string>{"X:down", "X:begin", "X:drag", "X:up", "X:end"};
    EXPECT_EQ(onXEvents, drag);
    EXPECT_EQ(onYEvents, (std::vector<std::string>{"Y:down", "Y:up", "Y:click"}));
  }
}

}  // namespace

TEST_F(EventSystemTest, AnEventTriggerHoldsFromPressToReleaseOrUntilSwitchedOff) {
  Canvas& canvas = MakeCanvas();
  Image& target = MakeImage("Fire", canvas, {200, 200});
  auto& trigger = target.gameObject().AddComponent<EventTrigger>();
  trigger.onPointerDown.AddListener([] { g_events.push_back("start"); });
  trigger.onPointerUp.AddListener([] { g_events.push_back("stop"); });

  Down({400, 300});
  Frames(1);
  EXPECT_TRUE(trigger.IsHeld());
  PointerTo({900, 700});  // released far away: the press still ends here
  Frames(1);
  Up();
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"start", "stop"}));

  g_events.clear();
  Down({400, 300});
  Frames(1);
  // Switching the object off ends the hold, and the release that follows must not add a second
  // stop.
  target.gameObject().SetActive(false);  // the window closed under the finger
  Up();
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FALSE(trigger.IsHeld());

  g_events.clear();
  target.gameObject().SetActive(true);
  // The target ends at x 500, so this press misses it. The empty log also shows that switching the
  // object back on does not revive the earlier press.
  Down({1200, 100});  // a press beside it
  Frames(1);
  Up();
  Frames(1);
  EXPECT_TRUE(g_events.empty());

  // Two fingers on it hold it as one: it starts with the first and stops with the last.
  Input::Writer::TouchEvent(0, TouchPhase::Began, {380, 300});
  Frames(1);
  Input::Writer::TouchEvent(1, TouchPhase::Began, {420, 300});
  Frames(1);
  // The finger that began the hold lifts first, so the hold cannot depend on that finger alone.
  Input::Writer::TouchEvent(0, TouchPhase::Ended, {380, 300});
  Frames(1);
  EXPECT_TRUE(trigger.IsHeld());
  EXPECT_EQ(g_events, (std::vector<std::string>{"start"}));
  Input::Writer::TouchEvent(1, TouchPhase::Ended, {420, 300});
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"start", "stop"}));
  EXPECT_FALSE(trigger.IsHeld());
}
