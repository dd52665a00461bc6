#pragma once
#include "engine/base/Color.h"

namespace engine {

/// Scene-wide lighting values.
class RenderSettings {
 public:
  /// Light that reaches every surface from all sides.
  static Color AmbientLight();
  static void SetAmbientLight(const Color& color);
  /// Back to the defaults (tests, new runs).
  static void Reset();
};

}  // namespace engine
