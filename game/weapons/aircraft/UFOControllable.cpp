/*
 * Runs a saucer the player steers, as one lasting object that is shown and hidden instead of made
 * anew. Awake claims `Main` and hides it, Activate shows it and takes the controls, and Deactivate
 * or DestroyUFO close the steering window and hide it again. While it is shown, Update eases its
 * velocity towards the stick and wraps it around the city, and the tractor's trigger lifts bodies
 * inside it. A hit by a SAMMissile ends the flight through DestroyUFO.
 */
#include "game/weapons/aircraft/UFOControllable.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/airdefence/SAMMissile.h"
#include "game/core/AudioController.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/WeaponMenu.h"
#include "game/ui/Joystick.h"
#include "game/weapons/beams/PlayerBeam.h"

namespace {

WeaponMenu* Menu() { return engine::SceneManager::Active().FindObjectOfType<WeaponMenu>(); }

}  // namespace

void UFOControllable::Fields(engine::FieldVisitor& v) {
  Controllable::Fields(v);
  v("trigger", trigger);
  v("tractorBeam", tractorBeam);
  v("tractorCone", tractorCone);
  v("playerBeam", playerBeam);
  v("ufoMesh", ufoMesh);
  v("lights", lights);
  v("warp", warp);
  v("_warpLife", _warpLife);
  v("rb", rb);
  v("beamAudioSource", beamAudioSource);
  v("velocity", velocity);
  v("spin", spin);
}

void UFOControllable::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  velocity = engine::Vec2{0.0f};
  if (Main.Get() && Main.Get() != this) {
    // A second steerable saucer does not take over.
    gameObject().scene()->Destroy(*this);
    return;
  }
  Main = this;
  if (engine::ParticleSystem* beam = tractorBeam.Get())
    beamAudioSource = beam->gameObject().GetComponent<engine::AudioSource>();
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetPosition(transform().Position());
    body->SetRotation(transform().Rotation());
  }
  // Comes after the lookups, since hiding also stops the beam's sound source found above.
  Hide();
}

void UFOControllable::OnDestroy() {
  // A second saucer that was turned away must not clear the first one's claim.
  if (Main.Get() == this) Main.Reset();
}

bool UFOControllable::Shown() const { return gameObject().ActiveSelf(); }

void UFOControllable::Activate() {
  const bool wasShown = Shown();
  if (!wasShown) gameObject().SetActive(true);
  // Placed again while it flies, it only moves and the steering window stays open; any other
  // steerable leaves.
  TakeControls();
  if (AudioController* audio = AudioController::Controller.Get(); audio && transition) audio->PlaySound(transition);
  Warp();
  if (Game* game = Game::Instance.Get()) {
    game->ControllableUFOIsAlive = true;
    // Placing it again in flight counts as another use.
    ++game->TimesUsedControllableUFO;
  }
  engine::RunStats::Add("saucer_flights", 1.0);
}

