/*
 * Reacts to bodies crossing a water trigger. A body entering fast disturbs the terrain water, sets
 * off a splash and a sound and adds to a run statistic; fast or slow, it then gets the water's
 * drag. Leaving sets the linear drag to zero.
 */
#include "game/terrain/Water.h"

#include "engine/base/Random.h"
#include "engine/base/RunStats.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioController.h"
#include "game/terrain/TerrainModify.h"

void Water::Fields(engine::FieldVisitor& v) {
  v("_meshFilter", _meshFilter);
  v("_splash", _splash);
}

void Water::Awake() {
  _meshFilter = gameObject().GetComponent<engine::MeshRenderer>();
  // Below shader level 30 the fallback material, if one is set, replaces the renderer's own.
  if (engine::Device::ShaderLevel() < 30 && _fallbackWaterMaterial)
    if (engine::MeshRenderer* r = _meshFilter.Get()) r->SetSharedMaterial(_fallbackWaterMaterial);
}

void Water::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = other.AttachedRigidbody();
  // A collider without a rigid body has no velocity to measure and no drag to set.
  if (!body) return;
  // Speed is read before the drag is applied; a body at exactly SplashSpeed makes no splash.
  if (glm::length(body->Velocity()) > SplashSpeed) {
    const engine::Vec3 at = other.transform().Position();
    if (TerrainModify* modify = TerrainModify::Instance.Get()) modify->DamageWater(at, 30.0f, 2.0f);
    if (engine::ParticleSystem* splash = _splash.Get()) {
      const engine::Vec3 b = body->transform().Position();
      splash->transform().SetPosition({b.x, b.y, -20.0f});
      splash->Play();
    }
    if (!_splashSounds.empty())
      if (AudioController* audio = AudioController::Controller.Get())
        audio->PlaySound(_splashSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_splashSounds.size())))]);
    engine::RunStats::Add("water_splashes", 1.0);
  }
  body->SetDrag(DragInside);
  body->SetAngularDrag(DragInside);
}

void Water::OnTriggerExit(engine::Collider& other) {
  // The angular drag stays: a body spinning out of the water keeps slowing its spin.
  if (engine::Rigidbody* body = other.AttachedRigidbody()) body->SetDrag(0.0f);
}
