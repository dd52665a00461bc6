/*
 * Lets a script set off a weapon-style explosion at a place given in screen fractions. The command
 * checks its arguments, casts a ray through the screen point onto the plane z = 0, and blasts
 * there through a short-lived weapon object. Blast can also be called directly with a world
 * position.
 */
#include "content/city/CityBlast.h"

#include <cmath>
#include <string>

#include "engine/app/Script.h"
#include "engine/app/ScriptArguments.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/weapons/base/WeaponBase.h"

namespace CityBlast {

// Writes `point` only when it returns true. It also returns false when the plane lies behind the
// ray's start.
bool ScreenToCityPlane(float x, float y, engine::Vec3& point) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  const float w = static_cast<float>(engine::Camera::PixelWidth());
  const float h = static_cast<float>(engine::Camera::PixelHeight());
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vec2{x * w, y * h});
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return false;
  // Solves origin.z + t * direction.z = 0: a camera at z = -20 looking along a direction with z =
  // 0.5 gives t = 40.
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0.0f) return false;
  point = ray.GetPoint(t);
  return true;
}

namespace {
/// A bare charge that only carries the strength of one scripted blast.
class ScriptCharge final : public WeaponBase {
 public:
  // Nothing to set up: Blast fills in force and radius itself.
  void Initialise() override {}
};
}  // namespace

// The explosion is a method of WeaponBase, so an object has to exist to call it; it is destroyed
// again right after the call.
void Blast(const engine::Vec3& centre, float force, float radius) {
  engine::Scene& world = engine::SceneManager::Active();
  engine::GameObject& go = world.CreateObject("ScriptBlast");
  go.transform().SetPosition(centre);
  auto& charge = go.AddComponent<ScriptCharge>();
  charge.ExplosionForce = force;
  charge.BlastRadius = radius;
  charge.Blast(centre);
  world.Destroy(go);
}

void RegisterCommand() {
  engine::ScriptCommands::Register("blast", [](const engine::ScriptEvent& e) -> std::string {
    engine::ScriptArguments a(e, "X Y FORCE RADIUS");
    const float x = a.Number("X", 0.0f, 1.0f), y = a.Number("Y", 0.0f, 1.0f);
    // A nuke pushes with a few thousand over 18 m; these bounds leave room for far more.
    const float force = a.Number("FORCE", 0.0f, 100000.0f), radius = a.Number("RADIUS", 0.0f, 200.0f);
    // Checked before the numbers are used, so a malformed command changes nothing in the scene.
    if (!a.Done()) return a.Error();
    engine::Vec3 point;
    if (!ScreenToCityPlane(x, y, point)) return "blast: no main camera to aim with";
    Blast(point, force, radius);
    return {};
  });
}

}  // namespace CityBlast
