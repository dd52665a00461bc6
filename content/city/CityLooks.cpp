/*
 * Turns building and street styles into geometry and colours. A storey is described twice, as a
 * mesh by StoreyMesh and as a colour for a surface point by StoreyPaint, and both repeat the same
 * window and door arithmetic, so they must change together. Roofs are convex solids: a box with
 * cutting planes, coloured by the direction of a face. Street blocks collect their items in a
 * separate mesh, which is then copied into the four quarters of the ground; their variation comes
 * from hashing the seed, so the same inputs give the same block.
 */
#include "content/city/CityLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Mesh.h"

namespace CityParts {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
namespace M = CityMeshes;

// The origin is the middle of the floor, so y runs from 0 to the height while x and z are centred.
// The first matching test wins: floor and ceiling come before the ledge, then the door, then glass
// or wall.
Color StoreyPaint(const StoreyStyle& s, const Vec3& p, const Vec3& n) {
  const Vec3 h = s.size * 0.5f;
  if (n.y > 0.5f) return s.trim * 0.85f;
  if (n.y < -0.5f) return s.inside * 0.7f;
  if (s.ledge && p.y > s.size.y - 0.3f) return s.trim;
  // True for the back wall as well; the two walls share the storey's width, the other two its
  // depth.
  const bool front = std::fabs(n.z) > 0.5f;
  const float u = front ? p.x + h.x : p.z + h.z;
  const float width = front ? s.size.x : s.size.z;
  // Only the -z wall has the door. The limits match the door quad in StoreyMesh, 1.2 wide and 2.1
  // high.
  if (s.door && n.z < -0.5f && std::fabs(p.x) < 0.6f && p.y < 2.1f) return s.doorColour;
  const bool inRow = p.y > s.winY && p.y < s.winY + s.winH;
  if (s.band) return inRow ? s.glass : s.wall;
  // Keeps the window spacing similar on all walls: 3 columns on a 6 m front give 2.5 on a 5 m
  // side, rounded to 3. The minimum of 1 keeps the next division valid.
  const int cols = std::max(1, static_cast<int>(std::round(static_cast<float>(s.cols) * width / s.size.x)));
  const float cw = width / static_cast<float>(cols);
  // Distance from the middle of the point's own column. With 2 m columns, u = 2.5 gives 0.5 - 1 =
  // -0.5, which is inside the half width 0.55 of a 1.1 m window, so it is glass if the height fits
  // too.
  const float cu = std::fmod(u, cw) - cw * 0.5f;
  return (inRow && std::fabs(cu) < s.winW * 0.5f) ? s.glass : s.wall;
}

std::shared_ptr<engine::Mesh> StoreyMesh(const StoreyStyle& s) {
  auto m = std::make_shared<engine::Mesh>();
  const Vec3 h = s.size * 0.5f;
  M::AddBox(*m, Vec3{0.0f, h.y, 0.0f}, s.size, s.trim * 0.85f, s.wall);
  struct Side {
    Vec3 n, u;
    float width, depth;
  };
  // Each wall has its outward normal, its direction along the wall, its width, and its distance
  // from the centre, which is half of the other dimension.
  const Side sides[4] = {{{0, 0, -1}, {1, 0, 0}, s.size.x, h.z},
                         {{0, 0, 1}, {-1, 0, 0}, s.size.x, h.z},
                         {{-1, 0, 0}, {0, 0, -1}, s.size.z, h.x},
                         {{1, 0, 0}, {0, 0, 1}, s.size.z, h.x}};
  const Vec3 up{0, 1, 0};
  for (const Side& side : sides) {
    const Vec3 face = side.n * side.depth;
    const float y = s.winY + s.winH * 0.5f;
    if (s.band) {
      // The glass strip stops 0.15 short of each corner, while the sill strip below it runs the
      // full width, from 0.12 under winY up to winY.
      M::AddQuad(*m, face + side.n * 0.03f + up * y, side.u * (side.width * 0.5f - 0.15f), up * (s.winH * 0.5f), s.glass);
      M::AddQuad(*m, face + side.n * 0.02f + up * (s.winY - 0.06f), side.u * (side.width * 0.5f), up * 0.06f, s.frame);
    } else {
      // Must stay the same formula as in StoreyPaint, or painted windows and drawn ones no longer
      // line up.
      const int cols = std::max(1, static_cast<int>(std::round(static_cast<float>(s.cols) * side.width / s.size.x)));
      const float cw = side.width / static_cast<float>(cols);
      for (int i = 0; i < cols; ++i) {
        // Centre of the column measured from the middle of the wall: three columns on 6 m lie at
        // -2, 0 and 2.
        const float along = -side.width * 0.5f + cw * (static_cast<float>(i) + 0.5f);
        // Drops a window whose centre falls at the door; with three columns that is the middle
        // one.
        if (s.door && side.n.z < -0.5f && std::fabs(along) < 0.7f) continue;
        const Vec3 c = face + side.u * along + up * y;
        // Frame, glass and mullion sit at growing distances from the wall, 0.02, 0.035 and 0.04,
        // so they don't flicker against each other. The frame shows 0.08 round the glass.
        M::AddQuad(*m, c + side.n * 0.02f, side.u * (s.winW * 0.5f + 0.08f), up * (s.winH * 0.5f + 0.08f), s.frame);
        M::AddQuad(*m, c + side.n * 0.035f, side.u * (s.winW * 0.5f), up * (s.winH * 0.5f), s.glass);
        M::AddQuad(*m, c + side.n * 0.04f + up * 0.0f, side.u * 0.04f, up * (s.winH * 0.5f), s.frame);
      }
    }
    if (s.door && side.n.z < -0.5f) {
      // The door spans heights 0 to 2.1 and the lintel above it 2.1 to 2.3, a little further out.
      M::AddQuad(*m, face + side.n * 0.03f + up * 1.05f, side.u * 0.6f, up * 1.05f, s.doorColour);
      M::AddQuad(*m, face + side.n * 0.05f + up * 2.2f, side.u * 0.85f, up * 0.1f, s.trim);
    }
  }
  // The ledge sticks out 0.1 on every side, and its upper face is level with the storey's top, so
  // the height stays size.y.
  if (s.ledge) M::AddBox(*m, Vec3{0.0f, s.size.y - 0.12f, 0.0f}, Vec3{s.size.x + 0.2f, 0.24f, s.size.z + 0.2f}, s.trim, s.trim);
  return M::Finish(m);
}

// The box lo to hi bounds the solid and the planes trim it. A plane's normal points up and
// outwards, and its d is the dot product of that normal with a point the plane must pass through.
M::ConvexShape RoofShape(const RoofStyle& r, const Vec3& storey) {
  M::ConvexShape shape;
  const float w = storey.x * 0.5f, d = storey.z * 0.5f;
  switch (r.kind) {
    case RoofKind::Flat:
    case RoofKind::Tank:
      shape.lo = {-w - 0.1f, 0.0f, -d - 0.1f};
      shape.hi = {w + 0.1f, r.height, d + 0.1f};
      break;
    case RoofKind::Gable: {
      const float dd = d + 0.35f;
      shape.lo = {-w - 0.3f, 0.0f, -dd};
      shape.hi = {w + 0.3f, r.height, dd};
      for (float sz : {-1.0f, 1.0f}) {
        // This normal makes the plane hold both the ridge, at the full height over z = 0, and the
        // eave at z = sz * dd: the dot product is proportional to dd * height at both. The ridge
        // therefore runs along x.
        M::Plane p{glm::normalize(Vec3{0.0f, dd, sz * r.height}), 0.0f};
        p.d = glm::dot(p.n, Vec3{0.0f, r.height, 0.0f});
        shape.cuts.push_back(p);
      }
      break;
    }
    case RoofKind::Dome: {
      // Taking the smaller half size keeps the footprint square and within the storey, even when
      // the storey is oblong.
      const float rr = std::min(w, d);
      shape.lo = {-rr, 0.0f, -rr};
      shape.hi = {rr, r.height, rr};
      for (int i = 0; i < 8; ++i) {
        const float a = engine::Pi * 0.25f * static_cast<float>(i);
        M::Plane p{glm::normalize(Vec3{std::cos(a), 1.1f, std::sin(a)}), 0.0f};
        // Eight planes, 45 degrees apart, each pass through a point 0.7 of the radius out and 0.55
        // of the height up; the box still limits the top and the sides.
        p.d = glm::dot(p.n, Vec3{std::cos(a) * rr * 0.7f, r.height * 0.55f, std::sin(a) * rr * 0.7f});
        shape.cuts.push_back(p);
      }
      break;
    }
    case RoofKind::Spire: {
      const float rr = std::min(w, d) * 0.8f;
      shape.lo = {-rr, 0.0f, -rr};
      shape.hi = {rr, r.height, rr};
      for (const Vec3& dir : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        // The four planes meet at the tip and come down to the box's edges at the base, which
        // makes a square pyramid.
        M::Plane p{glm::normalize(dir * r.height + Vec3{0, rr, 0}), 0.0f};
        p.d = glm::dot(p.n, Vec3{0.0f, r.height, 0.0f});
        shape.cuts.push_back(p);
      }
      break;
    }
  }
  return shape;
}

// Only the normal decides. The low limit lets sloping faces take the top colour too; a spire's
// sides change to the side colour once it is taller than about 4.9 times its half width.
Color RoofPaint(const RoofStyle& r, const Vec3&, const Vec3& n) { return n.y > 0.2f ? r.top : r.side; }

namespace {

// All sizes grow with `s` and the tree stands on `at`. The parts overlap so no gaps show: the
// lower crown starts at 0.8 of s, inside the trunk, and the upper at 1.7, under the lower one's
// tip at 2.4. Snow whitens only the upper crown.
void AddTree(engine::Mesh& m, const Vec3& at, float s, const Color& leaves, bool snow) {
  M::AddBox(m, at + Vec3{0, 0.5f * s, 0}, Vec3{0.3f, 1.0f, 0.3f} * s, Hex(0x6B4A2F), Hex(0x6B4A2F));
  M::AddPyramid(m, at + Vec3{0, 0.8f * s, 0}, 1.7f * s, 1.6f * s, leaves);
  M::AddPyramid(m, at + Vec3{0, 1.7f * s, 0}, 1.2f * s, 1.3f * s, snow ? Hex(0xF4F7FA) : leaves * 1.1f);
}

/// Lays `items`, drawn for a whole block, into each quarter of `block` at the buildings'
/// scale: the blocks keep their 7 m grid while what stands on them matches the city.
void AddQuarters(engine::Mesh& block, const engine::Mesh& items) {
  // The quarters of a 7 m block are 3.5 m wide, so their centres lie 1.75 from the middle.
  for (const float qx : {-1.75f, 1.75f})
    for (const float qz : {-1.75f, 1.75f}) {
      // Taken before the vertices are added, because the item indices count from 0 and must be
      // shifted past what the block already holds.
      const auto base = static_cast<std::uint32_t>(block.vertices.size());
      for (const Vec3& v : items.vertices) block.vertices.push_back(v * BuildingScale + Vec3{qx, 0.0f, qz});
      // Colours run parallel to vertices, so both lists have to grow by the same number.
      block.colors.insert(block.colors.end(), items.colors.begin(), items.colors.end());
      for (const std::uint32_t i : items.Triangles())
        block.Triangles().push_back(base + i);
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> StreetBlockMesh(BlockKind kind, const Palette& p, unsigned seed) {
  auto block = std::make_shared<engine::Mesh>();
  // The ground goes straight into the block at full size; everything added to `m` below is later
  // scaled and repeated.
  M::AddBox(*block, {0.0f, -0.1f, 0.0f}, {7.0f, 0.3f, 7.0f}, p.ground, p.ground * 0.8f);
  auto m = std::make_shared<engine::Mesh>();
  // The result depends only on seed and key. Offsets such as 10, 20 and 30 give height, width,
  // depth and colour separate keys; changing a key changes the look of existing blocks.
  auto r = [&](unsigned k) { return M::Hash01(seed, k); };
  switch (kind) {
    case BlockKind::Skyline:
      for (int i = 0; i < 2; ++i) {
        const float h = 9.0f + 18.0f * r(static_cast<unsigned>(i));
        const float w = 2.6f + 1.6f * r(static_cast<unsigned>(i) + 10u);
        const Vec3 c{-1.6f + 3.2f * static_cast<float>(i), h * 0.5f, -0.8f + 1.6f * r(static_cast<unsigned>(i) + 20u)};
        const Color wall = Color::Lerp(p.accent1, p.accent2, r(static_cast<unsigned>(i) + 30u));
        M::AddBox(*m, c, {w, h, w}, wall * 0.8f, wall);
        // Window strips climb in steps of 1.6 and stop short of the roof: a tower of 9 gets five,
        // at 1.5 to 7.9.
        for (float y = 1.5f; y < h - 0.5f; y += 1.6f)
          M::AddQuad(*m, c + Vec3{0.0f, y - h * 0.5f, -w * 0.5f - 0.02f}, {w * 0.42f, 0, 0}, {0, 0.35f, 0}, p.accent3);
      }
      break;
    case BlockKind::Houses:
      for (int i = 0; i < 3; ++i) {
        const float x = -2.3f + 2.3f * static_cast<float>(i), h = 2.0f + 1.2f * r(static_cast<unsigned>(i));
        const Color wall = Color::Lerp(p.accent1, p.accent2, r(static_cast<unsigned>(i) + 7u));
        M::AddBox(*m, {x, h * 0.5f, 0.8f}, {1.9f, h, 2.2f}, wall, wall);
        M::AddPyramid(*m, {x, h, 0.8f}, 2.3f, 1.2f, p.accent3);
        // The house front is at z -0.3, so the window at -0.32 stands just clear of it.
        M::AddQuad(*m, {x, h * 0.55f, 0.8f - 1.12f}, {0.35f, 0, 0}, {0, 0.3f, 0}, Hex(0xBFD9EA));
      }
      AddTree(*m, {-2.6f, 0.0f, -2.3f}, 1.0f, p.foliage, false);
      AddTree(*m, {2.4f, 0.0f, -2.0f}, 1.2f, p.foliage, false);
      break;
    case BlockKind::Park:
      M::AddBox(*m, {0.0f, 0.07f, 0.0f}, {6.4f, 0.05f, 6.4f}, p.foliage * 0.9f, p.foliage * 0.7f);
      for (int i = 0; i < 5; ++i)
        AddTree(*m, {-2.5f + 5.0f * r(static_cast<unsigned>(i)), 0.05f, -2.5f + 5.0f * r(static_cast<unsigned>(i) + 9u)},
                0.9f + 0.6f * r(static_cast<unsigned>(i) + 3u), p.foliage, false);
      break;
    case BlockKind::Desert:
      for (int i = 0; i < 3; ++i) {
        const Vec3 at{-2.5f + 2.5f * static_cast<float>(i), 0.0f, -1.5f + 3.0f * r(static_cast<unsigned>(i))};
        M::AddPyramid(*m, at, 2.8f + 1.5f * r(static_cast<unsigned>(i) + 4u), 0.9f, p.accent1);
      }
      M::AddBox(*m, {1.5f, 1.2f, 1.8f}, {2.2f, 2.4f, 2.2f}, p.accent2 * 0.95f, p.accent2);
      M::AddBox(*m, {-2.0f, 1.6f, 2.2f}, {0.25f, 3.2f, 0.25f}, Hex(0x8A6A43), Hex(0x8A6A43));
      // The crown starts at 3.0, just below the trunk's end at 3.2, so the two join.
      M::AddPyramid(*m, {-2.0f, 3.0f, 2.2f}, 2.2f, 0.5f, p.foliage);
      break;
    case BlockKind::Snow:
      M::AddBox(*m, {0.0f, 0.06f, 0.0f}, {6.8f, 0.06f, 6.8f}, Hex(0xF2F5F8), Hex(0xDDE3EA));
      for (int i = 0; i < 6; ++i)
        AddTree(*m, {-2.8f + 5.6f * r(static_cast<unsigned>(i)), 0.05f, -2.8f + 5.6f * r(static_cast<unsigned>(i) + 11u)},
                1.0f + 0.8f * r(static_cast<unsigned>(i) + 5u), p.foliage, true);
      break;
    case BlockKind::Moon:
      for (int i = 0; i < 3; ++i) {
        const Vec3 at{-2.4f + 4.8f * r(static_cast<unsigned>(i)), 0.0f, -2.4f + 4.8f * r(static_cast<unsigned>(i) + 6u)};
        M::AddBox(*m, at + Vec3{0, 0.08f, 0}, {1.8f, 0.16f, 1.8f}, p.ground * 0.75f, p.ground * 0.7f);
      }
      M::AddBox(*m, {1.2f, 0.9f, 1.0f}, {2.0f, 1.8f, 2.0f}, p.accent1, p.accent1 * 0.9f);
      M::AddPyramid(*m, {1.2f, 1.8f, 1.0f}, 2.0f, 1.0f, p.accent2);
      M::AddBox(*m, {-2.0f, 3.0f, 2.0f}, {0.15f, 6.0f, 0.15f}, p.accent3, p.accent3);
      M::AddBox(*m, {-2.0f, 6.1f, 2.0f}, {1.2f, 0.12f, 1.2f}, p.accent2, p.accent2);
      break;
    case BlockKind::Port:
      for (int i = 0; i < 4; ++i) {
        const Color c = i % 3 == 0 ? p.accent1 : (i % 3 == 1 ? p.accent2 : p.accent3);
        const float stack = r(static_cast<unsigned>(i)) > 0.5f ? 2.0f : 1.0f;
        // Containers are 1.3 high, so centres at 0.65 and 1.95 put the second exactly on the
        // first.
        for (float k = 0; k < stack; k += 1.0f)
          M::AddBox(*m, {-2.4f + 1.6f * static_cast<float>(i), 0.65f + 1.3f * k, 0.0f}, {1.4f, 1.3f, 5.6f}, c * 0.9f, c);
      }
      // Decided once for the item mesh, so all four quarters have a crane or none has.
      if (r(50) > 0.5f) {
        M::AddBox(*m, {2.8f, 6.0f, -2.5f}, {0.5f, 12.0f, 0.5f}, Hex(0xE0A030), Hex(0xE0A030));
        M::AddBox(*m, {0.5f, 11.8f, -2.5f}, {6.5f, 0.5f, 0.5f}, Hex(0xE0A030), Hex(0xE0A030));
      }
      break;
    case BlockKind::Harbour:
      M::AddBox(*m, {0.0f, 0.0f, 0.0f}, {7.0f, 0.12f, 7.0f}, Hex(0x2E7FB8), Hex(0x2A6F9F));
      for (int i = 0; i < 2; ++i) {
        const Vec3 at{-1.6f + 3.2f * static_cast<float>(i), 0.35f, -1.0f + 2.0f * r(static_cast<unsigned>(i))};
        M::AddBox(*m, at, {2.6f, 0.5f, 1.0f}, Hex(0xF4F1EA), Color::Lerp(p.accent1, p.accent2, r(static_cast<unsigned>(i) + 2u)));
        // Lifted by 0.5, half of each box's height added together, so the cabin rests on the hull.
        M::AddBox(*m, at + Vec3{0.3f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.7f}, Hex(0xFFFFFF), Hex(0xE8E8E8));
        M::AddBox(*m, at + Vec3{-0.4f, 1.3f, 0.0f}, {0.06f, 2.0f, 0.06f}, Hex(0xDDDDDD), Hex(0xDDDDDD));
      }
      break;
    case BlockKind::Plaza:
      M::AddBox(*m, {0.0f, 0.05f, 0.0f}, {6.6f, 0.06f, 6.6f}, p.pavement, p.pavement);
      M::AddBox(*m, {0.0f, 0.5f, 0.0f}, {1.6f, 1.0f, 1.6f}, p.accent3, p.accent3);
      // Its lower end is at 1.0, the top of the plinth.
      M::AddBox(*m, {0.0f, 2.0f, 0.0f}, {0.4f, 2.0f, 0.4f}, p.accent1, p.accent1);
      AddTree(*m, {-2.5f, 0.0f, -2.5f}, 0.9f, p.foliage, false);
      AddTree(*m, {2.5f, 0.0f, 2.5f}, 0.9f, p.foliage, false);
      break;
  }
  // Comes after the switch, when the items are complete, and before Finish, which then handles
  // ground and copies as one mesh.
  AddQuarters(*block, *m);
  return M::Finish(block);
}

}  // namespace CityParts
