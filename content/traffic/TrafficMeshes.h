#pragma once
// Low-poly art of the traffic in vertex colour: car kinds, a flying car, boats, a plane,
// the fairground wheel with its gondolas, street props and wrecks. Vehicles face +z with
// their origin on the ground under their middle.
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"

namespace TrafficMeshes {

/// What a road car looks like; sizes in metres.
struct CarLook {
  float length = 2.2f;
  float width = 0.9f;
  float bodyHeight = 0.36f;
  float cabinHeight = 0.32f;
  float cabinLength = 0.55f;  // fraction of the length
  float cabinShift = -0.05f;  // along z, fraction of the length
  float ride = 0.2f;          // bottom of the body above the ground
  float wheelRadius = 0.2f;
  engine::Color paint = engine::Color::FromHex(0xC0392B);
  engine::Color roof = engine::Color::FromHex(0xC0392B);
  engine::Color glass = engine::Color::FromHex(0x2C3E50);
  bool stripe = false;  // a chequered band (the taxi)
  bool sign = false;    // a roof sign
  bool bed = false;     // an open load bed behind the cabin (the pick-up)
  int windows = 2;      // side windows per side
};

/// A road car: body, cabin with windows, lamps, bumpers and wheels.
std::shared_ptr<engine::Mesh> Car(const CarLook& look);
/// A car that hovers `hover` metres up on glowing pads.
std::shared_ptr<engine::Mesh> FlyingCar(const engine::Color& paint, float hover);
/// A boat whose keel sits at the origin: a speedboat or a fishing boat with its wheelhouse.
std::shared_ptr<engine::Mesh> Boat(bool fishing, const engine::Color& hull);
/// A small propeller plane, nose along +z.
std::shared_ptr<engine::Mesh> Plane(const engine::Color& body, const engine::Color& wings);
/// The stand of the fairground wheel: two A-frames and a base, the axle `axleHeight` up.
std::shared_ptr<engine::Mesh> WheelStand(float axleHeight, float depth);
/// The turning wheel: rim, spokes and hub in the x-y plane.
std::shared_ptr<engine::Mesh> WheelRim(float radius, int spokes, float depth);
/// A gondola hanging below its pivot at the origin.
std::shared_ptr<engine::Mesh> Gondola(const engine::Color& colour);
/// The burnt-out shell of a car.
std::shared_ptr<engine::Mesh> WreckShell(float length, float width);
/// A loose wheel of a wreck.
std::shared_ptr<engine::Mesh> WreckWheel(float radius);

/// Street props, standing on the origin.
std::shared_ptr<engine::Mesh> Barrel(const engine::Color& colour);
std::shared_ptr<engine::Mesh> Crate();
std::shared_ptr<engine::Mesh> Hydrant();
std::shared_ptr<engine::Mesh> Bench();
std::shared_ptr<engine::Mesh> Bin();

/// Appends a prism of `sides` faces along x (a wheel, a drum): centre, radius, width.
void AddDrumX(engine::Mesh& m, const engine::Vec3& centre, float radius, float width, int sides, const engine::Color& tread,
              const engine::Color& face);
/// Appends a prism of `sides` faces along y (a barrel, a post).
void AddDrumY(engine::Mesh& m, const engine::Vec3& base, float radius, float height, int sides, const engine::Color& side,
              const engine::Color& top);

}  // namespace TrafficMeshes
