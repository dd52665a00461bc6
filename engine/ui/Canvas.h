#pragma once
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// The root of a screen-space interface tree. Its space spans the screen from the
/// bottom-left corner in canvas units (pixels divided by the scale factor, which a
/// CanvasScaler on the same object sets). Canvases draw in ascending `sortingOrder`,
/// ties in the order they were switched on; later ones are on top and get the pointer
/// first. A Canvas under another Canvas is drawn as part of its parent's tree.
class Canvas final : public Component {
 public:
  int sortingOrder = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  bool IsRootCanvas() const;

  /// Enabled root canvases, bottom first.
  static std::vector<Canvas*> SortedRoots();

  /// The screen size the interface lays out for, in pixels. The host points it at the
  /// device's screen; until then it is the fixed size last set (1280 x 720 at start).
  static Vec2 ScreenSize();
  static void SetScreenSize(int width, int height);
  static void SetScreenSizeSource(std::function<Vec2()> source);

 private:
  long _enableOrder = 0;
};

}  // namespace engine
