/*
 * Simulates water as a row of columns whose depths are exchanged through directed pipes, and draws
 * it by moving the vertices of a mesh. WaterActivate builds the tables from the mesh and the
 * parent's ground, and until it succeeds the steps return at once. Each physics step then runs
 * SpreadWater, which turns surface differences into pipe flux, and UpdateVerts, which turns flux
 * into depths, vertex heights and trigger boxes; Update later hands the mesh over. The public
 * effects only change depths or the push and pull terms, so their result shows after the next
 * step.
 */
#include "game/terrain/TerrainWater.h"

#include "engine/base/RunStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/Math.h"
#include "engine/base/Mesh.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/city/DebrisManager.h"
#include "game/city/PhysicsUtility.h"
#include "game/core/Layers.h"
#include "game/framework/Achievements/AchievementsController.h"
#include "game/terrain/TerrainDeform.h"

namespace {

using engine::Vec3;

constexpr float StartLevel = 13.8f;
constexpr float NeighbourDistance = 0.5f;
// A water vertex closer than this to a ground vertex counts as lying on it; the two meshes'
// coordinates are compared directly, with no transform between them.
constexpr float CoincideDistance = 0.01f;

}  // namespace

void TerrainWater::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("neighbourNum", neighbourNum);
  v("speed", speed);
  v("dampen", dampen);
  // The mask goes through the visitor as an int and is copied back afterwards, so a visitor that
  // writes the value takes effect as well.
  int mask = static_cast<int>(waterEffectedLayers);
  v("waterEffectedLayers", mask);
  waterEffectedLayers = static_cast<std::uint32_t>(mask);
}

void TerrainWater::Awake() {
  _renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (_renderer && _renderer->mesh) {
    // Every water edits its own copy; the template's mesh stays as prepared.
    _mesh.Get() = std::make_shared<engine::Mesh>(*_renderer->mesh);
    _renderer->mesh = _mesh.Get();
  }
}

// Without a ground the height is 0, so depths are then measured from y = 0.
float TerrainWater::G(int i) const {
  const TerrainDeform* ground = _ground.Get();
  if (!ground) return 0.0f;
  return ground->terrainDensity[static_cast<size_t>(terrainPoints[static_cast<size_t>(i)])];
}

// With depth 2 over ground 11.8 and a push of 1 this gives 14.8, while the drawn surface stays at
// 13.8: push and pull steer the flow but are not water.
float TerrainWater::H(int i) const {
  const auto k = static_cast<size_t>(i);
  return waterDensity[k] + G(i) + densityInteractions[k] - densityAttractions[k];
}

// Needs the mesh. Loops bounded by pointLenth are fine before activation, because the count stays
// 0 until a mesh and a ground have been found.
Vec3 TerrainWater::PointVertex(int i) const {
  return _mesh.Get()->vertices[static_cast<size_t>(deformVerts[static_cast<size_t>(i)])];
}

