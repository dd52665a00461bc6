/*
 * Sets the main camera's orthographic size once, on creation, from the screen's width over height;
 * without a main camera nothing changes.
 */
#include "game/core/ChangeResolution.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"

void ChangeResolution::Awake() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const float aspect =
      static_cast<float>(engine::Device::ScreenWidth()) / static_cast<float>(engine::Device::ScreenHeight());
  camera->orthographicSize = aspect < 1.5f ? NarrowOrthographicSize : WideOrthographicSize;
}
