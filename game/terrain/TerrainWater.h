#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "engine/scene/Routine.h"

namespace engine {
class BoxCollider;
class Collider;
class Mesh;
class MeshRenderer;
}  // namespace engine

class TerrainDeform;

/// The water lying on the ground strip: a row of points, one over each deformable ground
/// vertex, joined by directed pipes whose flux follows the difference of surface heights.
/// Blasts push (raise a point's effective surface) and storms pull; both decay by
/// themselves. One trigger box per point puts out burning objects, and a rising surface
/// pushes loose bodies downstream.
class TerrainWater : public engine::Behaviour {
 public:
  // Per point.
  std::vector<int> deformVerts;
  std::vector<int> terrainPoints;
  std::vector<float> waterDensity;
  std::vector<float> densityInteractions;
  std::vector<float> densityAttractions;
  std::vector<float> output;

  int neighbourNum = 2;
  /// neighbourNum slots per point plus a spare row; -1 marks a missing neighbour.
  std::vector<int> neighbours;
  /// (from, to) -> flux slot.
  std::map<std::pair<int, int>, int> pipes;
  std::vector<float> fluxMap;
  std::vector<int> neighbourFlux;

  float speed = 5.0f;
  float dampen = 1.0f;
  float deltaTime = 0.02f;
  float timeSpeed = 0.1f;
  /// Layer mask of the bodies the rising water pushes (set on the template).
  std::uint32_t waterEffectedLayers = 0;
  float totalDensity = 0.0f;
  bool sentAch = false;
  std::vector<engine::Ref<engine::BoxCollider>> boxColliders;
  int pointLenth = 0;

  /// Builds points, neighbours, pipes and boxes and fills to level 13.8 from the ground.
  void WaterActivate();
  bool Active() const { return _active; }
  /// One physics step: the flow, then the depths and the surface (FixedUpdate).
  void SpreadWater();
  void UpdateVerts();
  /// Hands the surface to the display, once a frame when it moved (Update).
  void WaterRefresh();
  /// The surface y at the point nearest in x to pos (the first on a tie).
  float GetWaterHeight(const engine::Vec3& pos) const;

  void ModifyWater(const engine::Vec3& point, float amount);
  void ClearWater(const engine::Vec3& point, float amount, float range);
  void WaterDamage(const engine::Vec3& point, float intensity, float range);
  void WaterDamageXOnly(const engine::Vec3& point, float intensity, float range);
  void WaterAttractionXOnly(const engine::Vec3& point, float intensity, float range);
  void WaterDamageBlackHole(const engine::Vec3& point, float intensity, float range);
  /// A wave of added water sweeping from x = -45 to 45.
  void Tsunami();

  /// The effective surface that drives the flow: depth + ground + push - pull.
  float H(int i) const;
  /// The ground height under point i.
  float G(int i) const;
  /// The water mesh's vertex of point i (its y is the current surface).
  engine::Vec3 PointVertex(int i) const;
  const std::shared_ptr<engine::Mesh>& WaterMesh() const { return _mesh.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine TsunamiRoutine();
  void PushBodies(int i, float y, float rise, int source);
  engine::Ref<TerrainDeform> _ground;
  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Unshared<std::shared_ptr<engine::Mesh>> _mesh;
  bool _active = false;
  /// The surface moved since the mesh was last handed over.
  bool _meshChanged = true;
  // Per neighbour slot: the pipe out to that neighbour and the pipe back in (-1 for none).
  std::vector<int> _outPipes;
  std::vector<int> _inPipes;
};