void TerrainWater::WaterActivate() {
  engine::Mesh* mesh = _mesh.Get().get();
  engine::Transform* parent = transform().Parent();
  _ground = parent ? parent->gameObject().GetComponent<TerrainDeform>() : nullptr;
  // Leaving here on a first call keeps _active false, so the steps and most effects do nothing.
  if (!mesh || !_ground) return;
  const TerrainDeform& ground = *_ground;

  // A second activation starts over rather than stacking boxes.
  for (auto& box : boxColliders)
    if (box) scene()->DestroyImmediate(*box);
  boxColliders.clear();

  deformVerts.clear();
  // The red channel of the mesh marks the vertices that are water points; their order in the mesh
  // becomes the point index used by all the tables below.
  for (size_t i = 0; i < mesh->vertices.size() && i < mesh->colors.size(); ++i)
    if (mesh->colors[i].r > 0.1f) deformVerts.push_back(static_cast<int>(i));
  pointLenth = static_cast<int>(deformVerts.size());
  const auto n = static_cast<size_t>(pointLenth);
  const auto slots = static_cast<size_t>(neighbourNum);
  terrainPoints.assign(n, 0);
  waterDensity.assign(n, 0.0f);
  densityInteractions.assign(n, 0.0f);
  densityAttractions.assign(n, 0.0f);
  output.assign(n, 0.0f);
  neighbours.assign(slots * (n + 1), -1);
  neighbourFlux.assign(slots * (n + 1), -1);
  pipes.clear();

  int nextPipe = 0;
  for (int j = 0; j < pointLenth; ++j) {
    const Vec3 pj = PointVertex(j);
    for (size_t k = 0; k < ground.deformVerts.size(); ++k) {
      // The first ground vertex that coincides wins. A point without a match keeps ground index 0
      // and starts dry.
      if (glm::length(ground.DeformVertex(static_cast<int>(k)) - pj) >= CoincideDistance) continue;
      terrainPoints[static_cast<size_t>(j)] = static_cast<int>(k);
      const float height = ground.terrainDensity[k];
      // Ground at 10 gets a depth of 3.8, which puts the surface at 13.8; ground at or above that
      // level starts dry.
      if (height < StartLevel) waterDensity[static_cast<size_t>(j)] = StartLevel - height;
      break;
    }
    size_t found = 0;
    // Candidates are taken in index order until the slots are full, so with more than neighbourNum
    // points in reach the lowest indices are kept, not the nearest.
    for (int l = 0; l < pointLenth && found < slots; ++l) {
      if (l == j || glm::length(PointVertex(l) - pj) >= NeighbourDistance) continue;
      // Each direction of a pair has its own pipe. The numbers are consecutive, which lets fluxMap
      // be a plain array of nextPipe entries.
      pipes[{j, l}] = nextPipe++;
      neighbours[static_cast<size_t>(j) * slots + found] = l;
      ++found;
    }
    if (found < slots) neighbours[static_cast<size_t>(j) * slots + slots - 1] = -1;
  }
  fluxMap.assign(static_cast<size_t>(nextPipe), 0.0f);
  // The passes run every frame: look each pipe up once here instead of in the map.
  _outPipes.assign(neighbours.size(), -1);
  _inPipes.assign(neighbours.size(), -1);
  for (int j = 0; j < pointLenth; ++j)
    for (size_t s = 0; s < slots; ++s) {
      const size_t k = static_cast<size_t>(j) * slots + s;
      const int l = neighbours[k];
      if (l < 0) continue;
      _outPipes[k] = pipes.at({j, l});
      // Neighbourhood is symmetric in distance; a one-sided pair (a full slot row) gets no inflow.
      const auto back = pipes.find({l, j});
      _inPipes[k] = back == pipes.end() ? -1 : back->second;
    }

  boxColliders.reserve(n);
  for (int i = 0; i < pointLenth; ++i) {
    auto& box = gameObject().AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // The height of 0.5 is provisional: UpdateVerts fits the box to the surface in the same step
    // in which it first enables it.
    box.SetSize({0.5f, 0.5f, 30.0f});
    box.SetCenter({PointVertex(i).x, 0.0f, 0.0f});
    // The boxes answer burning objects (and splash falling bombs); rubble and storeys
    // standing in the water would only add pairs to every physics step.
    box.SetExcludeLayers(Layers::Mask(Layers::BuildingPiece, Layers::BuildingBlock));
    box.SetEnabled(false);
    boxColliders.emplace_back(&box);
  }
  totalDensity = 0.0f;
  _active = true;
}

// The flow steps with the physics, once per physics step: a frame may hold several steps or
// none, so the water runs at the same pace at any frame rate. The mesh is handed over once a frame.
void TerrainWater::FixedUpdate() {
  if (!_active) return;
  SpreadWater();
  UpdateVerts();
  _meshChanged = true;
}

void TerrainWater::Update() {
  if (!_active || !_meshChanged) return;
  WaterRefresh();
  _meshChanged = false;
}

