/*
 * Builds the traffic's meshes out of flat coloured faces. Apart from the boxes of MeshShapes,
 * every face ends in Tri, which gives each triangle three vertices of its own, so neighbouring
 * faces share none and can differ in colour and normal. Quad and Panel are made of triangles;
 * wedges, windows, lamps, drums and wheels are made of those. Each public builder starts an empty
 * mesh, appends its parts and hands it to Finish as the last step. Nothing is cached, so every
 * call returns a new mesh.
 */
#include "content/traffic/TrafficMeshes.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "content/art/MeshShapes.h"

namespace TrafficMeshes {
namespace {

using engine::Color;
using engine::Vec3;
using MeshShapes::AddBox;

Color Hex(unsigned rgb) { return Color::FromHex(rgb); }

/// One triangle facing `n`, wound the way the shared shapes wind theirs.
void Tri(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& n, const Color& colour) {
  // Callers may give the corners in either order: b and c are swapped when the cross product
  // points along n, so every triangle ends up wound against it. For a = (0,0,0), b = (1,0,0), c =
  // (0,1,0) the cross product is (0,0,1); with n = (0,0,1) the dot product is 1 and they swap.
  // Only the sign counts, so n may be a rough direction.
  if (glm::dot(glm::cross(b - a, c - a), n) > 0.0f) std::swap(b, c);
  // Read before the insert, so the three indices point at the new vertices.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c});
  // Alpha is set to 1 here, so whatever scaling a colour (`face * 1.3f`) does to its alpha does
  // not reach the mesh.
  m.colors.insert(m.colors.end(), 3, colour.WithAlpha(1.0f));
  m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2});
}

/// A flat quad facing `n` with corners a, b, c, d in order round it.
void Quad(engine::Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n, const Color& colour) {
  // Both triangles share the diagonal from a to c. The corners must therefore follow the outline;
  // in a crossed order the triangles would overlap and leave a hole.
  Tri(m, a, b, c, n, colour);
  Tri(m, a, c, d, n, colour);
}

/// A quad on a box face: centre, outward normal, half extents along two axes.
void Panel(engine::Mesh& m, const Vec3& centre, const Vec3& n, const Vec3& u, const Vec3& v, const Color& colour) {
  // u and v are half extents: (0.1, 0, 0) and (0, 0.05, 0) give a panel 0.2 by 0.1. It has one
  // side only, and callers place it a few millimetres off the surface behind, as two faces in one
  // plane would flicker.
  Quad(m, centre - u - v, centre + u - v, centre + u + v, centre - u + v, n, colour);
}

/// A wedge: a box whose top slopes from `frontTop` at +z to `backTop` at -z (a windscreen).
void AddWedge(engine::Mesh& m, const Vec3& lo, const Vec3& hi, float frontInset, float backInset, const Color& side,
              const Color& glass) {
  // The a corners are the bottom, the b corners the top, pulled in along z by the insets. No floor
  // is made, so a wedge has to stand on another part.
  const Vec3 a0{lo.x, lo.y, lo.z}, a1{hi.x, lo.y, lo.z}, a2{hi.x, lo.y, hi.z}, a3{lo.x, lo.y, hi.z};
  const Vec3 b0{lo.x, hi.y, lo.z + backInset}, b1{hi.x, hi.y, lo.z + backInset}, b2{hi.x, hi.y, hi.z - frontInset},
      b3{lo.x, hi.y, hi.z - frontInset};
  Quad(m, b0, b1, b2, b3, {0, 1, 0}, side);                                   // roof
  // The glass climbs hi.y - lo.y while it runs back by frontInset, so its normal has those two
  // numbers exchanged: a height of 0.33 and an inset of 0.4 give the direction (0, 0.4, 0.33). The
  // rear window does the same with -z.
  Quad(m, a3, a2, b2, b3, glm::normalize(Vec3{0, frontInset, hi.y - lo.y}), glass);  // windscreen
  Quad(m, a0, a1, b1, b0, glm::normalize(Vec3{0, backInset, lo.y - hi.y}), glass);   // rear window
  Quad(m, a0, a3, b3, b0, {-1, 0, 0}, side);
  Quad(m, a1, a2, b2, b1, {1, 0, 0}, side);
}