void UFOControllable::Deactivate() {
  if (!Shown()) return;
  if (AudioController* audio = AudioController::Controller.Get(); audio && transition) audio->PlaySound(transition);
  if (WeaponMenu* menu = Menu()) {
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  Hide();
  Warp();
}

// Unlike Deactivate it plays no warp or transition sound, and it closes the steering window even
// when the saucer is already hidden.
void UFOControllable::DestroyUFO() {
  if (WeaponMenu* menu = Menu()) {
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  if (Shown()) engine::RunStats::Add("saucer_downed", 1.0);
  Hide();
}

void UFOControllable::Hide() {
  // The beams go off while the object is still active, and the velocity is cleared so the next
  // flight starts at rest.
  StopTractor();
  SetBeam(false);
  velocity = engine::Vec2{0.0f};
  gameObject().SetActive(false);
}

void UFOControllable::Warp() {
  const engine::GameObject* source = warp.Get();
  engine::Scene* scene = gameObject().scene();
  if (!source || !scene) return;
  // The copy is an object of its own, so hiding the saucer does not hide it, and it goes after
  // `_warpLife` seconds.
  engine::GameObject& copy = scene->Instantiate(*source, transform().Position(), engine::QuatIdentity);
  scene->Destroy(copy, _warpLife);
}

void UFOControllable::SetBeam(bool on) {
  PlayerBeam* beam = playerBeam.Get();
  if (!beam) return;
  if (on && Shown()) {
    _beamOn = true;
    beam->FireBeam();
  } else {
    // `_beamOn` keeps StopBeam from being called on a beam that was not fired. A request to fire
    // while hidden also ends up here.
    if (_beamOn) beam->StopBeam();
    _beamOn = false;
  }
}

void UFOControllable::ShootA() { SetBeam(!_beamOn); }

void UFOControllable::StartTractor() {
  if (!Shown()) return;
  _tractorOn = true;
  if (engine::AudioSource* source = beamAudioSource.Get()) source->Play();
  if (engine::Collider* volume = trigger.Get()) volume->SetEnabled(true);
  if (engine::ParticleSystem* beam = tractorBeam.Get()) beam->Play();
  if (engine::GameObject* cone = tractorCone.Get()) cone->SetActive(true);
}

void UFOControllable::StopTractor() {
  _tractorOn = false;
  if (engine::Collider* volume = trigger.Get()) volume->SetEnabled(false);
  if (engine::ParticleSystem* beam = tractorBeam.Get()) beam->Stop();
  if (engine::AudioSource* source = beamAudioSource.Get()) source->Stop();
  if (engine::GameObject* cone = tractorCone.Get()) cone->SetActive(false);
}

void UFOControllable::Update() {
  const float dt = engine::Time::DeltaTime();
  spin -= LightsSpin * dt;
  if (engine::GameObject* ring = lights.Get())
    ring->transform().SetLocalRotation(engine::AngleAxis(spin, {0.0f, 1.0f, 0.0f}));

  engine::Rigidbody* body = rb.Get();
  engine::Vec3 p = transform().Position();
  engine::Vec2 wanted = Joystick::movePos;
  // Above `Ceiling` an upward push counts as an equal downward one, so the saucer sinks instead of
  // climbing; `Top` further down is the hard limit.
  if (wanted.y > 0.0f && p.y > Ceiling) wanted.y = -wanted.y;
  // A frame of 0.02 s closes 10% of the gap: from rest with the stick at 10 the speed goes to 1,
  // then 1.9.
  velocity = engine::Lerp(velocity, wanted, engine::Clamp01(5.0f * dt));
  if (body) {
    body->SetVelocity({velocity.x, velocity.y, 0.0f});
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }

  // The saucer wraps around the city and keeps under the top of the sky.
  const engine::Vec3 before = p;
  if (p.x < LeftEdge)
    p.x = RightReturn;
  else if (p.x > RightEdge)
    p.x = LeftReturn;
  if (p.y > Top) p.y = Top;
  if (p != before) {
    transform().SetPosition(p);
    if (body) body->SetPosition(p);
  }

  // Only the mesh leans, by one degree for each unit of sideways speed; the body itself is not
  // rolled.
  if (engine::GameObject* hull = ufoMesh.Get(); hull && glm::length(velocity) > 0.01f)
    hull->transform().SetRotation(
        engine::Slerp(hull->transform().Rotation(), engine::Euler(0.0f, 0.0f, -velocity.x), 10.0f * dt));
}

void UFOControllable::OnTriggerStay(engine::Collider& other) {
  if (!_tractorOn || other.gameObject().Layer() == Layers::SAMSite) return;
  engine::Rigidbody* body = other.AttachedRigidbody();
  // Leaves alone the saucer's own body and kinematic ones, which velocity does not move.
  if (!body || body == rb.Get() || body->IsKinematic()) return;
  const float dt = engine::Time::FixedDeltaTime();
  // With gravity at -9.81 the target is 19.62 upwards. It has no sideways part, so a caught body
  // also loses its drift while it rises.
  body->SetVelocity(engine::Lerp(body->Velocity(), -2.0f * engine::Physics::Gravity(), engine::Clamp01(5.0f * dt)));
  engine::RunStats::Add("tractor_pulls", 1.0);
}

void UFOControllable::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
  if (!other || other->Layer() != Layers::Default || !other->GetComponent<SAMMissile>()) return;
  if (Game* game = Game::Instance.Get()) game->ControllableUFOIsAlive = false;
  engine::RunStats::Add("saucer_shot_down", 1.0);
  DestroyUFO();
}
