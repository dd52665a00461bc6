/*
 * Turns the stick into a rigidbody velocity and a lean at each physics step, and swings the
 * nozzles each frame to suit the resulting speed. OnSpawn has to come first: it fetches the body
 * without which both updates return early, and seeds the angles FixedUpdate eases towards. The two
 * fire buttons share one rotating fire point index and one release routine, then each gives its
 * weapon a starting velocity.
 */
#include "game/weapons/aircraft/VTOLJet.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioController.h"
#include "game/core/PoolManager.h"
#include "game/core/WeaponMenu.h"
#include "game/ui/Joystick.h"
#include "game/weapons/base/WeaponBase.h"

void VTOLJet::Fields(engine::FieldVisitor& v) {
  Controllable::Fields(v);
  v("collider", collider);
  v("jetMesh", jetMesh);
  v("bomb", bomb);
  v("missile", missile);
  v("firePoint", firePoint);
  v("_nozzles", _nozzles);
  v("_fullThrustSpeed", _fullThrustSpeed);
  v("rb", rb);
  v("targetRot", targetRot);
  v("jetRot", jetRot);
  v("tilt", tilt);
  v("fireIndex", fireIndex);
}

void VTOLJet::OnSpawn() {
  Controllable::OnSpawn();
  rb = gameObject().GetComponent<engine::Rigidbody>();
  // Placed on the left it faces right, towards the city's centre.
  if (transform().Position().x < 0.0f) {
    transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    // The same mesh pose FixedUpdate asks for on a push to the right.
    if (engine::GameObject* jet = jetMesh.Get()) jet->transform().SetLocalRotation(engine::Euler(0.0f, -90.0f, -18.0f));
  }
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetPosition(transform().Position());
    body->SetRotation(transform().Rotation());
  }
  // While the stick stays within TurnPush, FixedUpdate keeps targetRot.y, so the yaw read here
  // decides which way an untouched jet faces.
  targetRot = transform().EulerAngles();
  if (engine::GameObject* jet = jetMesh.Get()) jetRot = jet->transform().LocalEulerAngles();
  engine::RunStats::Add("vtol_spawned", 1.0);
}

void VTOLJet::FixedUpdate() {
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  const float dt = engine::Time::FixedDeltaTime();
  const engine::Vec2 stick = Joystick::movePos;
  // The share of the remaining gap closed per step: with a 0.02 s step it is 0.04, or 4 percent.
  // The clamp keeps a long step from overshooting the target.
  const float ease = std::clamp(2.0f * dt, 0.0f, 1.0f);

  // Only the size of the push is smoothed; its direction is carried by the yaw in targetRot.
  tilt += (std::fabs(stick.x) - tilt) * ease;

  // The stick is the wanted velocity; the lift cancels gravity, so it hovers.
  engine::Vec3 velocity = glm::mix(body->Velocity(), engine::Vec3{1.5f * stick.x, stick.y, 0.0f}, ease);
  // Done after the blend, so a whole step of gravity is cancelled and not just the eased share of
  // it.
  velocity -= engine::Physics::Gravity() * dt;
  engine::Vec3 position = body->Position();
  // A brake, not a limit, and not scaled by dt. With a 0.02 s step the climb settles about 5 below
  // the stick's value, so a harder push still rises.
  if (position.y > SlowY) velocity.y -= 0.2f;
  if (position.x > WrapX || position.x < -WrapX) {
    // The extra speed points the way the jet was going, which is inwards once the position is
    // mirrored. Leaving at 26.1 it reappears at -26.1, still past the limit, and the kick helps it
    // inside before the next step would mirror it again.
    velocity.x += position.x > 0.0f ? 5.0f : -5.0f;
    position.x = -position.x;
    body->SetPosition(position);
    transform().SetPosition(position);
  }
  body->SetVelocity(velocity);

  // It turns to face a firm push either way and leans with the push.
  if (stick.x > TurnPush) {
    // The jet's yaw is 180 for right and 0 for left, while the mesh keeps its own yaw of -90 and
    // only swaps its roll between -18 and 18.
    targetRot = {0.0f, 180.0f, tilt};
    jetRot = {0.0f, -90.0f, -18.0f};
  } else if (stick.x < -TurnPush) {
    targetRot = {0.0f, 0.0f, tilt};
    jetRot = {0.0f, -90.0f, 18.0f};
  } else {
    // Let go, it finishes the turn it was making: holding the yaw it had reached would
    // leave a jet that was flicked round facing into the screen, firing into the distance.
    targetRot = {0.0f, targetRot.y, tilt};
  }
  const engine::Quat rotation = engine::Slerp(transform().Rotation(), engine::Euler(targetRot), ease);
  transform().SetRotation(rotation);
  body->SetRotation(rotation);
  if (engine::GameObject* jet = jetMesh.Get())
    jet->transform().SetLocalRotation(engine::Slerp(jet->transform().LocalRotation(), engine::Euler(jetRot), ease));
  // Spin from knocks fades by 2 percent per 0.02 s step, half the rate of the other easing, so a
  // hit still jolts the jet for a while.
  body->SetAngularVelocity(glm::mix(body->AngularVelocity(), engine::Vec3{0.0f}, std::clamp(dt, 0.0f, 1.0f)));
  // Has to follow the jet's own turn, because it undoes in world space what that turn passed on to
  // the box.
  if (engine::GameObject* box = collider.Get()) box->transform().SetRotation(engine::QuatIdentity);
}

