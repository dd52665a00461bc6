#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional };

/// A light shining along its transform's +z. Up to four enabled lights are used, in
/// enable order; the ambient colour lives in RenderSettings.
class Light final : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();  ///< 0 to 1 each
  float intensity = 1.0f;        ///< factor on the colour, 0 or more (above 1 for high dynamic range)

  Light() = default;
  Light(const Light& other) = default;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