// Computes the flux out of every point from the depths of the previous step, which stay unchanged
// during this pass. It also sets deltaTime and timeSpeed, which UpdateVerts and PushBodies use, so
// it has to run before them.
void TerrainWater::SpreadWater() {
  deltaTime = engine::Time::FixedDeltaTime();
  timeSpeed = deltaTime * speed;
  const auto slots = static_cast<size_t>(neighbourNum);
  for (int i = 0; i < pointLenth; ++i) {
    const auto ii = static_cast<size_t>(i);
    output[ii] = 0.0f;
    bool endPoint = false;
    int count = 0;
    for (size_t s = 0; s < slots; ++s) {
      const int nb = neighbours[ii * slots + s];
      neighbourFlux[ii * slots + s] = -1;
      if (nb < 0) {
        endPoint = true;
        continue;
      }
      const int pipe = _outPipes[ii * slots + s];
      neighbourFlux[ii * slots + s] = pipe;
      float& stored = fluxMap[static_cast<size_t>(pipe)];
      // Flux builds up from step to step like momentum. With surfaces at 14.0 and 13.8 and a
      // timeSpeed of 0.1, each step adds 0.02.
      float flux = stored + (H(i) - H(nb)) * timeSpeed;
      // A pipe carries water one way only, the reverse direction being the other pipe's work, and
      // a dry point sends nothing.
      if (flux < 0.0f || waterDensity[ii] <= 0.0f) flux = 0.0f;
      stored = std::max(0.0f, flux * dampen);
      output[ii] += flux;
      ++count;
    }
    if (endPoint) {
      // A point with a free slot gives up its whole depth as output, so water runs off the ends of
      // the row: at a timeSpeed of 0.1 a tenth of the depth leaves per step.
      output[ii] = waterDensity[ii];
    } else if (output[ii] > waterDensity[ii] && count > 0) {
      // Shares the overdraft equally among the pipes. With depth 1 and fluxes of 0.8 and 0.6 the
      // excess is 0.2 each, leaving 0.6 and 0.4, which add up to the depth (dampen 1).
      const float excess = (output[ii] - waterDensity[ii]) / static_cast<float>(count);
      for (size_t s = 0; s < slots; ++s) {
        const int pipe = neighbourFlux[ii * slots + s];
        if (pipe >= 0) fluxMap[static_cast<size_t>(pipe)] -= excess;
      }
      output[ii] = waterDensity[ii];
    }
    // Push and pull fade linearly by speed units per second: at speed 5 a push of 10 is gone after
    // two seconds.
    densityInteractions[ii] = std::max(0.0f, densityInteractions[ii] - timeSpeed);
    densityAttractions[ii] = std::max(0.0f, densityAttractions[ii] - timeSpeed);
  }
}

