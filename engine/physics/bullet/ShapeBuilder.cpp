/*
 * Turns a collider component into a Bullet shape and records it in the ColliderState with its
 * centre and volume. NeedsBuild tells whether the present shape still fits, Build drops it and
 * makes another, and Refit moves the vertices of a triangle mesh in place, keeping its tree. Mesh
 * colliders become a convex hull when marked convex or when on a body, and a triangle tree
 * otherwise. Hulls are shared between colliders through a cache, while the other shapes belong to
 * one ColliderState. Scale is baked into the geometry, so a new scale needs a new shape.
 */
#include "engine/physics/bullet/ShapeBuilder.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/base/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {
/// A triangle tree whose bounds we can set: after a refit we know them already, and
/// Bullet's own way walks every triangle six times.
class RefittableMeshShape final : public btBvhTriangleMeshShape {
 public:
  using btBvhTriangleMeshShape::btBvhTriangleMeshShape;
  // The first pair bounds the tree and may be padded; the second becomes the shape's own box. The
  // vertices must already hold their new values, since the tree reads them through the mesh
  // interface.
  void Refit(const btVector3& min, const btVector3& max, const btVector3& tightMin, const btVector3& tightMax) {
    getOptimizedBvh()->refit(getMeshInterface(), min, max);
    m_localAabbMin = tightMin;
    m_localAabbMax = tightMax;
  }
};
}  // namespace

/// A static triangle mesh: our copy of the triangles (scaled) and the tree over them.
struct TriangleMesh {
  // The array below holds raw pointers into both vectors, so neither may be resized once it is set
  // up. Refit overwrites coordinates in place for that reason.
  std::vector<btScalar> vertices;  // x, y, z per vertex
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<RefittableMeshShape> shape;  // freed before the array it reads
};

