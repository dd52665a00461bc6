#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::Graphics {

/// The play scene's three-step graphics-quality selector with its row of dots: applies
/// the level's render scale and high dynamic range, stores the level under "Resolution"
/// and steps through the levels on each click.
class Graphics : public engine::Behaviour {
 public:
  static constexpr const char* ResolutionKey = "Resolution";
  /// Shader capability at or below which a first start begins at level 0.
  static constexpr int LowShaderLevel = 34;

  // Set on the scene object.
  /// One dot per quality level.
  std::vector<engine::Ref<engine::Image>> _dots;
  /// Dots at or below the current level show `_filledDot`, those above `_hollowDot`.
  std::shared_ptr<engine::Sprite> _filledDot;
  std::shared_ptr<engine::Sprite> _hollowDot;
  /// Current level.
  int _graphicsLevel = 1;

  /// Applies `_graphicsLevel`, stores and flushes it, and redraws the dots.
  void ChangeGraphics();
  /// The selector's button: the next level, wrapping to 0 after the last dot.
  void GraphicsClicked();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace Orvane::Graphics
