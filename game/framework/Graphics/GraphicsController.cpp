/*
 * Applies a quality level to the renderer, keeps it in the key-value store and announces it
 * through onGraphicsChangedE. The store is the meeting point: SetStartingGraphics reads the level
 * from it, and SetRendering applies the level and writes it back. Awake either restores the level
 * or, when the stored version differs from the device's, starts a calibration that Update carries
 * out in windows of about a second. Button presses go through GraphicsModified to the same
 * SetRendering.
 */
#include "game/framework/Graphics/GraphicsController.h"

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/Graphics/UIButtonGraphics.h"

namespace Orvane::Graphics {

void GraphicsController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_maximumGraphicsLevel", _maximumGraphicsLevel);
  v("_graphicsLevel", _graphicsLevel);
  v("_setResolution", _setResolution);
  v("_second", _second);
  v("_frames", _frames);
}

float GraphicsController::RenderScaleOf(int level) {
  if (level < 0 || level > 3) return -1.0f;
  // Levels 0 and 1 share the scale 0.5; they differ in high dynamic range, which SetRendering
  // turns on above level 0.
  return level < 2 ? 0.5f : level == 2 ? 0.75f : 1.0f;
}

void GraphicsController::Awake() {
  controller = this;
  if (engine::KeyValueStore::GetString(VersionKey, "") == engine::Device::Version()) {
    SetStartingGraphics();
  } else {
    _setResolution = true;
    engine::KeyValueStore::SetString(VersionKey, engine::Device::Version());
    engine::KeyValueStore::Save();
  }
  const int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
  // Cast to float because integer division would truncate: 1280 by 960 gives 1.33, below 1.5, so
  // the field of view becomes 40.
  if (h > 0 && static_cast<float>(w) / static_cast<float>(h) < NarrowAspect)
    if (engine::Camera* camera = engine::Camera::Main()) camera->fieldOfView = NarrowFieldOfView;
  engine::Ref<GraphicsController> self(this);
  *_sceneChanged = engine::SceneManager::SceneLoaded().Subscribe([self](const std::string&) {
    if (self) onGraphicsChangedE.Invoke(self->_graphicsLevel);
  });
}

void GraphicsController::OnEnable() {
  engine::Ref<GraphicsController> self(this);
  *_buttonPressed = UIButtonGraphics::onButtonPressedE.Subscribe([self] {
    if (self) self->GraphicsModified();
  });
}

void GraphicsController::OnDisable() { _buttonPressed->Reset(); }

void GraphicsController::OnDestroy() {
  _buttonPressed->Reset();
  _sceneChanged->Reset();
  // A newer instance may have taken over the reference, so only the current holder clears it.
  if (controller == this) controller.Reset();
}

void GraphicsController::SetStartingGraphics() {
  _graphicsLevel = engine::KeyValueStore::GetInt(ResolutionKey, 2);
  SetRendering();
}

void GraphicsController::SetRendering() {
  const float scale = RenderScaleOf(_graphicsLevel);
  if (scale > 0.0f) engine::GraphicsSettings::SetRenderScale(scale);
  engine::GraphicsSettings::SetHdr(_graphicsLevel > 0);
  // Written and flushed only when it changes: calibration applies the level every second.
  StoreLevel(_graphicsLevel);
  engine::RunStats::Set("graphics_level", _graphicsLevel);
  engine::RunStats::Set("graphics_level_stored", engine::KeyValueStore::GetInt(ResolutionKey, -1));
  engine::RunStats::Set("render_scale", engine::GraphicsSettings::RenderScale());
  engine::RunStats::Set("hdr", engine::GraphicsSettings::Hdr() ? 1.0 : 0.0);
  onGraphicsChangedE.Invoke(_graphicsLevel);
}

void GraphicsController::StoreLevel(int level) {
  if (engine::KeyValueStore::HasKey(ResolutionKey) && engine::KeyValueStore::GetInt(ResolutionKey, level + 1) == level)
    return;
  engine::KeyValueStore::SetInt(ResolutionKey, level);
  engine::KeyValueStore::Save();
}

void GraphicsController::GraphicsModified() {
  // With a maximum of 3, level 2 goes to 3 and level 3 to 0.
  _graphicsLevel = _graphicsLevel + 1 > _maximumGraphicsLevel ? 0 : _graphicsLevel + 1;
  SetRendering();
}

void GraphicsController::SetSlowMo(bool timeSlowed) {
  engine::Time::SetTimeScale(timeSlowed ? SlowTimeScale : 1.0f);
  engine::RunStats::Set("time_scale", engine::Time::TimeScale());
}

void GraphicsController::Update() {
  if (!_setResolution) return;
  // The default _second of -1 makes the first window last about two seconds; later ones start at
  // 0.
  if (_second >= 1.0f) {
    // Time since start counts the frames' own durations, so a run is repeatable.
    const bool settled = engine::Time::UnscaledTime() > SettleSeconds;
    // At level 3, a settled window with 30 frames stores 2, which SetStartingGraphics below reads
    // back and applies as scale 0.75. Scale 0.5 leads to level 0, where slow windows lower nothing
    // more, but calibration goes on until a window reaches 40 frames. Windows before settling just
    // reset the counters and reapply the stored level.
    if (_frames < MinimumFrameRate && settled) {
      const float scale = engine::GraphicsSettings::RenderScale();
      if (scale == 1.0f)
        StoreLevel(2);
      else if (scale == 0.75f)
        StoreLevel(1);
      else if (scale == 0.5f)
        StoreLevel(0);
    } else if (settled) {
      _setResolution = false;
      engine::KeyValueStore::Save();
    }
    _second = 0.0f;
    _frames = 0.0f;
    SetStartingGraphics();
  }
  _second += engine::Time::UnscaledDeltaTime();
  _frames += 1.0f;
}

}  // namespace Orvane::Graphics
