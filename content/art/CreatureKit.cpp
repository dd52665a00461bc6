/*
 * Generates faceted creature parts as meshes, hangs them on nested scene objects and writes
 * animation curves that address those objects by path. The shape builders emit separate triangles
 * with their own vertices and colours, Part puts a mesh on an object, and Chain calls Part
 * repeatedly, making each segment the parent of the next. ChainPath has to produce the same names
 * as Chain, since Wave and Keys find their target only through that path. The scene owns the
 * objects; callers get references and pointers to them.
 */
#include "content/art/CreatureKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/base/Curve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace CreatureKit {

using engine::Color;
using engine::Vec3;

namespace {

/// A small, repeatable shade in [0, 1) for facet `i` of a creature seeded `seed`.
float Shade(unsigned i, unsigned seed) {
  // An integer hash whose multiplications wrap modulo 2^32, which is well defined for unsigned.
  // The shifts fold the high bits down because only the low 16 are used at the end. The largest
  // result is 65535/65536, so 1 is never reached.
  unsigned h = i * 2654435761u ^ (seed * 40503u + 0x9e3779b9u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// Gives each triangle three vertices of its own, so neighbouring facets share neither colour nor
// shading and stay flat. Vertices and colours must grow in step, because one index serves both.
// Alpha is forced to 1 whatever the colour passed in carries.
void Triangle(engine::Mesh& m, const Vec3& p, const Vec3& q, const Vec3& r, const Color& c) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Vec3& v : {p, q, r}) {
    m.vertices.push_back(v);
    m.colors.push_back(c.WithAlpha(1.0f));
  }
  m.Triangles().insert(m.Triangles().end(), {base, base + 1, base + 2});
}

}  // namespace