namespace {

// Smallest size on an axis, in place of zero, so flat or zero-scaled colliders still give a shape
// with some extent.
constexpr float MinExtent = 1e-4f;
// Hulls are rounded by this much; small, so resting pieces do not float visibly.
constexpr float HullMargin = 0.01f;
// Upper limit for box margins; Build uses less for thin boxes.
constexpr float BoxMargin = 0.04f;

// Signs are dropped and zeros raised: (-2, 0, 1) becomes (2, 0.0001, 1).
Vec3 AbsScale(const Vec3& s) { return glm::max(glm::abs(s), Vec3(MinExtent)); }

// The centroid is in the mesh's unscaled space, the volume already has the scale in it. The weak
// pointer lets a hull die with its last collider.
struct HullEntry {
  std::weak_ptr<btCollisionShape> shape;
  Vec3 centroid{0.0f};
  float volume = 1.0f;
};
// Keyed by the mesh's contents (not its address), so equal meshes share one hull.
using HullKey = std::tuple<std::uint64_t, size_t, float, float, float>;
// The map is never destroyed, so it can still be used while statics are torn down.
std::map<HullKey, HullEntry>& Hulls() {
  static auto* hulls = new std::map<HullKey, HullEntry>();
  return *hulls;
}

// Works on bytes, not values: 0.0 and -0.0 hash differently, which costs no more than an unshared
// hull.
std::uint64_t HashVertices(const std::vector<Vec3>& v) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw floats
  const auto* bytes = reinterpret_cast<const unsigned char*>(v.data());
  const size_t n = v.size() * sizeof(Vec3);
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

/// Volume and centroid of a closed mesh (divergence theorem); falls back to the box of
/// its vertices when the triangles do not enclose a volume.
void VolumeAndCentroid(const Mesh& mesh, float& volume, Vec3& centroid) {
  double v = 0.0;
  glm::dvec3 c(0.0);
  for (const auto& tris : mesh.subMeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // A triangle with an index out of range is skipped, not read.
      if (tris[i] >= mesh.vertices.size() || tris[i + 1] >= mesh.vertices.size() ||
          tris[i + 2] >= mesh.vertices.size())
        continue;
      const glm::dvec3 a(mesh.vertices[tris[i]]), b(mesh.vertices[tris[i + 1]]), d(mesh.vertices[tris[i + 2]]);
      // Six times the signed volume of the tetrahedron from the origin to this triangle. Outside a
      // closed mesh the signed parts cancel, so the sum for a unit cube is 6 or -6 depending on
      // winding.
      const double six = glm::dot(a, glm::cross(b, d));
      v += six;
      c += (a + b + d) * six;
    }
  Vec3 mn(1e30f), mx(-1e30f);
  for (const Vec3& p : mesh.vertices) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  const Vec3 size = glm::max(mx - mn, Vec3(MinExtent));
  const double boxVolume = static_cast<double>(size.x) * size.y * size.z;
  // Rejects flat or open meshes whose sum is nearly zero compared with their box, before dividing
  // by it.
  if (std::abs(v) / 6.0 > 1e-6 * boxVolume && std::abs(v) > 1e-15) {
    // Each tetrahedron's centroid is (a + b + d) / 4, weighted by its volume; the factor 6 and the
    // winding's sign cancel in the division.
    centroid = Vec3(c / (4.0 * v));
    volume = static_cast<float>(std::abs(v) / 6.0);
    // A mesh that is not closed can pass the volume test and still give a far-off centroid. It is
    // accepted within one box size around the box: for 0 to 1, from -1 to 2. Otherwise both
    // results are overwritten below.
    if (glm::all(glm::greaterThanEqual(centroid, mn - size)) && glm::all(glm::lessThanEqual(centroid, mx + size))) return;
  }
  centroid = (mn + mx) * 0.5f;
  volume = static_cast<float>(boxVolume);
}

// Returns a hull around its own centroid, so the caller has to place it at `centroid`, which is
// unscaled. A cached hull may serve several colliders at once and must not be changed for one of
// them.
std::shared_ptr<btCollisionShape> HullFor(const Mesh& mesh, const Vec3& scale, Vec3& centroid, float& volume) {
  auto& hulls = Hulls();
  const HullKey key{HashVertices(mesh.vertices), mesh.vertices.size(), scale.x, scale.y, scale.z};
  if (auto it = hulls.find(key); it != hulls.end())
    if (auto shape = it->second.shape.lock()) {
      centroid = it->second.centroid;
      volume = it->second.volume;
      return shape;
    }
  float unscaledVolume = 1.0f;
  VolumeAndCentroid(mesh, unscaledVolume, centroid);
  // Scaling multiplies volume by the product of the axes: (2, 1, 1) doubles it.
  volume = unscaledVolume * scale.x * scale.y * scale.z;
  auto* hull = new btConvexHullShape();
  // False puts off the bounds update per point; recalcLocalAabb does it once below, after the
  // margin is set, because the bounds include it.
  for (const Vec3& p : mesh.vertices) hull->addPoint(ToBt((p - centroid) * scale), false);
  hull->optimizeConvexHull();
  hull->setMargin(HullMargin);
  hull->recalcLocalAabb();
  // Face data lets hull pairs clip whole faces against each other: full contact patches at
  // once, so piles settle sooner and rest flush (and it steps faster than point-by-point).
  hull->initializePolyhedralFeatures();
  std::shared_ptr<btCollisionShape> shape(hull);
  // Only entries whose hull is gone are dropped, so the map can grow past 256 while more hulls are
  // in use.
  if (hulls.size() > 256) std::erase_if(hulls, [](const auto& e) { return e.second.shape.expired(); });
  // Also replaces an entry whose hull had expired.
  hulls[key] = HullEntry{shape, centroid, volume};
  return shape;
}

// All vertices are copied, even unused ones, so vertex i of the mesh sits at i * 3; Refit relies
// on this. Submeshes are joined into one index list, and triangles with an index out of range are
// left out.
void CopyTriangles(const Mesh& mesh, const Vec3& scale, std::vector<btScalar>& vertices, std::vector<int>& indices) {
  vertices.resize(mesh.vertices.size() * 3);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = mesh.vertices[i] * scale;
    vertices[i * 3] = p.x;
    vertices[i * 3 + 1] = p.y;
    vertices[i * 3 + 2] = p.z;
  }
  indices.clear();
  for (const auto& tris : mesh.subMeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (tris[i] >= mesh.vertices.size() || tris[i + 1] >= mesh.vertices.size() ||
          tris[i + 2] >= mesh.vertices.size())
        continue;
      indices.push_back(static_cast<int>(tris[i]));
      indices.push_back(static_cast<int>(tris[i + 1]));
      indices.push_back(static_cast<int>(tris[i + 2]));
    }
}

void VertexBounds(const std::vector<btScalar>& v, btVector3& mn, btVector3& mx) {
  mn = btVector3(1e30f, 1e30f, 1e30f);
  mx = -mn;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const btVector3 p(v[i], v[i + 1], v[i + 2]);
    mn.setMin(p);
    mx.setMax(p);
  }
}

// Room around the tree's bounds: a mesh flat at y = 0 spans -0.01 to 0.01 there.
const btVector3 TreePad(0.01f, 0.01f, 0.01f);

