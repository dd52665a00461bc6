#pragma once
#include <limits>

#include "engine/base/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {

namespace detail {
struct JointState;
class PhysicsWorld;
class JointDriver;
}  // namespace detail

/// Ties the Rigidbody on this object to another body, or to the world when the connected
/// body is null. Anchors are points in each side's local frame (the connected anchor is
/// a world point when connected to the world). With automatic configuration the
/// connected anchor is placed where the anchor is when the joint is made, so the joint
/// starts relaxed. A joint whose force or torque goes past its break values calls
/// OnJointBreak(force) on its object's behaviours and is destroyed.
class Joint : public Component {
 public:
  static constexpr float Unbreakable = std::numeric_limits<float>::infinity();

  Joint() = default;
  Joint(const Joint& other);
  ~Joint() override;

  Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vec3 Anchor() const { return _anchor; }
  void SetAnchor(const Vec3& local);
  /// The joint's main axis in the local frame (hinge axis, twist axis).
  Vec3 Axis() const { return _axis; }
  void SetAxis(const Vec3& local);
  Vec3 ConnectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(const Vec3& anchor);
  bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool on);
  float BreakForce() const { return _breakForce; }
  void SetBreakForce(float force) { _breakForce = force; }
  float BreakTorque() const { return _breakTorque; }
  void SetBreakTorque(float torque) { _breakTorque = torque; }
  /// Whether the two bodies still collide with each other (off by default).
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool on);

  /// Force and torque the joint applied to this body in the last step.
  Vec3 CurrentForce() const;
  Vec3 CurrentTorque() const;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Derived setters call this: the joint is made again before the next step.
  void SettingsChanged();
  /// Settings that can change on a live joint without making it again.
  void LiveSettingsChanged();

 private:
  friend class detail::PhysicsWorld;
  friend class detail::JointDriver;
  Ref<Rigidbody> _connectedBody;  ///< the other body; null joins the body to the world
  Vec3 _anchor{0.0f};              ///< m, in the joint object's frame (scaled)
  Vec3 _axis{1.0f, 0.0f, 0.0f};    ///< the hinge or twist axis in the joint object's frame; any length > 0
  Vec3 _connectedAnchor{0.0f};     ///< m, in the connected body's frame (the world's without one)
  bool _autoConfigureConnectedAnchor = true;  ///< the connected anchor is put where the anchor is when the joint is made
  float _breakForce = Unbreakable;   ///< N, > 0: the joint breaks above this force (infinite: never)
  float _breakTorque = Unbreakable;  ///< N·m, > 0: the joint breaks above this torque (infinite: never)
  bool _enableCollision = false;     ///< the two joined bodies collide with each other
  Unshared<detail::JointState*> _state;
};

}  // namespace engine
