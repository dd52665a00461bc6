/*
 * Sets up the interface tests' world and gives them short ways to build canvases, rectangles and
 * images and to feed the pointer. The builders nest: an image is a rectangle with an Image added,
 * and its parent may be a canvas or another element. Pointer helpers only write input, so a test
 * runs a frame before it checks the outcome.
 */
#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/EngineTestFixture.h"

/// A live world with a fixed screen, a fresh event system and helpers to build
/// interface trees and drive the pointer.
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This puts the screen's centre at (400, 300), the point from which the tests work out their
    // pointer positions.
    engine::Canvas::SetScreenSize(800, 600);
    engine::EventSystem::Reset();
    engine::EventSystem::SetDragThreshold(10.0f);
    engine::Overlay::Clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The event system and the overlay are reached through static calls, so their state would
    // otherwise outlive the test.
    engine::EventSystem::Reset();
    engine::Overlay::Clear();
  }

  /// A root canvas at scale 1 unless `scaled` (1920 x 1080 reference, matching width).
  engine::Canvas& MakeCanvas(int sortingOrder = 0, bool scaled = false) {
    auto& go = World().CreateObject("Canvas");
    go.AddComponent<engine::RectTransform>();
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    if (scaled) go.AddComponent<engine::CanvasScaler>();
    return canvas;
  }

  /// A rectangle under `parent`, centred by default.
  engine::RectTransform& MakeRect(const std::string& name, engine::Component& parent, engine::Vec2 size,
                                  engine::Vec2 position = engine::Vec2{0.0f}) {
    auto& go = World().CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    // The size delta equals the size only while both anchors coincide. A caller that stretches the
    // anchors afterwards makes it an addition to the parent's size.
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return rt;
  }
  engine::Image& MakeImage(const std::string& name, engine::Component& parent, engine::Vec2 size,
                           engine::Vec2 position = engine::Vec2{0.0f}) {
    return MakeRect(name, parent, size, position).gameObject().AddComponent<engine::Image>();
  }

  void PointerTo(engine::Vec2 p) { engine::Input::Writer::PointerMoved(p); }
  // Moves first, so that the press lands at `p` and not where the pointer was left.
  void Down(engine::Vec2 p) {
    PointerTo(p);
    engine::Input::Writer::MouseButton(0, true);
  }
  void Up() { engine::Input::Writer::MouseButton(0, false); }
};
