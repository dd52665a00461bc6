#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic;

/// One graphic as the interface draws it this frame.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Mat3 toScreen{1.0f};  // own space to screen pixels
  UiRect rect;          // own space
  float alpha = 1.0f;   // canvas groups' shared opacity
  bool blocksRaycasts = true;
  bool interactable = true;
  bool hasClip = false;
  UiRect clip;  // screen pixels
  float pixelsPerUnit = 1.0f;
};

/// The interface's place in the frame (order 190, just before the renderer's 200).
/// BeforeUpdate, right after input is sampled: clears last frame's overlay, runs the
/// layout groups, then the event system. Render: runs the layout groups again (game
/// steps may have changed things), refreshes control tints and fills the overlay with
/// every canvas, bottom first. Headless runs fill it too; it is cleared each frame.
class UiModule final : public EngineModule {
 public:
  static constexpr int Order = 190;

  /// Registers the module with the frame loop (once; canvases do it when switched on).
  static void Install();

  /// Walks every root canvas bottom first, optionally laying out as it goes, and lists
  /// the enabled graphics of active objects in draw order.
  static void Collect(std::vector<UiDrawItem>& out, bool layout);
  /// Lays out and draws every canvas into the overlay.
  static void Draw();
  /// Presses and, a frame later, releases the primary pointer at the centre of the active
  /// interface object named `name` (the script command `press NAME`). Returns an error
  /// message, or an empty string.
  static std::string Press(const std::string& name);

  void BeforeUpdate() override;
  void Render() override;
  void OnSceneUnloaded() override;
};

}  // namespace engine
