#pragma once
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Scene;
}

/// How a scene without the play ground is seen: where the main camera stands, its
/// sun and its sky dome.
struct BackdropLook {
  engine::Vec3 cameraPosition{0.0f, 12.0f, -58.0f};
  float cameraPitch = 3.0f;
  engine::Color background{0.78f, 0.88f, 0.97f};
  engine::Color ambient{0.5f, 0.54f, 0.62f};
  float sunPitch = 50.0f;
  float sunYaw = 30.0f;
  float sunIntensity = 1.0f;
  engine::Color skyLow{0.86f, 0.93f, 0.98f};
  engine::Color skyHigh{0.3f, 0.55f, 0.9f};
  float cloudDensity = 0.4f;
};

/// The main camera at negative z looking along +z, a sun and a sky dome, as `look` gives them.
void BuildBackdrop(engine::Scene& scene, const BackdropLook& look);
