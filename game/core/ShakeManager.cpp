/*
 * Jitters the camera each frame while the shared intensity is above zero. Update shakes first and
 * then drains it, so a full 0.55 dies out in about 1.1 seconds if nothing adds to it.
 */
#include "game/core/ShakeManager.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraInstance.h"

void ShakeManager::Awake() {
  _shakeIntensity = 0.0f;
  _startPos = engine::Vec3{0.0f};
}

void ShakeManager::Update() {
  if (_shakeIntensity <= 0.0f) return;
  ShakeCamera(0.0f);
  // It may fall below 0; that ends the shaking and leaves the last small offset.
  _shakeIntensity -= ShakeDecay * engine::Time::DeltaTime();
}

void ShakeManager::ShakeCamera(float multiplier) {
  if (_shakeIntensity > MaxShakeIntensity) _shakeIntensity = MaxShakeIntensity;
  const engine::Vec3 r = engine::Random::InsideUnitSphere();
  engine::Camera* camera = CameraInstance::Instance();
  if (!camera) return;
  engine::Transform& t = camera->transform();
  // The cap applies before the multiplier is added, so 0.55 plus 0.2 moves by up to 0.75.
  const float amount = _shakeIntensity + multiplier;
  t.SetLocalPosition({_startPos.x + r.x * amount, _startPos.y + r.y * amount, t.LocalPosition().z});
}
