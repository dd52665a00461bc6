#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "content/art/MeshShapes.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"

/// Procedural low-poly art of the cities: storeys with windows, doors and ledges in
/// vertex colour, roofs, props, and the Voronoi split that makes each pre-broken copy.
namespace CityMeshes {

/// A plane n·p = d; the kept side is n·p <= d.
struct Plane {
  engine::Vec3 n{0.0f, 1.0f, 0.0f};
  float d = 0.0f;
};

/// A convex solid given by its bounding planes (the box of `lo`..`hi` plus any extra cuts).
struct ConvexShape {
  engine::Vec3 lo{-0.5f};
  engine::Vec3 hi{0.5f};
  std::vector<Plane> cuts;
};

/// Colour of the outside of a solid at a point on its surface (solid's own frame).
using SurfacePaint = std::function<engine::Color(const engine::Vec3& point, const engine::Vec3& normal)>;

/// One convex piece of a split: its mesh around its own centre, that centre, its volume.
struct Piece {
  std::shared_ptr<engine::Mesh> mesh;
  engine::Vec3 centre{0.0f};
  float volume = 0.0f;
};

/// Splits `shape` into `count` convex Voronoi cells around seeds spread by `seed`.
/// Faces on the solid's outside take `paint`; fresh cut faces take `inside`.
std::vector<Piece> VoronoiSplit(const ConvexShape& shape, int count, unsigned seed, const SurfacePaint& paint,
                                const engine::Color& inside);

/// The closed convex solid itself as one mesh, painted face by face.
std::shared_ptr<engine::Mesh> SolidMesh(const ConvexShape& shape, const SurfacePaint& paint);

/// Boxes and pyramids are the shared low-poly shapes.
using MeshShapes::AddBox;
using MeshShapes::AddPyramid;
/// Appends a flat quad facing `normal`, centred at `centre`, spanning `u` and `v` (half-sizes).
void AddQuad(engine::Mesh& m, const engine::Vec3& centre, const engine::Vec3& u, const engine::Vec3& v,
             const engine::Color& color);
/// Finishes a mesh: normals and bounds.
std::shared_ptr<engine::Mesh> Finish(std::shared_ptr<engine::Mesh> m);

/// A deterministic value in [0, 1) for art layout (never the game's random generator).
float Hash01(unsigned a, unsigned b = 0, unsigned c = 0);

}  // namespace CityMeshes