BulletPtr<TriangleMesh> MakeTriangleMesh(const Mesh& mesh, const Vec3& scale) {
  BulletPtr<TriangleMesh> t(new TriangleMesh());
  CopyTriangles(mesh, scale, t->vertices, t->indices);
  // No usable triangle gives null, and Build then leaves the collider without a shape.
  if (t->indices.empty()) return nullptr;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(t->indices.size() / 3);
  // Bullet does not copy the data; it reads these buffers for as long as the shape lives.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(t->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(t->vertices.size() / 3);
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(t->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  t->array = std::make_unique<btTriangleIndexVertexArray>();
  t->array->addIndexedMesh(part, PHY_INTEGER);
  btVector3 mn, mx;
  VertexBounds(t->vertices, mn, mx);
  t->shape = std::make_unique<RefittableMeshShape>(t->array.get(), true, mn - TreePad, mx + TreePad, true);
  return t;
}

Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  // Ericson, Real-Time Collision Detection 5.1.5.
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  // The dot products tell which region `p` lies in: corners and edges are ruled out in turn, and
  // only then is the inside handled. With a (0,0), b (1,0), c (0,1) and p (0.5,-1), d1 is 0.5, d3
  // is -0.5 and vc is -1, so edge ab answers with (0.5, 0).
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // What is left projects onto the inside; va, vb and vc become weights that add up to 1.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

bool ShapeBuilder::IsTriangleMesh(const ColliderState& s) { return s.mesh != nullptr; }

// `forBody` says whether the collider belongs to a body, which decides hull or tree for a mesh
// that is not convex. A collider that has no shape answers true on each call. The mesh's version
// is not compared here; Build and Refit only record it.
bool ShapeBuilder::NeedsBuild(const ColliderState& s, bool forBody) {
  if (s.shapeDirty || !s.shape) return true;
  if (s.builtScale != s.component->transform().LossyScale()) return true;
  if (auto* mc = dynamic_cast<const MeshCollider*>(s.component)) {
    if (mc->SharedMesh().get() != s.builtMesh) return true;
    // True when the kind is wrong: a tree although it is on a body now, or a hull although it no
    // longer is.
    if (!mc->Convex()) return forBody == IsTriangleMesh(s);
  }
  return false;
}

// Deleting has to happen where TriangleMesh is a complete type, which is here.
void ShapeBuilder::FreeTriangleMesh(TriangleMesh* mesh) { delete mesh; }

// `shape` only points into one of the three owners, so it is cleared with them. Bullet objects
// still using the shape must let go of it before this.
void ShapeBuilder::Release(ColliderState& s) {
  s.hull.reset();
  s.mesh.reset();
  s.ownShape.reset();
  s.shape = nullptr;
  s.builtMesh = nullptr;
}

void ShapeBuilder::Build(ColliderState& s, bool forBody) {
  Release(s);
  Collider& c = *s.component;
  const Vec3 scale = AbsScale(c.transform().LossyScale());
  // The raw scale is stored, signs included, because NeedsBuild compares it with the transform's
  // raw scale.
  s.builtScale = c.transform().LossyScale();
  s.shapeDirty = false;
  s.shapeCentre = Vec3(0.0f);
  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    const Vec3 half = glm::max(glm::abs(box->Size()) * scale * 0.5f, Vec3(MinExtent));
    auto* shape = new btBoxShape(ToBt(half));
    // A fixed margin would be too large for thin boxes: a smallest half extent of 0.05 gets 0.01,
    // while 0.5 gets the full 0.04. Bullet takes the margin out of the inside, so the outer size
    // stays.
    shape->setMargin(std::min(BoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    s.ownShape.reset(shape);
    s.shape = shape;
    s.shapeCentre = box->Center();
    s.volume = 8.0f * half.x * half.y * half.z;
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    // A sphere cannot be stretched, so the largest axis scale sets the radius.
    const float r = std::max(std::abs(sphere->Radius()) * std::max({scale.x, scale.y, scale.z}), MinExtent);
    s.ownShape.reset(new btSphereShape(r));
    s.shape = s.ownShape.get();
    s.shapeCentre = sphere->Center();
    s.volume = 4.0f / 3.0f * Pi * r * r * r;
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
    const int axis = std::clamp(capsule->Direction(), 0, 2);
    // The larger scale of the two axes across the capsule sets its radius.
    const float side = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::abs(capsule->Radius()) * side, MinExtent);
    // Bullet wants the length between the cap centres, while Height includes the caps: height 2
    // with radius 0.5 gives 1. A height below two radii gives 0, which is a sphere.
    const float cylinder = std::max(std::abs(capsule->Height()) * scale[axis] - 2.0f * r, 0.0f);
    if (axis == 0)
      s.ownShape.reset(new btCapsuleShapeX(r, cylinder));
    else if (axis == 2)
      s.ownShape.reset(new btCapsuleShapeZ(r, cylinder));
    else
      s.ownShape.reset(new btCapsuleShape(r, cylinder));
    s.shape = s.ownShape.get();
    s.shapeCentre = capsule->Center();
    s.volume = Pi * r * r * cylinder + 4.0f / 3.0f * Pi * r * r * r;
  } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&c)) {
    const auto& mesh = meshCollider->SharedMesh();
    s.builtMesh = mesh.get();
    s.builtVersion = mesh ? mesh->Version() : 0;
    // Leaves `shape` null, with the dirty flag already cleared and the volume untouched.
    if (!mesh || mesh->vertices.empty()) return;
    if (meshCollider->Convex() || forBody) {
      if (!meshCollider->Convex()) {
        // One flag for the whole run: later colliders of this sort get their hull without a
        // message.
        static bool warned = false;
        if (!warned) Log::Warning("a body's mesh collider on '" + c.gameObject().name + "' is not convex; its hull is used");
        warned = true;
      }
      Vec3 centroid;
      float volume = 1.0f;
      s.hull = HullFor(*mesh, scale, centroid, volume);
      s.shape = s.hull.get();
      s.shapeCentre = centroid;
      s.volume = std::max(volume, 1e-9f);
    } else {
      s.mesh = MakeTriangleMesh(*mesh, scale);
      s.shape = s.mesh ? s.mesh->shape.get() : nullptr;
      // A surface has no volume of its own to measure, so a fixed value is stored.
      s.volume = 1.0f;
    }
  }
}