/// Side windows on both flanks of a cabin from z0 to z1, between y0 and y1.
void SideWindows(engine::Mesh& m, float x, float z0, float z1, float y0, float y1, int count, const Color& glass) {
  const float gap = 0.06f;
  // The span holds `count` windows and count + 1 gaps, so count must be at least 1. From -0.8 to
  // 0.1 with two windows each is (0.9 - 0.18) / 2 = 0.36 long, and their centres fall at -0.56 and
  // -0.14.
  const float w = (z1 - z0 - gap * static_cast<float>(count + 1)) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float zc = z0 + gap + (w + gap) * static_cast<float>(i) + w * 0.5f;
    for (float s : {-1.0f, 1.0f})
      Panel(m, {s * (x + 0.005f), (y0 + y1) * 0.5f, zc}, {s, 0, 0}, {0, 0, w * 0.5f}, {0, (y1 - y0) * 0.5f, 0}, glass);
  }
}

// The centre is one radius up, so the tyres touch y = 0. A wheel 0.16 wide, centred 0.06 inside
// the flank, sticks out by 2 cm. The wheel colliders of RoadCar use the same x and z, so change
// both together.
void Wheels(engine::Mesh& m, float length, float width, float radius) {
  for (float z : {-length * 0.33f, length * 0.33f})
    for (float s : {-1.0f, 1.0f})
      AddDrumX(m, {s * (width * 0.5f - 0.06f), radius, z}, radius, 0.16f, 8, Hex(0x1E1E1E), Hex(0x9A9A9A));
}

// Pale lamps go on the +z end and red ones on the -z end, 5 mm outside it. The length and width
// must be those of the body box, or the lamps float or sink in.
void Lamps(engine::Mesh& m, float length, float width, float y) {
  for (float s : {-1.0f, 1.0f}) {
    Panel(m, {s * width * 0.34f, y, length * 0.5f + 0.005f}, {0, 0, 1}, {0.1f, 0, 0}, {0, 0.05f, 0}, Hex(0xFFF2B0));
    Panel(m, {s * width * 0.34f, y, -length * 0.5f - 0.005f}, {0, 0, -1}, {0.1f, 0, 0}, {0, 0.05f, 0}, Hex(0xE03A2F));
  }
}

// Normals and bounds are worked out from the vertices present now, so nothing may be appended
// afterwards.
std::shared_ptr<engine::Mesh> Finish(std::shared_ptr<engine::Mesh> m) {
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

}  // namespace

void AddDrumX(engine::Mesh& m, const Vec3& c, float radius, float width, int sides, const Color& tread, const Color& face) {
  const float hw = width * 0.5f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2.0f * engine::Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
    // Corners lie on the radius and start at the top, so with an even number of sides one is also
    // at the very bottom: a wheel centred one radius up touches the ground there. The flats lie
    // nearer the axis, at 0.92 of the radius for eight sides.
    const Vec3 p0{0, std::cos(a0) * radius, std::sin(a0) * radius}, p1{0, std::cos(a1) * radius, std::sin(a1) * radius};
    // The sum of two neighbouring corners points out through the middle of the flat between them.
    // This needs at least three sides; with two the corners are opposite and the sum vanishes.
    const Vec3 n = glm::normalize(p0 + p1);
    Quad(m, c + p0 + Vec3{-hw, 0, 0}, c + p1 + Vec3{-hw, 0, 0}, c + p1 + Vec3{hw, 0, 0}, c + p0 + Vec3{hw, 0, 0}, n, tread);
    for (float s : {-1.0f, 1.0f}) {
      // Half the width towards each end in turn. The hub scales this offset by 1.05, so its step
      // grows with the width: 4 mm on a wheel 0.16 wide.
      const Vec3 off{s * hw, 0, 0};
      Tri(m, c + off, c + off + p0, c + off + p1, {s, 0, 0}, face);
      // The hub, a little proud of the face.
      Tri(m, c + off * 1.05f, c + off * 1.05f + p0 * 0.4f, c + off * 1.05f + p1 * 0.4f, {s, 0, 0}, face * 1.3f);
    }
  }
}

