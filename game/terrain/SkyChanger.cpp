/*
 * Drives the dome's gradient, the main light and the `_LightIntensity` shader global from one
 * weather preset, with temporary flashes on top. SetScene stores the preset's light values as the
 * resting state, and requests arrive through static fields or LightUpdate. Update consumes them,
 * holds the blast look while `_skyTimer` runs, then eases back to rest. Awake must fetch the
 * renderer before SetScene, which writes to its material.
 */
#include "game/terrain/SkyChanger.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/CityIndex.h"

namespace {

using engine::Color;

float Fraction(float f) { return std::clamp(f, 0.0f, 1.0f); }

Color Towards(const Color& from, const Color& to, float fraction) { return from + (to - from) * Fraction(fraction); }

}  // namespace

void SkyChanger::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_sceneLight", _sceneLight);
  v("_nukeSkyColour1", _nukeSkyColour1);
  v("_nukeSkyColour2", _nukeSkyColour2);
  v("_nukeLightColour", _nukeLightColour);
  v("_clouds", _clouds);
  for (WeatherType& preset : _weatherTypes) preset.Fields(v);
  v("_sceneLightColour", _sceneLightColour);
  v("_sceneIntensity", _sceneIntensity);
  v("_skyTimer", _skyTimer);
  v("_lerpTime", _lerpTime);
  v("_weatherIndex", _weatherIndex);
  v("_skyMat", _skyMat);
}

engine::Material* SkyChanger::SkyMaterial() const {
  engine::MeshRenderer* renderer = _skyMat.Get();
  return renderer ? &renderer->GetMaterial() : nullptr;
}

void SkyChanger::Awake() {
  // These are static, so a flash left over from an earlier sky would otherwise carry into this
  // one.
  _lightIntensityAdd = 0.0f;
  _lightColourAdd = Color(0, 0, 0, 0);
  _skyMat = gameObject().GetComponent<engine::MeshRenderer>();
  if (_skyMat) _skyMat->GetMaterial();  // the dome's own instance from now on
  SetScene(engine::KeyValueStore::GetInt("Weather", 0));
  Instance = this;
}

void SkyChanger::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void SkyChanger::SetScene(int index) {
  // The preset is the sum of both indices: choice 2 with stored city index 3 selects preset 5.
  index += CityIndex::Stored();
  if (index == _weatherIndex) return;
  // A stored choice that names no preset (an older or damaged store) keeps the sky as it is.
  if (index < 0 || index >= static_cast<int>(_weatherTypes.size())) {
    engine::Log::Warning("No weather preset " + std::to_string(index) + "; the sky keeps its look");
    return;
  }
  // The old effects go off before the new ones go on, so an object shared by both presets ends up
  // active.
  if (_weatherIndex >= 0 && _weatherIndex < static_cast<int>(_weatherTypes.size()))
    if (engine::GameObject* effects = _weatherTypes[static_cast<size_t>(_weatherIndex)]._effects.Get()) effects->SetActive(false);
  _weatherIndex = index;
  const WeatherType& preset = _weatherTypes[static_cast<size_t>(index)];
  if (engine::GameObject* effects = preset._effects.Get()) effects->SetActive(true);

  _sceneIntensity = preset._lightIntensity;
  _sceneLightColour = preset._lightColour;
  if (engine::Light* light = _sceneLight.Get()) {
    light->intensity = _sceneIntensity;
    light->color = _sceneLightColour;
  }
  if (engine::Material* sky = SkyMaterial()) {
    sky->SetColor("_Color1", preset._topColour);
    sky->SetColor("_Color2", preset._bottomColour);
    sky->SetFloat("_Cloud_Density", preset._cloudDensity);
  }
  engine::Shader::SetGlobalFloat("_LightIntensity", preset._carLights);
}

void SkyChanger::LightUpdate(float intensity, const Color& colour, float maxIntensity) {
  // The sum must stay below the cap: at 1.5 with a cap of 2, a request of 0.5 adds nothing, while
  // 0.4 gives 1.9. The colour is taken either way.
  if (_lightIntensityAdd + intensity < maxIntensity) _lightIntensityAdd += intensity;
  _lightColourAdd = colour;
}

void SkyChanger::Update() {
  const float dt = engine::Time::DeltaTime();
  engine::Material* sky = SkyMaterial();
  engine::Light* light = _sceneLight.Get();

  // The request is cleared as it is taken, so the blast starts once and `_skyTimer` then holds it
  // for 15 seconds.
  if (_nukeSky) {
    _nukeSky = false;
    _skyTimer = 15.0f;
    if (sky) {
      sky->SetColor("_Color1", _nukeSkyColour1);
      sky->SetColor("_Color2", _nukeSkyColour2);
      sky->SetFloat("_Cloud_Density", 0.0f);
    }
    if (engine::GameObject* clouds = _clouds.Get()) clouds->SetActive(false);
    if (light) light->color = _nukeLightColour;
    // A slow fade: at a 0.02 s frame, 0.2 closes 0.4% of the remaining gap, against 8% at the
    // usual 4.
    _lerpTime = 0.2f;
  }

  if (_skyTimer > 0.0f) {
    if (sky) {
      sky->SetColor("_Color1", _nukeSkyColour1);
      sky->SetColor("_Color2", _nukeSkyColour2);
    }
    _skyTimer -= dt;
    if (light) light->color = _nukeLightColour;
  } else {
    const bool hasPreset = _weatherIndex >= 0 && _weatherIndex < static_cast<int>(_weatherTypes.size());
    if (sky && hasPreset) {
      const WeatherType& preset = _weatherTypes[static_cast<size_t>(_weatherIndex)];
      sky->SetColor("_Color1", Towards(sky->GetColor("_Color1"), preset._topColour, std::min(1.0f, 2.0f * dt)));
      sky->SetColor("_Color2", Towards(sky->GetColor("_Color2"), preset._bottomColour, std::min(1.0f, 2.0f * dt)));
    }
    // The flash colour is added to the preset's, so this target returns to the preset as
    // `_lightColourAdd` fades.
    if (light) light->color = Towards(light->color, _sceneLightColour + _lightColourAdd, std::min(1.0f, dt * _lerpTime));
  }

  // Raised before the fades below, so a lightning flash loses 20% of its strength in a 0.02 s
  // frame.
  if (_lightningFlash) _lerpTime = 10.0f;

  // The light chases its target at rate 20, faster than the flash fades, and runs before the fade
  // so that a new flash counts in full this frame.
  if (light)
    light->intensity += (_sceneIntensity + _lightIntensityAdd - light->intensity) * Fraction(std::min(1.0f, dt * 20.0f));

  const float fade = Fraction(std::min(1.0f, dt * _lerpTime));
  _lightIntensityAdd += (0.0f - _lightIntensityAdd) * fade;
  _lightColourAdd = Towards(_lightColourAdd, Color(0, 0, 0, 0), fade);

  // The fade closes only a share of the gap each frame and may never reach exactly zero, so a
  // small threshold ends the flash and restores the usual rate.
  if (_lightningFlash && _lightIntensityAdd < 0.1f) {
    _lightningFlash = false;
    _lerpTime = 4.0f;
  }
  // The blast's slow rate lasts until this timer runs out, unless a lightning flash changes it
  // first.
  if (_nukeTimer > 0.0f) {
    _nukeTimer -= dt;
    if (_nukeTimer <= 0.0f) _lerpTime = 4.0f;
  }
  if (light) engine::Shader::SetGlobalFloat("_LightIntensity", light->intensity);
}