void VTOLJet::Update() {
  // The nozzles swing from straight down in the hover to straight back at full speed.
  const engine::Rigidbody* body = rb.Get();
  if (!body || _nozzles.empty()) return;
  // The floor of 0.01 prevents a division by zero. With the default of 15, flying at 7.5 gives a
  // share of 0.5 and an angle of 45; hovering gives 90, and 15 or faster gives 0.
  const float speed = std::min(std::fabs(body->Velocity().x) / std::max(_fullThrustSpeed, 0.01f), 1.0f);
  const float angle = 90.0f * (1.0f - speed);
  for (const auto& ref : _nozzles)
    if (engine::GameObject* nozzle = ref.Get()) {
      const engine::Quat wanted = engine::Euler(-angle, 0.0f, 0.0f);
      nozzle->transform().SetLocalRotation(
          engine::Slerp(nozzle->transform().LocalRotation(), wanted, std::clamp(6.0f * engine::Time::DeltaTime(), 0.0f, 1.0f)));
    }
}

engine::GameObject* VTOLJet::NextFirePoint() {
  if (firePoint.empty()) return nullptr;
  // Wrapped before use as well, since the stored index could lie past the end of a shorter list.
  fireIndex %= static_cast<int>(firePoint.size());
  engine::GameObject* point = firePoint[static_cast<size_t>(fireIndex)].Get();
  // Moves on even when this entry is empty, so a lost fire point costs one press and does not
  // block the others.
  fireIndex = (fireIndex + 1) % static_cast<int>(firePoint.size());
  return point;
}

WeaponBase* VTOLJet::Release(const WeaponBase& weaponTemplate, const engine::GameObject& point) {
  PoolManager* pool = PoolManager::Instance.Get();
  if (!pool) return nullptr;
  const engine::Vec3 at = point.transform().Position();
  const engine::Quat rotation = point.transform().Rotation();
  WeaponBase* weapon = pool->NewObject(weaponTemplate, at, rotation);
  if (!weapon) return nullptr;
  if (engine::Rigidbody* body = weapon->gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetPosition(at);
    body->SetRotation(rotation);
    // A pooled weapon may still carry drag and spin from earlier use. Its linear velocity is left
    // for the caller to set.
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    body->SetAngularVelocity(engine::Vec3{0.0f});
  }
  // What it lets go leaves through its own hull.
  for (engine::Collider* mine : gameObject().GetComponentsInChildren<engine::Collider>(true))
    for (engine::Collider* its : weapon->gameObject().GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(*mine, *its);
  return weapon;
}

void VTOLJet::ShootA() {
  const WeaponBase* bombTemplate = bomb.Get();
  // Taken before the checks, so a press advances the index even when nothing can be released. With
  // two points, a bomb from the first is followed by a missile from the second.
  engine::GameObject* point = NextFirePoint();
  if (!bombTemplate || !point) return;
  WeaponBase* dropped = Release(*bombTemplate, *point);
  if (!dropped) return;
  // The bomb keeps half the jet's velocity: dropped at 10 sideways, it leaves at 5 and falls
  // behind.
  if (engine::Rigidbody* body = dropped->gameObject().GetComponent<engine::Rigidbody>())
    body->SetVelocity(rb.Get() ? rb.Get()->Velocity() * 0.5f : engine::Vec3{0.0f});
  engine::RunStats::Add("vtol_bombs", 1.0);
}

void VTOLJet::ShootBStart() {
  const WeaponBase* missileTemplate = missile.Get();
  engine::GameObject* point = NextFirePoint();
  if (!missileTemplate || !point) return;
  WeaponBase* fired = Release(*missileTemplate, *point);
  if (!fired) return;
  // The jet's own motion is not added, so a missile leaves at MissileSpeed from a hover and from
  // full flight alike.
  if (engine::Rigidbody* body = fired->gameObject().GetComponent<engine::Rigidbody>())
    body->SetVelocity(point->transform().Forward() * MissileSpeed);
  if (AudioController* audio = AudioController::Controller.Get(); audio && fireMissile) audio->PlaySound(fireMissile);
  engine::RunStats::Add("vtol_missiles", 1.0);
}

void VTOLJet::Deactivate() {
  if (WeaponMenu* menu = engine::SceneManager::Active().FindObjectOfType<WeaponMenu>()) {
    // The menu lets go of the jet before it is destroyed, so its buttons are not left pointing at
    // a removed object.
    menu->OnButtonSelectWindow(0);
    menu->SetControllable(nullptr);
  }
  engine::RunStats::Add("vtol_removed", 1.0);
  gameObject().scene()->Destroy(gameObject());
}
