#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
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
  /// Told why a waiting press was given up.
  using LateError = std::function<void(const std::string&)>;
  /// How long a press waits for its object to take it, in unscaled seconds.
  static constexpr float PressWaitSeconds = 3.0f;
  /// Presses and, a frame later, releases the primary pointer at the centre of the active
  /// interface object named `name` (the script command `press NAME`). Returns an error
  /// message when no such object is active, else an empty string. The pointer must reach
  /// the object at its centre (not covered, not scaled to nothing), the object must take
  /// presses (interactable) and stand still (drawn in the same place the last two frames, or
  /// not drawn yet),
  /// so that the release finds it where the press did. Such an object is pressed at once;
  /// one still popping or sliding in, covered or not interactable yet, at the end of the
  /// first frame in which it is ready. Presses land one after another in the order asked.
  /// One still waiting after `PressWaitSeconds` is pressed where it is if the pointer
  /// reaches it, else given up with `late` (or the log) told why. `deferred`, when given,
  /// tells whether the press was left for a later frame.
  static std::string Press(const std::string& name, LateError late = {}, bool* deferred = nullptr);
  /// Scripted presses still waiting for their objects.
  static size_t PendingPresses();
  static void ClearPendingPresses();

  void BeforeUpdate() override;
  void Render() override;
  void OnSceneUnloaded() override;

 private:
  /// The active object named `name` that a press would go to; `ready` when the pointer
  /// reaches it at its centre and it takes presses.
  static GameObject* PressTarget(const std::string& name, bool& ready);
  static void PressAt(GameObject& go);
};

}  // namespace engine