// Unlike AddDrumX, which takes the middle of the drum, this takes the centre of its base, and the
// drum rises from there by `height`.
void AddDrumY(engine::Mesh& m, const Vec3& b, float radius, float height, int sides, const Color& side, const Color& top) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2.0f * engine::Pi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius}, p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
    const Vec3 up{0, height, 0};
    Quad(m, b + p0, b + p1, b + p1 + up, b + p0 + up, glm::normalize(p0 + p1), side);
    Tri(m, b + up, b + up + p0, b + up + p1, {0, 1, 0}, top);
    Tri(m, b, b + p0, b + p1, {0, -1, 0}, side * 0.6f);
  }
}

std::shared_ptr<engine::Mesh> Car(const CarLook& k) {
  auto m = std::make_shared<engine::Mesh>();
  // Heights stack up from the ground: the default look has its body from 0.2 to 0.56 and its cabin
  // from there to 0.88.
  const float hw = k.width * 0.5f, hl = k.length * 0.5f;
  const float bodyTop = k.ride + k.bodyHeight;
  AddBox(*m, {0, k.ride + k.bodyHeight * 0.5f, 0}, {k.width, k.bodyHeight, k.length}, k.paint * 1.05f, k.paint);
  // Bumpers and a dark sill along the bottom.
  AddBox(*m, {0, k.ride + 0.05f, hl + 0.03f}, {k.width * 0.96f, 0.1f, 0.08f}, Hex(0x3A3A3A), Hex(0x3A3A3A));
  // A bumper is 0.08 deep with its middle 0.03 beyond the body's end, so it sinks 1 cm into the
  // body and leaves no gap.
  AddBox(*m, {0, k.ride + 0.05f, -hl - 0.03f}, {k.width * 0.96f, 0.1f, 0.08f}, Hex(0x3A3A3A), Hex(0x3A3A3A));
  for (float s : {-1.0f, 1.0f})
    Panel(*m, {s * (hw + 0.004f), k.ride + 0.04f, 0}, {s, 0, 0}, {0, 0, hl * 0.9f}, {0, 0.04f, 0}, Hex(0x2A2A2A));
  // Ten checks of 8 cm a side, light and dark in turn, one every 8% of the length. At 2.2 m they
  // are 0.176 apart, so the paint shows between them.
  if (k.stripe)
    for (int i = 0; i < 10; ++i)
      for (float s : {-1.0f, 1.0f})
        Panel(*m, {s * (hw + 0.006f), bodyTop - 0.07f, -hl * 0.8f + k.length * 0.08f * static_cast<float>(i) + 0.04f},
              {s, 0, 0}, {0, 0, 0.04f}, {0, 0.04f, 0}, i % 2 ? Hex(0x111111) : Hex(0xF5F5F5));
  // The look gives fractions, these are metres: at 2.2 m the default cabin is 1.21 long about z =
  // -0.11, from -0.715 to 0.495.
  const float cabinLength = k.length * k.cabinLength;
  const float cz = k.length * k.cabinShift;
  const float cabinTop = bodyTop + k.cabinHeight;
  AddWedge(*m, {-hw * 0.92f, bodyTop, cz - cabinLength * 0.5f}, {hw * 0.92f, cabinTop, cz + cabinLength * 0.5f},
           cabinLength * 0.22f, cabinLength * 0.12f, k.roof, k.glass);
  // The same 12% and 22% as the wedge's insets, so the windows stay below the flat roof and clear
  // of the sloping glass. Change them in both calls.
  SideWindows(*m, hw * 0.92f, cz - cabinLength * 0.5f + cabinLength * 0.12f, cz + cabinLength * 0.5f - cabinLength * 0.22f,
              bodyTop + 0.04f, cabinTop - 0.05f, k.windows, k.glass);
  if (k.sign) AddBox(*m, {0, cabinTop + 0.07f, cz}, {0.35f, 0.14f, 0.22f}, Hex(0xFFE27A), Hex(0xF2B705));
  if (k.bed) {
    // The bed runs from the cabin's rear to the tail, so the cabin must end ahead of the tail. For
    // the pick-up z0 is -0.132 and z1 is -1.2, a bed 1.068 long.
    const float z0 = cz - cabinLength * 0.5f, z1 = -hl;
    for (float s : {-1.0f, 1.0f})
      AddBox(*m, {s * (hw - 0.04f), bodyTop + 0.1f, (z0 + z1) * 0.5f}, {0.08f, 0.2f, z0 - z1}, k.paint, k.paint * 0.9f);
    AddBox(*m, {0, bodyTop + 0.12f, (z0 + z1) * 0.5f}, {k.width * 0.6f, 0.22f, (z0 - z1) * 0.6f}, Hex(0x8B6B3D), Hex(0x6F5330));
  }
  Lamps(*m, k.length, k.width, k.ride + k.bodyHeight * 0.6f);
  Wheels(*m, k.length, k.width, k.wheelRadius);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> FlyingCar(const Color& paint, float hover) {
  auto m = std::make_shared<engine::Mesh>();
  // The height is built into the mesh and the origin stays on the ground, so a collider for this
  // car has to be raised by the same hover.
  const float y = hover;
  AddBox(*m, {0, y + 0.2f, 0}, {0.95f, 0.3f, 2.3f}, paint * 1.1f, paint);
  AddBox(*m, {0, y + 0.12f, 1.25f}, {0.7f, 0.16f, 0.3f}, paint, paint * 0.9f);  // a pointed nose
  AddWedge(*m, {-0.4f, y + 0.35f, -0.6f}, {0.4f, y + 0.68f, 0.6f}, 0.4f, 0.25f, paint * 0.8f, Hex(0x7FDBFF));
  // Fins and glowing lift pads below.
  AddBox(*m, {0, y + 0.5f, -1.05f}, {0.06f, 0.4f, 0.3f}, paint, paint * 0.85f);
  for (float z : {-0.8f, 0.8f})
    for (float s : {-1.0f, 1.0f}) {
      AddDrumY(*m, {s * 0.42f, y - 0.08f, z}, 0.16f, 0.08f, 8, Hex(0x3C4048), Hex(0x3C4048));
      // The bright disc is 0.03 high from y - 0.11, so its top meets the underside of the dark pad
      // at y - 0.08.
      AddDrumY(*m, {s * 0.42f, y - 0.11f, z}, 0.12f, 0.03f, 8, Hex(0x67F5FF), Hex(0x67F5FF));
    }
  Lamps(*m, 2.3f, 0.95f, y + 0.22f);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Boat(bool fishing, const Color& hull) {
  auto m = std::make_shared<engine::Mesh>();
  // BoatTemplate repeats these lengths and widths for its collider and floaters; keep the two in
  // step.
  const float length = fishing ? 3.4f : 2.8f, width = fishing ? 1.2f : 1.0f, depth = 0.55f;
  const float hl = length * 0.5f, hw = width * 0.5f;
  // The hull: a box aft and a bow that narrows to a point.
  const float bowStart = hl - 0.9f;
  // The box ends where the bow begins, 0.9 short of the tip. For the speedboat it runs from -1.4
  // to 0.5, so its middle is at -0.45 and its length is 1.9.
  AddBox(*m, {0, depth * 0.5f, (bowStart - hl) * 0.5f}, {width, depth, bowStart + hl}, Hex(0xE9E4DA), hull);
  const Vec3 tip{0, depth, hl}, tipLow{0, 0.12f, hl - 0.15f};
  const Vec3 l0{-hw, 0, bowStart}, r0{hw, 0, bowStart}, l1{-hw, depth, bowStart}, r1{hw, depth, bowStart};
  // The four corners of a bow side are not in one plane, so the choice of diagonal shows. Both
  // sides are split from the lower corner to the tip, which keeps them mirror images.
  Quad(*m, l0, tipLow, tip, l1, glm::normalize(Vec3{-1, 0, 0.5f}), hull);
  Quad(*m, r0, r1, tip, tipLow, glm::normalize(Vec3{1, 0, 0.5f}), hull);
  Tri(*m, l1, r1, tip, {0, 1, 0}, Hex(0xE9E4DA));
  Tri(*m, l0, r0, tipLow, {0, -1, 0}, hull * 0.6f);
  // A waterline band.
  for (float s : {-1.0f, 1.0f})
    Panel(*m, {s * (hw + 0.004f), 0.16f, (bowStart - hl) * 0.5f}, {s, 0, 0}, {0, 0, (bowStart + hl) * 0.5f}, {0, 0.05f, 0},
          Hex(0xB23A2E));
  if (fishing) {
    AddBox(*m, {0, depth + 0.45f, -0.35f}, {0.9f, 0.9f, 1.0f}, Hex(0xD9D2C3), Hex(0xF4F1EA));
    SideWindows(*m, 0.45f, -0.8f, 0.1f, depth + 0.5f, depth + 0.8f, 2, Hex(0x2A4D69));
    AddBox(*m, {0, depth + 1.2f, -0.35f}, {0.06f, 1.4f, 0.06f}, Hex(0x555555), Hex(0x555555));
    AddBox(*m, {0, depth + 0.4f, 1.0f}, {0.05f, 0.8f, 0.05f}, Hex(0x555555), Hex(0x555555));
    // The boom reaches from z = 0.15, the front of the wheelhouse, to 1.05, just past the post at
    // 1.0.
    AddBox(*m, {0, depth + 0.78f, 0.6f}, {0.04f, 0.04f, 0.9f}, Hex(0x555555), Hex(0x555555));
  } else {
    AddWedge(*m, {-0.4f, depth, -0.2f}, {0.4f, depth + 0.35f, 0.5f}, 0.35f, 0.1f, Hex(0xF4F1EA), Hex(0x4FA3D9));
    AddBox(*m, {0, depth + 0.15f, -1.1f}, {0.3f, 0.3f, 0.25f}, Hex(0x333333), Hex(0x333333));  // the outboard
  }
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Plane(const Color& body, const Color& wings) {
  // The origin is the middle of the fuselage, not the ground, which lets PlaneTemplate leave its
  // box collider uncentred.
  auto m = std::make_shared<engine::Mesh>();
  AddBox(*m, {0, 0, 0}, {0.55f, 0.55f, 2.6f}, body * 1.1f, body);
  AddBox(*m, {0, -0.02f, 1.45f}, {0.4f, 0.4f, 0.3f}, body, body * 0.9f);
  AddBox(*m, {0, 0.12f, 0.45f}, {0.46f, 0.2f, 0.6f}, Hex(0x2C3E50), Hex(0x5DADE2));  // canopy
  AddBox(*m, {0, -0.05f, 0.2f}, {3.6f, 0.08f, 0.7f}, wings * 1.1f, wings);
  AddBox(*m, {0, 0.05f, -1.15f}, {1.3f, 0.06f, 0.4f}, wings, wings);
  AddBox(*m, {0, 0.38f, -1.15f}, {0.06f, 0.6f, 0.45f}, wings, wings * 0.9f);
  // The propeller and its hub.
  AddBox(*m, {0, 0, 1.64f}, {0.12f, 0.12f, 0.12f}, Hex(0x333333), Hex(0x333333));
  // The blade belongs to the same mesh as the hull, so it cannot turn by itself.
  AddBox(*m, {0, 0, 1.7f}, {0.06f, 0.9f, 0.03f}, Hex(0x444444), Hex(0x444444));
  // Stripes on the tail and roundels on the wings.
  for (float s : {-1.0f, 1.0f}) AddDrumY(*m, {s * 1.2f, -0.01f, 0.2f}, 0.18f, 0.04f, 8, Hex(0xC0392B), Hex(0xC0392B));
  return Finish(m);
}

std::shared_ptr<engine::Mesh> WheelStand(float axle, float depth) {
  auto m = std::make_shared<engine::Mesh>();
  const Color steel = Hex(0xD8D2C4), dark = Hex(0x8C8577);
  AddBox(*m, {0, 0.15f, 0}, {axle * 1.1f, 0.3f, depth + 1.0f}, Hex(0x8C8577), Hex(0x6F695E));  // the base
  for (float z : {-depth * 0.5f, depth * 0.5f})
    for (float s : {-1.0f, 1.0f}) {
      // A leg leaning in from the base to the axle.
      const Vec3 foot{s * axle * 0.45f, 0.3f, z}, top{0, axle, z};
      const Vec3 along = glm::normalize(top - foot);
      // Square to the leg within the x-y plane, 0.1 long; with `thick` it makes a leg 0.2 by 0.2.
      // The four quads below are its long faces, and the ends stay open.
      const Vec3 side = glm::normalize(glm::cross(along, Vec3{0, 0, 1})) * 0.1f;
      const Vec3 thick{0, 0, 0.1f};
      Quad(*m, foot - side - thick, top - side - thick, top + side - thick, foot + side - thick, {0, 0, -1}, steel);
      Quad(*m, foot - side + thick, top - side + thick, top + side + thick, foot + side + thick, {0, 0, 1}, steel);
      Quad(*m, foot + side - thick, top + side - thick, top + side + thick, foot + side + thick, glm::normalize(side), dark);
      Quad(*m, foot - side - thick, top - side - thick, top - side + thick, foot - side + thick, -glm::normalize(side), dark);
    }
  AddDrumX(*m, {0, axle, 0}, 0.25f, depth + 0.4f, 8, dark, steel);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> WheelRim(float radius, int spokes, float depth) {
  auto m = std::make_shared<engine::Mesh>();
  const Color rim = Hex(0xF2F2F2), spoke = Hex(0xE74C3C), lamp = Hex(0xFFE066);
  // Two segments per spoke put a corner of the rim at each spoke: 8 spokes give 16 segments of
  // 22.5 degrees, and spoke i meets the start of segment 2i.
  const int segments = spokes * 2;
  for (float z : {-depth * 0.5f, depth * 0.5f}) {
    for (int i = 0; i < segments; ++i) {
      const float a0 = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(segments);
      const float a1 = 2.0f * engine::Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
      const Vec3 o0{std::cos(a0) * radius, std::sin(a0) * radius, z}, o1{std::cos(a1) * radius, std::sin(a1) * radius, z};
      const Vec3 i0 = o0 * Vec3{0.93f, 0.93f, 1.0f}, i1 = o1 * Vec3{0.93f, 0.93f, 1.0f};
      Quad(*m, i0, o0, o1, i1, {0, 0, z < 0 ? -1.0f : 1.0f}, rim);
      // The outer band goes 0.12 from each ring towards the other, hence the sign that depends on
      // z.
      Quad(*m, o0, o1, o1 + Vec3{0, 0, z < 0 ? 0.12f : -0.12f}, o0 + Vec3{0, 0, z < 0 ? 0.12f : -0.12f},
           glm::normalize(Vec3{o0.x + o1.x, o0.y + o1.y, 0}), rim * 0.85f);
    }
    for (int i = 0; i < spokes; ++i) {
      const float a = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(spokes);
      const Vec3 d{std::cos(a), std::sin(a), 0}, side = Vec3{-d.y, d.x, 0} * 0.06f;
      // Spokes begin 0.35 out, half the width of the hub box added last, and end at the rim's
      // inner edge, 0.93 of the radius.
      const Vec3 hub = Vec3{0, 0, z} + d * 0.35f, tip = Vec3{0, 0, z} + d * (radius * 0.93f);
      Quad(*m, hub - side, tip - side, tip + side, hub + side, {0, 0, z < 0 ? -1.0f : 1.0f}, spoke);
      // Bulbs round the rim.
      const Vec3 bulb = Vec3{0, 0, z * 1.02f} + d * radius;
      Panel(*m, bulb, {0, 0, z < 0 ? -1.0f : 1.0f}, {0.09f, 0, 0}, {0, 0.09f, 0}, lamp);
    }
  }
  for (float z : {-depth * 0.5f, depth * 0.5f}) AddBox(*m, {0, 0, z}, {0.7f, 0.7f, 0.12f}, spoke, spoke * 0.8f);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Gondola(const Color& colour) {
  auto m = std::make_shared<engine::Mesh>();
  // The rod reaches from the pivot down to -0.7, exactly the top of the cabin, whose floor is at
  // -1.2.
  AddBox(*m, {0, -0.35f, 0}, {0.06f, 0.7f, 0.06f}, Hex(0x666666), Hex(0x666666));
  AddBox(*m, {0, -0.95f, 0}, {0.9f, 0.5f, 0.7f}, colour * 1.1f, colour);
  AddBox(*m, {0, -0.6f, 0}, {1.0f, 0.12f, 0.8f}, Hex(0xF2F2F2), Hex(0xDDDDDD));
  Panel(*m, {0, -0.9f, -0.356f}, {0, 0, -1}, {0.3f, 0, 0}, {0, 0.12f, 0}, Hex(0xFFE8A3));
  return Finish(m);
}

std::shared_ptr<engine::Mesh> WreckShell(float length, float width) {
  auto m = std::make_shared<engine::Mesh>();
  const Color soot = Hex(0x2B2624), rust = Hex(0x5A3A28);
  AddBox(*m, {0, 0.18f, 0}, {width, 0.3f, length}, rust, soot);
  // Both upper slabs start at 0.32, 1 cm inside the body's top at 0.33, so no two faces share a
  // plane.
  AddBox(*m, {0.05f, 0.42f, -0.1f}, {width * 0.8f, 0.2f, length * 0.45f}, soot, Hex(0x3A3330));
  AddBox(*m, {-0.1f, 0.36f, length * 0.3f}, {width * 0.5f, 0.08f, length * 0.3f}, Hex(0x4A2F22), soot);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> WreckWheel(float radius) {
  auto m = std::make_shared<engine::Mesh>();
  // Centred on the origin and not standing on it, so that it agrees with the sphere collider
  // CarWreck gives it.
  AddDrumX(*m, Vec3{0.0f}, radius, 0.16f, 8, Hex(0x1A1A1A), Hex(0x555555));
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Barrel(const Color& colour) {
  auto m = std::make_shared<engine::Mesh>();
  AddDrumY(*m, Vec3{0.0f}, 0.25f, 0.7f, 10, colour, colour * 0.8f);
  AddDrumY(*m, {0, 0.2f, 0}, 0.255f, 0.05f, 10, colour * 0.6f, colour * 0.6f);
  AddDrumY(*m, {0, 0.48f, 0}, 0.255f, 0.05f, 10, colour * 0.6f, colour * 0.6f);
  // Ten sides turn a flat to -z, 0.238 from the axis, and the bands' flats are at 0.243, so the
  // label clears both. It spans y 0.26 to 0.44, between the two bands.
  Panel(*m, {0, 0.35f, -0.252f}, {0, 0, -1}, {0.09f, 0, 0}, {0, 0.09f, 0}, Hex(0xF4D03F));
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Crate() {
  auto m = std::make_shared<engine::Mesh>();
  const Color wood = Hex(0xB7874F), dark = Hex(0x8A6236);
  AddBox(*m, {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, wood, wood);
  for (float s : {-1.0f, 1.0f}) {
    // The two battens cross in one plane, which does not show because they have the same colour.
    Panel(*m, {0, 0.3f, s * 0.302f}, {0, 0, s}, {0.3f, 0, 0}, {0, 0.04f, 0}, dark);
    Panel(*m, {0, 0.3f, s * 0.302f}, {0, 0, s}, {0.04f, 0, 0}, {0, 0.3f, 0}, dark);
  }
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Hydrant() {
  auto m = std::make_shared<engine::Mesh>();
  const Color red = Hex(0xD93025);
  AddDrumY(*m, Vec3{0.0f}, 0.14f, 0.45f, 8, red, red);
  AddDrumY(*m, {0, 0.45f, 0}, 0.1f, 0.1f, 8, red * 0.9f, Hex(0xF1C40F));
  AddBox(*m, {0, 0.3f, 0}, {0.42f, 0.1f, 0.1f}, red * 0.85f, red * 0.85f);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Bench() {
  auto m = std::make_shared<engine::Mesh>();
  const Color wood = Hex(0x9C6B3E), iron = Hex(0x2F3A3F);
  AddBox(*m, {0, 0.42f, 0}, {1.4f, 0.06f, 0.4f}, wood, wood * 0.85f);
  // The back is on the +z side, so whoever sits here faces -z.
  AddBox(*m, {0, 0.7f, 0.18f}, {1.4f, 0.25f, 0.05f}, wood, wood * 0.85f);
  for (float s : {-1.0f, 1.0f}) AddBox(*m, {s * 0.6f, 0.21f, 0.05f}, {0.06f, 0.42f, 0.4f}, iron, iron);
  return Finish(m);
}

std::shared_ptr<engine::Mesh> Bin() {
  auto m = std::make_shared<engine::Mesh>();
  const Color green = Hex(0x2E7D4F);
  AddBox(*m, {0, 0.32f, 0}, {0.42f, 0.64f, 0.42f}, green, green);
  AddBox(*m, {0, 0.68f, 0}, {0.48f, 0.08f, 0.48f}, green * 0.8f, green * 0.8f);
  return Finish(m);
}

}  // namespace TrafficMeshes