void TerrainWater::UpdateVerts() {
  engine::Mesh* mesh = _mesh.Get().get();
  if (!mesh) return;
  const auto slots = static_cast<size_t>(neighbourNum);
  totalDensity = 0.0f;
  for (int i = 0; i < pointLenth; ++i) {
    const auto ii = static_cast<size_t>(i);
    const int first = neighbours[ii * slots];
    // Starts from the first neighbour's surface, wet or dry; the loop then lowers it to the lowest
    // wet neighbour. It decides below whether a dry point is drawn as the edge of that water.
    float m = first >= 0 ? waterDensity[static_cast<size_t>(first)] + G(first) : std::numeric_limits<float>::max();
    float inflow = 0.0f, wetSum = 0.0f, strongest = 0.0f;
    int source = 0;
    for (size_t s = 0; s < slots; ++s) {
      const int nb = neighbours[ii * slots + s];
      if (nb < 0) continue;
      const int in = _inPipes[ii * slots + s];
      float read = 0.0f;
      if (in >= 0) {
        float& stored = fluxMap[static_cast<size_t>(in)];
        read = stored;
        // What remains is the flux the next SpreadWater builds on, so a dampen below 1 weakens the
        // momentum here as well as there.
        stored *= dampen;
      }
      inflow += read;
      if (read > strongest) {
        strongest = read;
        source = nb;
      }
      const float wn = waterDensity[static_cast<size_t>(nb)];
      if (wn > 0.0f) {
        wetSum += wn;
        m = std::min(m, wn + G(nb));
      }
    }
    float& w = waterDensity[ii];
    // Depth 1 with inflow 0.5 and output 1 becomes 0.95 at a timeSpeed of 0.1. Output was capped
    // at the depth, so below a timeSpeed of 1 the outflow alone cannot empty a point past zero.
    w = w + (inflow - output[ii]) * timeSpeed;

    totalDensity += w;
    if (totalDensity > 500.0f && !sentAch) {
      // Set before the controller is looked up, so the unlock is attempted once even if there is
      // no controller.
      sentAch = true;
      if (auto* achievements = Orvane::Achievements::AchievementsController::controller())
        achievements->FindAndUnlockAchievement(1, Orvane::Achievements::AchievementType::ATLANTIS);
    }
    // A lone film with nothing wet beside it dries up.
    if (w > 0.0f && w + wetSum < 0.0001f) w = std::max(0.0f, w - deltaTime);

    const auto vi = static_cast<size_t>(deformVerts[ii]);
    Vec3& v = mesh->vertices[vi];
    engine::Color& colour = mesh->colors[vi];
    const float ground = G(i);
    float y;
    if (w > 0.0f) {
      y = ground + w;
      colour.g = 1.0f;
    } else if (wetSum == 0.0f) {
      // Dry points are sunk a quarter unit below the ground, so the sheet is hidden there.
      y = ground - 0.25f;
      colour.g = 0.0f;
    } else if (m < ground) {
      y = m;  // the edge of a neighbour's water
    } else {
      y = ground - 0.25f;
      colour.g = 0.0f;
    }
    v.y = y;

    engine::BoxCollider* box = ii < boxColliders.size() ? boxColliders[ii].Get() : nullptr;
    if (!box) continue;
    if (w > 0.1f) {
      // How far the surface rose since the box was last sized; a rising surface carries bodies along.
      const float rise = y - box->Size().y - 0.3f;
      // A box that was disabled still has an old size: at first, a surface at 13.8 gives a rise of
      // 13.8 - 0.5 - 0.3 = 13. The Enabled test keeps that jump from shoving bodies.
      if (rise > 0.01f && box->Enabled()) PushBodies(i, y, rise, source);
      // Resizing rebuilds the trigger's shape: skip changes far below anything a body notices.
      if (std::fabs(box->Size().y - (y - 0.3f)) > 0.0005f) {
        // For a surface at 13.8 the box is 13.5 high around 6.9, reaching from 0.15 to 13.65, just
        // short of the surface.
        box->SetSize({0.5f, y - 0.3f, 30.0f});
        box->SetCenter({v.x, y * 0.5f, 0.0f});
      }
    }
    const bool wet = w > 0.1f;
    if (box->Enabled() != wet) box->SetEnabled(wet);
  }
}

