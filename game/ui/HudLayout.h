#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace Orvane::Tween {
class WindowTween;
}

/// Places the play HUD for the canvas's shape, again whenever the screen changes size:
/// the category buttons along the bottom edge, the open weapon panels above them as grids
/// as wide as the screen allows, and the cluster of weather, background and sound buttons
/// in the bottom-right corner, or above the panels when the screen is too narrow for both
/// side by side. While the steering window is up it takes the cluster's corner and the
/// cluster hides. Everything keeps `_margin` from the edges and `_gap` between controls.
/// Sits on the HUD's root rectangle, which spans the canvas.
class HudLayout : public engine::Behaviour {
 public:
  /// One weapon-category panel: its buttons in reading order, each `cell` units.
  struct Panel {
    engine::Ref<engine::RectTransform> rect;
    /// The panel's window: it grows up from the bar to the grid's size, then pops the buttons in.
    engine::Ref<Orvane::Tween::WindowTween> tween;
    std::vector<engine::Ref<engine::RectTransform>> buttons;
    engine::Vec2 cell{150.0f};
    /// At most this many buttons a row (0: as many as fit).
    int maxColumns = 0;
  };

  // Set on the scene object.
  /// Bottom-left-pivoted buttons that open the panels, left to right.
  std::vector<engine::Ref<engine::RectTransform>> _categoryButtons;
  std::vector<Panel> _panels;
  /// Bottom-right-pivoted group of the weather, background and sound buttons.
  engine::Ref<engine::RectTransform> _cornerCluster;
  /// The steering window (may be empty). While it shows (scaled above nothing) the corner
  /// cluster is switched off and the window stands in the bottom-right corner in its place:
  /// beside the bar when the cluster would be, otherwise just above the bar, riding on top
  /// of an open panel that reaches under it, like the stick. No wider than the cluster.
  engine::Ref<engine::RectTransform> _steeringWindow;
  /// The steerables' stick, pivoted at its bottom-left corner: at the left edge just above
  /// the bar, riding on top of an open panel when there is room above it (may be empty).
  engine::Ref<engine::RectTransform> _joystick;
  float _margin = 30.0f;
  float _gap = 14.0f;

  /// Lays out for a canvas of `size` units at once.
  void Arrange(const engine::Vec2& size);
  /// How many buttons a row a panel's grid holds in `width` units.
  int ColumnsFor(const Panel& panel, float width) const;
  /// True when the corner cluster goes above the panels rather than beside them: on
  /// upright screens, and wherever the bar or a panel would not fit beside it.
  bool ClusterRaised() const { return _raised; }
  /// True while the steering window shows and the corner cluster is hidden for it.
  bool Steering() const { return _steering; }

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  /// Puts the stick above the bar, or above the open panel as it grows and shrinks.
  void PlaceJoystick();
  /// Puts the steering window in the cluster's corner, above an open panel when raised.
  void PlaceSteeringWindow();
  /// How far an open panel (as it grows and shrinks) lifts what rides on top of it, counting
  /// only panels that reach across to `from` units from the left edge.
  float OpenPanelLift(float from = 0.0f) const;
  float _joystickBottom = 0.0f;
  engine::Vec2 _arranged{0.0f};
  bool _raised = false;
  bool _steering = false;
};
