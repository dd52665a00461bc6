#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/core/Layers.h"

namespace engine {
class AudioClip;
class Camera;
class LineRenderer;
}  // namespace engine

/// The play scene's single lightning: a strike draws a jagged bolt with branches from its
/// height down to the ground at the struck column, shatters and throws everything in a
/// narrow column (twice), flashes the sky white and thunders. The bolt thins away over
/// 0.4 seconds.
class Lightning : public engine::Behaviour {
 public:
  /// The scene's lightning; set when it is created.
  static inline engine::Ref<Lightning> Instance;

  /// Seconds a bolt stays on screen.
  static constexpr float ShowTime = 0.4f;
  /// Height of the bolt's lower end: the ground of the cities.
  static constexpr float GroundHeight = 14.0f;
  /// The damaged column: centred this far below the lightning, with these half-extents.
  static constexpr float ColumnDrop = 12.5f;
  static constexpr engine::Vec3 ColumnHalfExtents{0.5f, 30.0f, 3.0f};
  /// Impulse that throws each body in the column away from its centre.
  static constexpr float ThrowImpulse = 2.0f;
  /// Branch i starts at point BranchSpacing x i of the main bolt.
  static constexpr int BranchSpacing = 15;

  // Set on the scene object.
  std::shared_ptr<engine::AudioClip> _sound;
  /// Element 0 is the main bolt, the others its branches.
  std::vector<engine::Ref<engine::LineRenderer>> _beams;
  int _ufoLayer = Layers::Aircraft;

  // Run-time state.
  engine::Vec3 _origin{0.0f};
  engine::Vec3 _target{0.0f};
  engine::Vec3 _rand{0.0f};
  float _showBeam = 0.0f;
  int _beamCount = 0;
  engine::Ref<engine::Camera> _camera;

  /// Strikes the column at (posX, posZ).
  void FireWeapon(float posX, float posZ);
  /// Draws the bolt and its branches, then damages the column a second time.
  void ShootBeam();
  /// Shatters the blocks in the column, throws its bodies, hits saucers, pushes the water.
  void DamageObjects();
  /// The centre of the damaged column.
  engine::Vec3 ColumnCentre() const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
};
