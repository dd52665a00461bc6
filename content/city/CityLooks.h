#pragma once
#include <memory>

#include "content/city/CityMeshes.h"
#include "content/city/CityParts.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Mesh;
}

/// How the city's buildings and street blocks look: the storey and roof styles the cities
/// declare, and the meshes drawn from them.
namespace CityParts {

/// A storey's look and build. The cities write theirs as designated initialisers, naming
/// only what differs from these defaults. Lengths are in metres as drawn (the city shows
/// buildings at half this size, CityParts::BuildingScale).
struct StoreyStyle {
  engine::Vec3 size{6.0f, 3.0f, 5.0f};        ///< width, height, depth
  engine::Color wall = Hex(0xC9C2B8);         ///< the walls
  engine::Color trim = Hex(0x8E8A84);         ///< ledge, door lintel, floor and ceiling
  engine::Color glass = Hex(0x4B6E8E);        ///< window panes (or the band of glass)
  engine::Color frame = Hex(0xEDEAE4);        ///< window frames and mullions
  engine::Color doorColour = Hex(0x5A3B28);   ///< the front door
  engine::Color inside = Hex(0x8A857E);       ///< the broken faces of its pieces
  int cols = 3;                               ///< windows across the front, 1 or more (the sides get as many per metre)
  float winW = 1.1f;                          ///< window width
  float winH = 1.4f;                          ///< window height
  float winY = 0.8f;                          ///< height of the window sills above the floor
  bool band = false;                          ///< a continuous strip of glass instead of windows
  bool door = false;                          ///< a door in the middle of the front
  bool ledge = true;                          ///< a ledge round the top
  int pieces = 6;                             ///< pieces of its pre-broken copy, 2 or more
  float mass = 20.0f;                         ///< kg, the block's and its pieces' together
};

enum class RoofKind { Flat, Gable, Dome, Spire, Tank };

/// A roof's look; it takes the size of the storey it stands on.
struct RoofStyle {
  RoofKind kind = RoofKind::Flat;
  engine::Color top = Hex(0x6C6A66);   ///< faces looking up
  engine::Color side = Hex(0x8E8A84);  ///< the other faces, and its pieces' inside
  float height = 0.5f;                 ///< m as drawn, above the storey
  bool billboard = false;              ///< a billboard may stand on it
};

/// The colour of a storey's surface at p with normal n: walls, windows, door, ledge.
engine::Color StoreyPaint(const StoreyStyle& s, const engine::Vec3& p, const engine::Vec3& n);
/// The intact storey: walls, windows set a little proud, a door, a ledge.
std::shared_ptr<engine::Mesh> StoreyMesh(const StoreyStyle& s);
/// The solid of a roof over a storey of size `storey`.
CityMeshes::ConvexShape RoofShape(const RoofStyle& r, const engine::Vec3& storey);
engine::Color RoofPaint(const RoofStyle& r, const engine::Vec3& p, const engine::Vec3& n);

enum class BlockKind { Skyline, Houses, Park, Desert, Snow, Moon, Port, Harbour, Plaza };

/// The colours of a city's street blocks.
struct Palette {
  engine::Color ground, pavement, accent1, accent2, accent3, foliage;
};

/// A street block's mesh: the ground and what stands on it, laid out from `seed`.
std::shared_ptr<engine::Mesh> StreetBlockMesh(BlockKind kind, const Palette& p, unsigned seed);

}  // namespace CityParts
