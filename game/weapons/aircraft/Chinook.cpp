/*
 * Steers a cargo helicopter from the on-screen joystick. The work is split in two: the frame
 * update handles looks, meaning rotors, heading, tilt and winding in the crane, while the physics
 * step sets the velocity, cancels gravity and wraps the craft from one side to the other. The
 * buttons pass through to the crane, with a flag carrying the held retract button over to the
 * frame update.
 */
#include "game/weapons/aircraft/Chinook.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/city/CityController.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/core/WeaponMenu.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/ui/Joystick.h"
#include "game/weapons/aircraft/ChinookCrane.h"

namespace {

using Orvane::Achievements::AchievementsController;
using Orvane::Achievements::AchievementType;

void Unlock(AchievementType type) {
  if (AchievementsController* c = AchievementsController::controller()) c->FindAndUnlockAchievement(1, type);
}

}  // namespace

void Chinook::Fields(engine::FieldVisitor& v) {
  Controllable::Fields(v);
  v("collider", collider);
  v("rotors", rotors);
  v("crane", crane);
  v("flightZ", flightZ);
  v("rb", rb);
  v("targetRot", targetRot);
  v("tilt", tilt);
  v("additionalMass", additionalMass);
  v("retractCrane", retractCrane);
}

void Chinook::OnSpawn() {
  Controllable::OnSpawn();
  rb = gameObject().GetComponent<engine::Rigidbody>();
  engine::RunStats::Add("chinooks_summoned", 1.0);
  if (AchievementsController* achievements = AchievementsController::controller()) {
    std::vector<int>& visited = achievements->CitiesVisitedWithChinook;
    const int city = CityController::_currentCity;
    // A city counts once however often the helicopter is called there, and the achievement is
    // tested only when a new city joins the list.
    if (std::find(visited.begin(), visited.end(), city) == visited.end()) {
      visited.push_back(city);
      const Game* game = Game::Instance.Get();
      if (game && visited.size() == game->_cities.size()) Unlock(AchievementType::PILOTS_LICENSE);
    }
  }
  // Moves the craft to its flight depth and copies the pose to the body, so both start from the
  // same place.
  engine::Vec3 at = transform().Position();
  at.z = flightZ;
  transform().SetPosition(at);
  targetRot = engine::EulerAngles(transform().Rotation());
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetPosition(transform().Position());
    body->SetRotation(transform().Rotation());
  }
}

void Chinook::Update() {
  const float dt = engine::Time::DeltaTime();
  const engine::Vec2 stick = Joystick::movePos;
  // Undoes the parent's yaw and tilt each frame, so this child object stays level while the craft
  // leans.
  if (engine::GameObject* upright = collider.Get()) upright->transform().SetRotation(engine::QuatIdentity);
  for (const auto& ref : rotors)
    if (engine::GameObject* rotor = ref.Get())
      rotor->transform().SetLocalRotation(rotor->transform().LocalRotation() *
                                          engine::AngleAxis(-RotorSpeed * dt, {0.0f, 1.0f, 0.0f}));
  // Eases towards two degrees per unit of stick: with the stick at 10 the goal is 20, and a 0.02 s
  // frame moves the tilt from 0 to 0.4. Between -4 and 4 the last yaw is kept, so letting go does
  // not turn the craft.
  tilt = engine::Lerp(tilt, 2.0f * std::fabs(stick.x), engine::Clamp01(dt));
  // Nose into the way it flies: yaw 180 flying right, 0 flying left.
  if (stick.x > 4.0f)
    targetRot = {0.0f, 180.0f, tilt};
  else if (stick.x < -4.0f)
    targetRot = {0.0f, 0.0f, tilt};
  else
    targetRot = {0.0f, targetRot.y, tilt};
  transform().SetRotation(engine::Slerp(transform().Rotation(), engine::Euler(targetRot), 2.0f * dt));
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetRotation(transform().Rotation());
    body->SetAngularVelocity(engine::Lerp(body->AngularVelocity(), engine::Vec3{0.0f}, engine::Clamp01(dt)));
  }
  if (retractCrane)
    if (ChinookCrane* c = crane.Get()) c->RetractCrane();
}

void Chinook::FixedUpdate() {
  // The flight runs on the physics step, where gravity acts, so the hover cancels it
  // exactly whatever the frame rate.
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  const float dt = engine::Time::FixedDeltaTime();
  const engine::Vec2 stick = Joystick::movePos;
  // Each step closes a share dt of the gap to the stick's velocity, so from rest with the stick at
  // 10 a 0.02 s step gives 0.2. Climbing gets half the stick's strength.
  engine::Vec3 v = engine::Lerp(body->Velocity(), engine::Vec3{stick.x, 0.5f * stick.y, 0.0f}, engine::Clamp01(dt));
  v -= engine::Physics::Gravity() * dt;
  // Extra lift on top of the hover, scaled by the step like an acceleration.
  v.y += additionalMass * dt;
  // Pushes down a little on each step above the ceiling, a soft limit and not a hard stop.
  if (transform().Position().y > Ceiling) v.y -= 0.2f;
  engine::Vec3 p = transform().Position();
  float wrapTo = p.x;
  if (p.x > EdgeX) {
    // The push keeps the direction of travel, away from the edge where the craft reappears.
    // Together with the 0.1 inset it keeps the craft from wrapping straight back.
    v.x += 5.0f;
    wrapTo = -EdgeX + 0.1f;
  } else if (p.x < -EdgeX) {
    v.x -= 5.0f;
    wrapTo = EdgeX - 0.1f;
  }
  if (wrapTo != p.x) {
    // Past an edge it comes back in at the other, with its chain and load.
    const engine::Vec3 offset{wrapTo - p.x, 0.0f, 0.0f};
    p.x = wrapTo;
    transform().SetPosition(p);
    body->SetPosition(p);
    // The crane is shifted by the same offset, or the chain would be stretched across the whole
    // width.
    if (ChinookCrane* c = crane.Get()) c->Carry(offset);
  }
  body->SetVelocity(v);
}

void Chinook::ShootA() {
  if (ChinookCrane* c = crane.Get()) c->FireCrane();
}

void Chinook::ShootBStart() {
  if (ChinookCrane* c = crane.Get()) c->PlayRetractSound();
  // Only the flag changes here; Update winds the crane in on every frame until the button is
  // released.
  retractCrane = true;
}

void Chinook::ShootBStop() {
  if (ChinookCrane* c = crane.Get()) c->StopRetractSound();
  retractCrane = false;
}

void Chinook::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().Layer() != Layers::HelicopterGoal) return;
  engine::RunStats::Add("chinook_goal_reached", 1.0);
  Unlock(AchievementType::I_AM_THE_CAPTAIN_NOW);
}

void Chinook::Deactivate() {
  if (WeaponMenu* menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>()) {
    // The menu lets go of the helicopter before it is destroyed, so the menu is not left
    // controlling a removed object.
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  gameObject().scene()->Destroy(gameObject());
}