void TerrainWater::PushBodies(int i, float y, float rise, int source) {
  const Vec3 v = PointVertex(i);
  // The result array is shared with other queries, so it must be used up before another overlap
  // query fills it.
  const int count = engine::Physics::OverlapCapsuleNonAlloc(
      {v.x, y, v.z}, {v.x, y, v.z + 30.0f}, 1.0f, PhysicsUtility::colliders.data(), PhysicsUtility::CollidersSize,
      static_cast<int>(waterEffectedLayers));
  // At a step of 0.02 s a rise of 0.02 gives 2.8, and the cap of 10 is reached at a rise of about
  // 0.07.
  const float strength = engine::Clamp(rise * 7000.0f * deltaTime, 0.0f, 10.0f);
  // The sign points away from the source, the neighbour with the strongest inflow, and the spacing
  // of the two points scales the force.
  const Vec3 force{strength * (v.x - PointVertex(source).x), 0.0f, 0.0f};
  for (int c = 0; c < count; ++c) {
    engine::Collider* collider = PhysicsUtility::colliders[static_cast<size_t>(c)];
    if (!collider) continue;
    engine::GameObject& object = collider->gameObject();
    engine::Rigidbody* body = nullptr;
    if (object.Layer() == Layers::BuildingPiece && DebrisManager::Instance) {
      // A piece not yet in the dictionary makes the lookup throw; its body is then fetched from
      // the object and registered, so later steps find it directly.
      try {
        body = &DebrisManager::Instance->RetrieveFromDict(object);
      } catch (const std::out_of_range&) {
        body = object.GetComponent<engine::Rigidbody>();
        if (body) DebrisManager::Instance->AddToDict(object, *body);
      }
    } else {
      body = object.GetComponent<engine::Rigidbody>();
    }
    if (body) body->AddForce(force, engine::ForceMode::Force);
  }
}

void TerrainWater::WaterRefresh() {
  engine::Mesh* mesh = _mesh.Get().get();
  if (!mesh) return;
  mesh->RecalculateBounds();
  mesh->MarkChanged();
  if (_renderer) _renderer->mesh = _mesh.Get();
}

void TerrainWater::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.Layer() != Layers::Burning) return;
  for (engine::ParticleSystem* effect : object.GetComponentsInChildren<engine::ParticleSystem>(true)) effect->Stop();
  engine::Rigidbody* body = other.AttachedRigidbody();
  if (!body) body = object.GetComponent<engine::Rigidbody>();
  // Made kinematic because the collider is switched off next, and a body without one would fall
  // through the ground.
  if (body) body->SetIsKinematic(true);
  other.SetEnabled(false);
}

