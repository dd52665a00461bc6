#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace Orvane::Graphics {

/// The game's graphics quality: one of four levels applied to the render scale and high
/// dynamic range, stored under "Resolution". On the first start of each version it
/// calibrates itself, measuring the frame rate every second and stepping the level down
/// while the game runs below `MinimumFrameRate`. It also widens the camera on narrow
/// screens and switches slow motion.
class GraphicsController : public engine::Behaviour {
 public:
  static constexpr const char* ResolutionKey = "Resolution";
  static constexpr const char* VersionKey = "Version";
  static constexpr float MinimumFrameRate = 40.0f;
  /// Seconds after start before a slow second counts (start-up hitches do not).
  static constexpr float SettleSeconds = 3.0f;
  static constexpr float NarrowAspect = 1.5f;
  static constexpr float NarrowFieldOfView = 40.0f;
  static constexpr float SlowTimeScale = 0.2f;

  /// The instance created last.
  static inline engine::Ref<GraphicsController> controller;
  /// Raised with the level after every application and whenever the active scene changes.
  static inline engine::Event<int> onGraphicsChangedE;

  int _maximumGraphicsLevel = 3;
  int _graphicsLevel = 1;
  bool _setResolution = false;
  float _second = -1.0f;
  float _frames = 0.0f;

  /// The render scale of a level (levels below 0 or above 3: none, the scale stays).
  static float RenderScaleOf(int level);

  void SetStartingGraphics();
  void SetRendering();
  /// The graphics button: the next level, wrapping to 0 after the highest.
  void GraphicsModified();
  static void SetSlowMo(bool timeSlowed);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  /// Stores the level under "Resolution" and flushes the store, unless it holds it already.
  static void StoreLevel(int level);
  engine::Unshared<engine::Subscription> _buttonPressed;
  engine::Unshared<engine::Subscription> _sceneChanged;
};

}  // namespace Orvane::Graphics