// Each side adds four triangles: two for the wall, one for the top cap and one for the foot. A
// six-sided segment therefore has 24 triangles and 72 vertices.
std::shared_ptr<engine::Mesh> Segment(float length, float r0, float r1, int sides, const Color& a, const Color& b) {
  auto m = std::make_shared<engine::Mesh>();
  // Fewer than three sides would enclose no volume.
  sides = std::max(sides, 3);
  auto ring = [&](int i, float y, float r) {
    // The modulo makes the last facet end on exactly the same point as the first begins; the
    // cosine of a full turn in floats could leave a hairline gap.
    const float angle = 2.0f * engine::Pi * static_cast<float>(i % sides) / static_cast<float>(sides);
    return Vec3{std::cos(angle) * r, y, std::sin(angle) * r};
  };
  const Vec3 foot{0.0f, 0.0f, 0.0f}, top{0.0f, length, 0.0f};
  for (int i = 0; i < sides; ++i) {
    // With an odd side count the first and last facets are neighbours and both get `a`: five sides
    // give a, b, a, b, a.
    const Color c = (i % 2 == 0) ? a : b;
    const Vec3 p0 = ring(i, 0.0f, r0), p1 = ring(i + 1, 0.0f, r0), q0 = ring(i, length, r1), q1 = ring(i + 1, length, r1);
    Triangle(*m, p0, q0, q1, c);
    Triangle(*m, p0, q1, p1, c);
    // The caps are fans around the centre point, the top slightly brighter than the wall and the
    // foot darker, which suggests light from above.
    Triangle(*m, top, q1, q0, c * 1.1f);
    Triangle(*m, foot, p0, p1, c * 0.7f);
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<engine::Mesh> Blob(const Vec3& radii, int slices, int stacks, const Color& a, const Color& b,
                                   unsigned seed) {
  auto m = std::make_shared<engine::Mesh>();
  slices = std::max(slices, 4);
  stacks = std::max(stacks, 2);
  // Stack 0 is the top pole and stack `stacks` the bottom one; the slice wraps around so that the
  // seam closes exactly.
  auto point = [&](int stack, int slice) {
    const float v = engine::Pi * static_cast<float>(stack) / static_cast<float>(stacks);
    const float u = 2.0f * engine::Pi * static_cast<float>(slice % slices) / static_cast<float>(slices);
    return Vec3{std::sin(v) * std::cos(u) * radii.x, std::cos(v) * radii.y, std::sin(v) * std::sin(u) * radii.z};
  };
  // Counts the triangles emitted, giving each its own shade; the same seed and resolution always
  // reproduce the same colouring.
  unsigned k = 0;
  for (int st = 0; st < stacks; ++st)
    for (int sl = 0; sl < slices; ++sl) {
      const Vec3 p00 = point(st, sl), p01 = point(st, sl + 1), p10 = point(st + 1, sl), p11 = point(st + 1, sl + 1);
      // A quad touching a pole has one edge shrunk to a point, so one of its two triangles would
      // have no area. These conditions drop it at each end: 8 slices and 4 stacks give 8 * (3 + 3)
      // = 48 triangles.
      if (st > 0) Triangle(*m, p00, p01, p11, Color::Lerp(a, b, Shade(++k, seed)));
      if (st + 1 < stacks) Triangle(*m, p00, p11, p10, Color::Lerp(a, b, Shade(++k, seed)));
    }
  m->RecalculateBounds();
  return m;
}

// Each spike is three side triangles with no base, so it is meant to stand on or in another part.
// A count of zero yields a mesh without triangles.
std::shared_ptr<engine::Mesh> Spikes(int count, float radius, float width, float height, const Color& c) {
  auto m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < count; ++i) {
    const float angle = 2.0f * engine::Pi * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
    const Vec3 at{std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
    const Vec3 tip = at + Vec3{0.0f, height, 0.0f};
    const float h = width * 0.5f;
    // An equilateral foot with its corners `h` from the centre; 0.87 approximates the sine of 60
    // degrees. Every spike is turned the same way, not outward along the ring.
    const Vec3 corners[3] = {at + Vec3{h, 0, 0}, at + Vec3{-h * 0.5f, 0, h * 0.87f}, at + Vec3{-h * 0.5f, 0, -h * 0.87f}};
    for (int s = 0; s < 3; ++s) Triangle(*m, corners[s], tip, corners[(s + 1) % 3], c * (0.8f + 0.1f * static_cast<float>(s)));
  }
  m->RecalculateBounds();
  return m;
}

// One instance for the whole process: changing a property on it changes every part that uses it.
std::shared_ptr<engine::Material> Flesh() {
  static auto m = std::make_shared<engine::Material>("Lit");
  return m;
}

// Makes a new material per call, so two glows can differ in colour. Parts that should share one
// must be given the same returned pointer.
std::shared_ptr<engine::Material> Glow(const Color& colour) {
  auto m = std::make_shared<engine::Material>("Additive");
  m->SetColor("_Colour", colour);
  m->SetFloat("_EmissionAmount", 1.0f);
  return m;
}

engine::GameObject& Part(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                         std::shared_ptr<engine::Mesh> mesh, const Vec3& localPosition, const Vec3& localEuler,
                         std::shared_ptr<engine::Material> material) {
  engine::GameObject& go = scene.CreateObject(name, parent);
  go.transform().SetLocalPosition(localPosition);
  go.transform().SetLocalEulerAngles(localEuler);
  // Without a mesh the object is a bare joint with no renderer, and any material passed in is
  // ignored.
  if (mesh) {
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(material ? std::move(material) : Flesh());
  }
  return go;
}

// Only the first segment takes `localPosition` and `localEuler`; the rest are placed relative to
// the one before, so turning a segment carries along everything after it. A count of zero returns
// an empty list.
std::vector<engine::GameObject*> Chain(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                       int count, float segmentLength, float r0, float r1, const Color& a,
                                       const Color& b, const Vec3& localPosition, const Vec3& localEuler) {
  std::vector<engine::GameObject*> segments;
  engine::Transform* at = &parent;
  for (int i = 0; i < count; ++i) {
    // Fractions of the chain at the segment's foot and top. With count 4, r0 = 1.0 and r1 = 0.2,
    // segment 0 tapers from 1.0 to 0.8 and segment 3 from 0.4 to 0.2, so each top matches the next
    // foot.
    const float k0 = static_cast<float>(i) / static_cast<float>(count), k1 = static_cast<float>(i + 1) / static_cast<float>(count);
    const float bottom = r0 + (r1 - r0) * k0, top = r0 + (r1 - r0) * k1;
    // Later segments start at 96% of the previous length; the small overlap helps hide the gap
    // that opens when a joint bends.
    engine::GameObject& s =
        Part(scene, at, name + std::to_string(i), Segment(segmentLength, bottom, top, 6, a, b),
             i == 0 ? localPosition : Vec3{0.0f, segmentLength * 0.96f, 0.0f}, i == 0 ? localEuler : Vec3{0.0f});
    segments.push_back(&s);
    at = &s.transform();
  }
  return segments;
}

// Lists every ancestor, because each segment is nested in the one before: index 2 of "Arm" under
// prefix "Body" gives "Body/Arm0/Arm1/Arm2". A negative index returns the prefix alone.
std::string ChainPath(const std::string& name, int index, const std::string& prefix) {
  std::string path = prefix;
  for (int i = 0; i <= index; ++i) {
    if (!path.empty()) path += '/';
    path += name + std::to_string(i);
  }
  return path;
}

void Wave(engine::AnimationClip& clip, const std::string& path, const std::string& property, float length,
          float centre, float amplitude, float period, float phase, int keysPerPeriod) {
  std::vector<std::pair<float, float>> points;
  // Rounds up so that keys are never further apart than asked: length 2, period 1 and 8 keys per
  // period give 16 intervals and 17 keys. At least two intervals are made however short the clip.
  // The period must not be zero.
  const int n = std::max(2, static_cast<int>(std::ceil(length / period * static_cast<float>(keysPerPeriod))));
  // Includes `n`, so the last key falls on the clip's end.
  for (int i = 0; i <= n; ++i) {
    const float t = length * static_cast<float>(i) / static_cast<float>(n);
    // The phase is a fraction of a period, not an angle: 0.25 starts the wave at its crest for a
    // positive amplitude.
    points.emplace_back(t, centre + amplitude * std::sin(2.0f * engine::Pi * (t / period + phase)));
  }
  clip.SetCurve(path, "", property, engine::Curve::Smooth(points));
}

// Passes the given points on unchanged, for motion that a sine does not fit.
void Keys(engine::AnimationClip& clip, const std::string& path, const std::string& property,
          const std::vector<std::pair<float, float>>& points) {
  clip.SetCurve(path, "", property, engine::Curve::Smooth(points));
}

}  // namespace CreatureKit
