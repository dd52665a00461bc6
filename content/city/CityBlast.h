#pragma once
#include "engine/base/Math.h"

/// The debug blast of the headless scripts: `blast X Y FORCE RADIUS`.
namespace CityBlast {

/// The point of the city plane (z = 0) under screen fractions x, y of the main camera;
/// false without a main camera or when the view ray runs parallel to the plane.
bool ScreenToCityPlane(float x, float y, engine::Vec3& point);
/// The shared blast of the weapons at `centre` with the given strength.
void Blast(const engine::Vec3& centre, float force, float radius);
/// Registers the script command.
void RegisterCommand();

}  // namespace CityBlast
