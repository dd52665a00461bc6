#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/terrain/WeatherType.h"

namespace engine {
class Light;
class Material;
class MeshRenderer;
}  // namespace engine

/// The sky dome: applies the chosen weather preset when the scene opens, then fades the
/// sky gradient and the main light back to it after flashes and nuclear blasts.
class SkyChanger : public engine::Behaviour {
 public:
  /// The live sky; null when none.
  static inline engine::Ref<SkyChanger> Instance;

  // Requests written by weapons; they start at 0 / false.
  static inline bool _nukeSky = false;
  static inline bool _lightningFlash = false;
  static inline float _nukeTimer = 0.0f;
  static inline float _lightIntensityAdd = 0.0f;
  static inline engine::Color _lightColourAdd{0, 0, 0, 0};

  // Set on the template.
  engine::Ref<engine::Light> _sceneLight;
  engine::Color _nukeSkyColour1;
  engine::Color _nukeSkyColour2;
  engine::Color _nukeLightColour;
  engine::Ref<engine::GameObject> _clouds;
  std::vector<WeatherType> _weatherTypes;

  // Running values.
  engine::Color _sceneLightColour = engine::Color::White();
  float _sceneIntensity = 1.0f;
  float _skyTimer = 0.0f;
  float _lerpTime = 4.0f;
  int _weatherIndex = 3;

  engine::Color NukeTopSkyColour() const { return _nukeSkyColour1; }
  void SetNukeTopSkyColour(const engine::Color& c) { _nukeSkyColour1 = c; }
  engine::Color NukeBottomSkyColour() const { return _nukeSkyColour2; }
  void SetNukeBottomSkyColour(const engine::Color& c) { _nukeSkyColour2 = c; }
  engine::Color NukeLightColour() const { return _nukeLightColour; }
  void SetNukeLightColour(const engine::Color& c) { _nukeLightColour = c; }

  /// Applies preset index + the stored city index.
  void SetScene(int index);
  /// A flash request: adds intensity unless that would reach maxIntensity; the colour
  /// replaces any earlier one.
  static void LightUpdate(float intensity, const engine::Color& colour, float maxIntensity);

  /// The dome's own material instance (null before Awake or without a renderer).
  engine::Material* SkyMaterial() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The dome's renderer; its own material copy is made in Awake and written from then on.
  engine::Ref<engine::MeshRenderer> _skyMat;
};