// Returns false when the mesh has to be built again. On true, the changed box is in the mesh's
// scaled local space, and it is inverted (min above max) when no vertex moved.
bool ShapeBuilder::Refit(ColliderState& s, Vec3& changedMin, Vec3& changedMax) {
  auto* meshCollider = dynamic_cast<MeshCollider*>(s.component);
  if (!s.mesh || !meshCollider || !meshCollider->SharedMesh()) return false;
  const Mesh& mesh = *meshCollider->SharedMesh();
  TriangleMesh& t = *s.mesh;
  if (mesh.vertices.size() * 3 != t.vertices.size()) return false;
  // Same triangles? Deformed ground usually keeps them and only moves vertices.
  size_t k = 0;
  // Checked in full before any vertex is written, so a false result leaves the tree and its data
  // as they were. A mesh with an out-of-range triangle fails here, since CopyTriangles left that
  // triangle out.
  for (const auto& tris : mesh.subMeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (k + 3 > t.indices.size() || static_cast<std::uint32_t>(t.indices[k]) != tris[i] ||
          static_cast<std::uint32_t>(t.indices[k + 1]) != tris[i + 1] ||
          static_cast<std::uint32_t>(t.indices[k + 2]) != tris[i + 2])
        return false;
      k += 3;
    }
  if (k != t.indices.size()) return false;
  // Must be the scale used by Build, so that vertices that did not move compare exactly equal
  // below.
  const Vec3 scale = AbsScale(s.builtScale);
  changedMin = Vec3(1e30f);
  changedMax = Vec3(-1e30f);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = mesh.vertices[i] * scale;
    const Vec3 old(t.vertices[i * 3], t.vertices[i * 3 + 1], t.vertices[i * 3 + 2]);
    if (p == old) continue;
    // Takes in the old and the new place, so the space a vertex left is covered too: a move from y
    // = 0 to 2 gives 0 to 2.
    changedMin = glm::min(changedMin, glm::min(p, old));
    changedMax = glm::max(changedMax, glm::max(p, old));
    t.vertices[i * 3] = p.x;
    t.vertices[i * 3 + 1] = p.y;
    t.vertices[i * 3 + 2] = p.z;
  }
  s.builtVersion = mesh.Version();
  if (changedMin.x > changedMax.x) return true;  // nothing moved
  btVector3 mn, mx;
  VertexBounds(t.vertices, mn, mx);
  t.shape->Refit(mn - TreePad, mx + TreePad, mn, mx);
  return true;
}

// Goes through every triangle, so the cost grows with the mesh. Vertices already carry the scale,
// which is why only position and rotation are undone and applied again. Without a triangle mesh
// the point itself comes back.
Vec3 ShapeBuilder::ClosestOnTriangles(const ColliderState& s, const Vec3& position, const Quat& rotation,
                                      const Vec3& point) {
  if (!s.mesh) return point;
  const Vec3 local = glm::inverse(rotation) * (point - position);
  const auto& v = s.mesh->vertices;
  const auto& idx = s.mesh->indices;
  Vec3 best = local;
  float bestDistance = 1e30f;
  auto vertex = [&](int i) { return Vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]); };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec3 q = ClosestOnTriangle(local, vertex(idx[i]), vertex(idx[i + 1]), vertex(idx[i + 2]));
    const float d = glm::dot(q - local, q - local);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return position + rotation * best;
}

}  // namespace engine::detail
