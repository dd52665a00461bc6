#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

/// A plane crossing the sky: flies straight ahead while its body has no gravity; the first
/// touch turns gravity on and it falls. It sits on a child of the plane's object (with the
/// collider), the body on the plane itself; past x = ±26 the plane is deleted.
class PlaneVehicle : public engine::Behaviour {
 public:
  /// The flying speed is frame time × this along the plane's forward direction.
  static constexpr float SpeedFactor = 400.0f;
  /// Beyond this |x| the plane has left the city.
  static constexpr float EdgeX = 26.0f;

  engine::Ref<engine::Rigidbody> rb;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};
