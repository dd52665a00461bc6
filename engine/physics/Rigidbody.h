#pragma once
#include "engine/base/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"
#include "engine/scene/Unshared.h"

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorld;
class JointDriver;
class BodyRegistry;
class LayerFilter;
}  // namespace detail

/// How a body looks for contacts between steps.
enum class CollisionDetectionMode {
  Discrete,   ///< at the end of each step
  Continuous  ///< fast bodies are swept so they do not pass through thin walls
};

/// A simulated body. Its colliders, on its object and on descendants without a body of
/// their own, form its shape. It writes its pose back to the transform after each step;
/// moving the transform from code teleports it (velocities kept).
/// Angular velocities are in radians per second.
class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  /// Each step the velocity is multiplied by 1 / (1 + drag * step).
  float Drag() const { return _drag; }
  void SetDrag(float drag) { _drag = drag < 0.0f ? 0.0f : drag; }
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag) { _angularDrag = drag < 0.0f ? 0.0f : drag; }
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  /// A kinematic body is moved by code only and pushes dynamic bodies out of its way.
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  CollisionDetectionMode CollisionDetection() const { return _collisionDetection; }
  void SetCollisionDetection(CollisionDetectionMode mode);

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& radiansPerSecond);
  /// The spin is clamped to this after each step (default 7 rad/s).
  float MaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

  /// Centre of mass in the body's frame (its transform without scale). Computed from the
  /// colliders' volumes until set; ResetCenterOfMass goes back to the computed one.
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const;
  /// Principal moments of inertia.
  Vec3 InertiaTensor() const;

  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool FreezeRotation() const { return HasAny(_constraints, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  /// A body whose motion stays small for half a second sleeps until something touches
  /// or pushes it.
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  /// Speeds under which this body counts as resting (m/s and rad/s; a pile sleeps once
  /// every body in it rests). Negative values, the default, keep the engine's thresholds.
  float SleepLinearThreshold() const { return _sleepLinear; }
  float SleepAngularThreshold() const { return _sleepAngular; }
  void SetSleepThresholds(float linear, float angular);
  /// Seconds the body's speeds have stayed under its sleep thresholds without a break
  /// (0 while it moves faster or is out of the world). It keeps counting while the rest of
  /// its pile still moves, so a body can be known to rest before its pile sleeps.
  float RestingSeconds() const;

  /// The body's pose; writing teleports it (and its transform) at once.
  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  /// Kinematic bodies travel to the target during the next step, pushing what is in the
  /// way; dynamic bodies are teleported.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// A force given in the body's own axes.
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A force at a world point: it pushes and turns.
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from `center` lowered by `upwardsModifier`, with `force`
  /// scaled by 1 - d / radius (d: distance from `center` to the centre of mass); nothing
  /// beyond the radius, the full force when the radius is 0. Applied at the centre of mass.
  void AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  /// Velocity of a world point moving with the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  friend class detail::BodyRegistry;
  friend class detail::LayerFilter;
  friend class detail::JointDriver;
  /// The live body, built first if it is waiting; null when the component is not in the world.
  detail::BodyState* Live() const;

  float _mass = 1.0f;          ///< kg, > 0 (at least 1e-7 is simulated)
  float _drag = 0.0f;          ///< 1/s, >= 0: v *= 1 / (1 + drag * step) each step
  float _angularDrag = 0.05f;  ///< 1/s, >= 0: the same for the spin
  bool _useGravity = true;     ///< falls with Physics::Gravity() (kinematic bodies never do)
  bool _isKinematic = false;   ///< moved by code only; pushes dynamic bodies
  CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;  ///< Continuous sweeps fast bodies
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;  ///< frozen position and rotation axes (world axes)
  float _maxAngularVelocity = 7.0f;  ///< rad/s, >= 0: the spin is clamped to this after each step
  float _sleepLinear = -1.0f;   ///< m/s; below it the body rests (negative: the engine's 0.15)
  float _sleepAngular = -1.0f;  ///< rad/s; below it the body rests (negative: the engine's 0.2)
  bool _customCenterOfMass = false;  ///< true once SetCenterOfMass was called
  Vec3 _centerOfMass{0.0f};          ///< m, in the body's frame (used when set)
  // Kept here while the component has no live body (not yet built, or a template).
  Vec3 _velocity{0.0f};
  Vec3 _angularVelocity{0.0f};
  Unshared<detail::BodyState*> _state;
};

}  // namespace engine
