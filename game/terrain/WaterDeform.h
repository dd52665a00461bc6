#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class BoxCollider;
class Mesh;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

/// The sea surface: a mesh whose marked vertices (red above 0) rise under travelling waves.
/// A wave starts at x = -80 in the sea's space, runs 9 units a second and lifts the
/// vertices up to 55 units ahead of it by `_intensity` times its profile; 33 units ahead of
/// it, it breaks the storeys it meets, hides burning things and drives bodies along +x.
/// It is gone past x = 34. A nuclear blast lowers the whole surface by 15.
class WaterDeform : public engine::Behaviour {
 public:
  static inline engine::Ref<WaterDeform> Instance;

  /// Strength against buildings of the waves running now: from the tsunami's record.
  float Force = 0.0f;
  // Set on the template.
  float _effectRadius = 3.0f;
  int _effectLayerMask = 0;
  float _intensity = 6.0f;
  float _force = 10.0f;
  /// Wave profiles over [0, 1] of the distance ahead of the wave, for ordinary vertices and
  /// for deep ones (rest height below -18).
  engine::Curve _curve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::Curve _curveNuke = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::Ref<engine::MeshRenderer> _meshFilter;
  engine::Ref<engine::BoxCollider> _boxCollider;
  std::vector<engine::Vec3> _vertsDefault, _verts;
  std::vector<engine::Color> _colours;
  bool clearNuke = false;
  float restoreWater = 3.0f;

  /// Waves are running.
  static inline bool update = false;
  static inline float _tsunamiStartPos = -80.0f;
  /// Positions of the running waves along the sea's x.
  static inline std::vector<float> _tsunamis;
  static inline int _tsunamiCount = 0;
  /// A nuclear blast asked for the surface to drop.
  static inline bool _nuke = false;

  float DefaultForce() const { return _force; }

  /// Starts a wave at the start position with the tsunami record's force.
  static void AddTsunami();
  /// Removes the first wave at the position of wave `index`.
  static void RemoveTsunami(int index);
  /// The wave fronts' hits: one pass over every running wave.
  void FindBlocks();
  /// Forgets every wave and request (a new scene starts calm).
  static void ResetSea();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  std::shared_ptr<engine::Mesh> _mesh;
  /// Vehicles the running waves have pushed (each counted once in the run's figures).
  std::vector<engine::Ref<engine::Rigidbody>> _driven;
};
