#pragma once
// Creatures built as jointed rigid parts: each part a low-poly mesh on its own object, the
// parts nested as the creature's skeleton (body, head, limbs, segments), and animation
// clips keyed on the parts' local transforms. A new creature is a few calls: its parts,
// its chains, and the waves and keys of its clips.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Mesh.h"

namespace engine {
class AnimationClip;
class GameObject;
class Material;
class Scene;
class Transform;
}  // namespace engine

namespace CreatureKit {

/// A faceted, tapering limb or body segment along +y from 0 to `length`: `sides` flat
/// faces, radius `r0` at its foot and `r1` at its top, alternate faces shaded `a` and `b`,
/// closed at both ends.
std::shared_ptr<engine::Mesh> Segment(float length, float r0, float r1, int sides, const engine::Color& a,
                                      const engine::Color& b);
/// A faceted ellipsoid (a head, a body, a cloud of flesh) of the given radii around the
/// origin, each facet its own shade between `a` and `b`.
std::shared_ptr<engine::Mesh> Blob(const engine::Vec3& radii, int slices, int stacks, const engine::Color& a,
                                   const engine::Color& b, unsigned seed);
/// A ring of `count` cones pointing along +y around a circle of `radius` (teeth, spikes,
/// suckers), each `height` tall and `width` wide at its foot.
std::shared_ptr<engine::Mesh> Spikes(int count, float radius, float width, float height, const engine::Color& c);

/// The lit material every part shares; `Glow()` an emissive one for eyes and beams.
std::shared_ptr<engine::Material> Flesh();
std::shared_ptr<engine::Material> Glow(const engine::Color& colour);

/// A part: a child of `parent` (or a root when null) at `localPosition`, turned by
/// `localEuler` degrees, drawing `mesh` with `material` (the shared flesh when null).
engine::GameObject& Part(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                         std::shared_ptr<engine::Mesh> mesh, const engine::Vec3& localPosition,
                         const engine::Vec3& localEuler = engine::Vec3{0.0f},
                         std::shared_ptr<engine::Material> material = nullptr);

/// A jointed chain of `count` segments hanging from `parent`, each the child of the one
/// before at the top of it, tapering from `r0` to `r1` over the chain. Segment i is named
/// "<name><i>". Returns the segments, root first.
std::vector<engine::GameObject*> Chain(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                       int count, float segmentLength, float r0, float r1, const engine::Color& a,
                                       const engine::Color& b, const engine::Vec3& localPosition = engine::Vec3{0.0f},
                                       const engine::Vec3& localEuler = engine::Vec3{0.0f});
/// The animation path from the chain's parent to its segment `index`: "Arm0/Arm1/Arm2".
std::string ChainPath(const std::string& name, int index, const std::string& prefix = "");

/// Keys a smooth sine wave on `property` of the part at `path` over the clip's `length`:
/// centre + amplitude * sin(2 pi (t / period + phase)), sampled `keysPerPeriod` times a
/// period. With a period that divides the length the looping clip joins without a jump.
void Wave(engine::AnimationClip& clip, const std::string& path, const std::string& property, float length,
          float centre, float amplitude, float period, float phase, int keysPerPeriod = 8);
/// Keys smooth points (time, value) on `property` of the part at `path`.
void Keys(engine::AnimationClip& clip, const std::string& path, const std::string& property,
          const std::vector<std::pair<float, float>>& points);

}  // namespace CreatureKit
