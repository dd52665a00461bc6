#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class Material;
class Rigidbody;
}  // namespace engine

class Chinook;
class CraneEnd;

/// The helicopter's crane, on the crane point under its belly. A shoots the hook along the
/// crane's aim; once the hook sticks, a hanging chain of jointed links is built from the
/// crane point down to it and drawn as a rope, B winches it up, and A again drops the load.
class ChinookCrane : public engine::Behaviour {
 public:
  /// How far the crane's aiming ray reaches, m.
  static constexpr float Reach = 100.0f;
  /// Links per metre of height between the crane point and the hook.
  static constexpr int LinksPerMetre = 2;
  /// Range of a winched link's connected anchor height, m.
  static constexpr float ShortestLink = -0.05f;
  static constexpr float LongestLink = -1.0f;

  // Set on the template.
  engine::Ref<Chinook> chinook;
  /// The body the first link hangs from.
  engine::Ref<engine::Rigidbody> rb;
  /// Template of one link: a body and a character joint.
  engine::Ref<engine::GameObject> craneJoint;
  engine::Ref<engine::LineRenderer> line;
  /// What the crane can aim at.
  int mask = ~0;
  /// Template of the hook.
  engine::Ref<CraneEnd> craneEnd;
  std::shared_ptr<engine::Material> rope;
  /// The winch.
  engine::Ref<engine::AudioSource> audioSource;
  /// Heard as the hook leaves.
  std::shared_ptr<engine::AudioClip> _shotSound;

  bool craneActive = false;
  /// Index 0: the crane point; then the links in order; last: the hook.
  std::vector<engine::Ref<engine::GameObject>> joints;
  /// The current hook, if any.
  engine::Ref<CraneEnd> crane;
  /// Height of the hanging load's body when the hook caught it (run figures).
  float _loadStartY = 0.0f;
  /// The hook holds a body: once that body is gone or switched off the crane lets go, so
  /// its extra lift does not outlive the load.
  bool _loadHooked = false;

  /// The crane's aim: its forward direction.
  engine::Vec3 AimDirection() const;

  /// A: drops a hanging load, or shoots a new hook where the aiming ray hits.
  void FireCrane();
  /// The hook has stuck (to `hitRb`, or to something without a body): builds the chain.
  void CraneImpact(engine::Rigidbody* hitRb);
  /// One frame of winching: every link and the hook close up on the one above.
  void RetractCrane();
  void PlayRetractSound();
  void StopRetractSound();
  /// Lets go: the links and the hook are destroyed and the extra lift ends.
  void DetachCrane();
  void ShowRope(int count);
  void DestroyJointObjects();
  /// Moves the chain and its load by `offset` with the helicopter (when it wraps around).
  void Carry(const engine::Vec3& offset);

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};