float TerrainWater::GetWaterHeight(const Vec3& pos) const {
  // Before activation the water lies below everything, so a height comparison finds nothing
  // submerged.
  if (pointLenth == 0) return -std::numeric_limits<float>::infinity();
  int best = 0;
  float bestDistance = std::fabs(pos.x - PointVertex(0).x);
  for (int i = 1; i < pointLenth; ++i) {
    const float d = std::fabs(pos.x - PointVertex(i).x);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return PointVertex(best).y;
}

void TerrainWater::ModifyWater(const Vec3& point, float amount) {
  if (!_active) return;
  const float x = transform().InverseTransformPoint(point).x;
  const float dt = engine::Time::DeltaTime();
  for (int i = 0; i < pointLenth; ++i) {
    const float d = std::fabs(x - PointVertex(i).x);
    if (d >= 3.0f) continue;
    float& w = waterDensity[static_cast<size_t>(i)];
    // Works as a rate for a call per frame: at 1.5 units away, with amount 1 and a frame of 0.02
    // s, the depth grows by 0.1. A negative amount removes water.
    w = engine::Clamp(w + dt * 10.0f * (1.0f - d / 3.0f) * amount, 0.0f, 30.0f);
  }
}

// Applies the amount at once, with no time factor, and despite the name a positive amount adds
// water. A range of 0 or less reaches no point, so the division by range is never run with zero.
void TerrainWater::ClearWater(const Vec3& point, float amount, float range) {
  if (!_active) return;
  float added = 0.0f;
  const float x = transform().InverseTransformPoint(point).x;
  for (int i = 0; i < pointLenth; ++i) {
    const float d = std::fabs(x - PointVertex(i).x);
    if (d >= range) continue;
    float& w = waterDensity[static_cast<size_t>(i)];
    const float before = w;
    w = engine::Clamp(w + (1.0f - d / range) * amount, 0.0f, 30.0f);
    // Counts what was really gained after the clamp: 29.5 raised by 1.5 stops at 30 and counts as
    // 0.5.
    added += std::max(0.0f, w - before);
  }
  if (added > 0.0f) engine::RunStats::Add("water_added", added);  // the run's figure, summed over the points
}

void TerrainWater::WaterDamage(const Vec3& point, float intensity, float range) {
  if (!_active) return;
  for (int i = 0; i < pointLenth; ++i) {
    const Vec3 v = PointVertex(i);
    // Measured to the current surface in x and y, so a blast high above the water pushes less; z
    // plays no part.
    const float d = glm::length(engine::Vec2(point.x, point.y) - engine::Vec2(v.x, v.y));
    if (d >= range) continue;
    float& p = densityInteractions[static_cast<size_t>(i)];
    // Intensity 100 at half the range adds 1 in a step of 0.02 s. The raised surface drives water
    // towards the neighbours, while the depth here is not changed directly.
    p = engine::Clamp(p + (1.0f - d / range) * intensity * deltaTime, 0.0f, 10.0f);
  }
}

void TerrainWater::WaterDamageXOnly(const Vec3& point, float intensity, float range) {
  if (!_active) return;
  for (int i = 0; i < pointLenth; ++i) {
    const float d = std::fabs(point.x - PointVertex(i).x);
    if (d >= range) continue;
    float& p = densityInteractions[static_cast<size_t>(i)];
    p = engine::Clamp(p + (1.0f - d / range) * intensity * deltaTime, 0.0f, 10.0f);
  }
}

void TerrainWater::WaterAttractionXOnly(const Vec3& point, float intensity, float range) {
  if (!_active) return;
  for (int i = 0; i < pointLenth; ++i) {
    const float d = std::fabs(point.x - PointVertex(i).x);
    if (d >= range) continue;
    float& a = densityAttractions[static_cast<size_t>(i)];
    // The mirror of the push: a lower effective surface draws water in from the neighbours.
    a = engine::Clamp(a + (1.0f - d / range) * intensity * deltaTime, 0.0f, 10.0f);
  }
}

void TerrainWater::WaterDamageBlackHole(const Vec3& point, float intensity, float range) {
  if (!_active) return;
  const float dt = engine::Time::FixedDeltaTime();
  for (int i = 0; i < pointLenth; ++i) {
    const Vec3 v = PointVertex(i);
    const float dx = std::fabs(point.x - v.x);
    if (dx >= range) continue;
    const float dy = std::fabs(point.y - v.y);
    const float f = 1.0f - dx / range;
    const auto ii = static_cast<size_t>(i);
    // Only a hole below the surface swallows water, faster the deeper it is: 4 units down at half
    // the range takes 0.04 in a step of 0.02 s.
    if (point.y < v.y) waterDensity[ii] = engine::Clamp(waterDensity[ii] - dy * dt * f, 0.0f, 30.0f);
    if (dy < range)
      densityAttractions[ii] = engine::Clamp(densityAttractions[ii] + (1.0f - dy / range) * dt * f * intensity, 0.0f, 30.0f);
  }
}

void TerrainWater::Tsunami() { StartCoroutine(TsunamiRoutine()); }

// The front covers 90 units at 10 per second, so a wave lasts about nine seconds. Waves started
// while another runs simply add up.
engine::Routine TerrainWater::TsunamiRoutine() {
  float front = -45.0f;
  do {
    const float dt = engine::Time::DeltaTime();
    for (int i = 0; i < pointLenth; ++i) {
      const float d = std::fabs(front - PointVertex(i).x);
      if (d >= 5.0f) continue;
      // Past 3 units the term turns negative: the water just ahead and behind is drawn down.
      float& w = waterDensity[static_cast<size_t>(i)];
      // At the front the depth grows by 5 per second, and 4 units away it shrinks by about 1.7.
      // Clamping aside, a full pass leaves a point about 0.83 deeper.
      w = engine::Clamp(w + dt * 10.0f * 0.5f * (1.0f - d / 3.0f), 0.0f, 30.0f);
    }
    front += dt * 10.0f;
    co_await engine::EndOfFrame();
  } while (front < 45.0f);
}
