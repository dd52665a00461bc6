/*
 * Simulates particles and hands them to the renderer. Advance is the step: it ages and moves the
 * live ones, through Collide when collisions are on, then runs the emitter's clock through EmitFor
 * and Spawn, refreshes the bounds and reports hits. Play, Stop and Pause mostly set the flags and
 * clocks that Advance reads. Positions and velocities are kept in world or object space according
 * to simulationSpace, so each method converts where it needs the other.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// A fixed range draws no random number, so it does not shift the random sequence.
float ParticleSystem::FloatRange::Pick() const { return min == max ? min : Random::Range(min, max); }

// One random value blends all channels together, so the result lies on the line between the two
// colours.
Color ParticleSystem::ColorRange::Pick() const {
  if (!random) return min;
  return Color::Lerp(min, max, Random::Value());
}

void ParticleSystem::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("duration", duration);
  v("looping", looping);
  v("playOnAwake", playOnAwake);
  v("startDelay", startDelay);
  v("startLifetime.min", startLifetime.min);
  v("startLifetime.max", startLifetime.max);
  v("startSpeed.min", startSpeed.min);
  v("startSpeed.max", startSpeed.max);
  v("startSize.min", startSize.min);
  v("startSize.max", startSize.max);
  v("startRotation.min", startRotation.min);
  v("startRotation.max", startRotation.max);
  v("startColor.min", startColor.min);
  v("startColor.max", startColor.max);
  v("startColor.random", startColor.random);
  v("gravityModifier", gravityModifier);
  v("simulationSpace", simulationSpace);
  v("simulationSpeed", simulationSpeed);
  v("maxParticles", maxParticles);
  v("emissionEnabled", emissionEnabled);
  v("rateOverTime", rateOverTime);
  v("shapeEnabled", shapeEnabled);
  v("shape", shape);
  v("angle", angle);
  v("radius", radius);
  v("boxSize", boxSize);
  v("shapePosition", shapePosition);
  v("shapeRotation", shapeRotation);
  v("orbitalSpeed", orbitalSpeed);
  v("sizeOverLifetimeEnabled", sizeOverLifetimeEnabled);
  v("sizeOverLifetime", sizeOverLifetime);
  v("colorOverLifetimeEnabled", colorOverLifetimeEnabled);
  v("collisionEnabled", collisionEnabled);
  v("collidesWith", collidesWith);
  v("bounce", bounce);
  v("dampen", dampen);
  v("lifetimeLoss", lifetimeLoss);
  v("radiusScale", radiusScale);
  v("sendCollisionMessages", sendCollisionMessages);
  v("particleShape", particleShape);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // Switched off, a system stops and loses its particles, as if it had never played.
  Run& r = *_run;
  r.particles.clear();
  r.hits.clear();
  r.playing = r.emitting = r.paused = false;
  r.time = 0.0f;
  Renderer::OnDisable();
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(false)) f(*p);
}

// A paused system resumes with its clock, delay and carry untouched, and one that is still
// emitting is left alone, so repeated calls do not restart the cycle. One that has finished
// emitting but has live particles begins a new cycle and keeps them.
void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    Run& r = *p._run;
    if (r.paused) {
      r.paused = false;
      return;
    }
    if (r.playing && r.emitting) return;
    r.playing = r.emitting = true;
    r.time = 0.0f;
    r.emitCarry = 0.0f;
    r.delayLeft = std::max(0.0f, p.startDelay);
  });
}

// Without StopEmittingAndClear the live particles fly on, because Advance ages and moves them
// whether or not the system is playing. Stopping also lifts a pause.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    Run& r = *p._run;
    r.playing = r.emitting = r.paused = false;
    r.time = 0.0f;
    if (behavior == StopBehavior::StopEmittingAndClear) r.particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // An idle, empty system is not marked: the next Play would take the mark for a pause, lift it
    // and start nothing.
    if (p._run->playing || !p._run->particles.empty()) p._run->paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    p._run->particles.clear();
    p.UpdateBounds();
  });
}

// Works on a stopped system too, as it bypasses the emitter's clock. The bounds are refreshed here
// so that they cover the newborns before the next Advance.
void ParticleSystem::Emit(int count) {
  Spawn(count);
  UpdateBounds();
}

bool ParticleSystem::IsPlaying() const { return _run->playing && !_run->paused; }
bool ParticleSystem::IsEmitting() const { return _run->playing && _run->emitting && !_run->paused; }

void ParticleSystem::Spawn(int count) {
  Run& r = *_run;
  // Requests beyond the limit are dropped, not postponed: with maxParticles 100 and 95 alive,
  // asking for 20 makes 5.
  const int room = std::max(0, maxParticles - static_cast<int>(r.particles.size()));
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = simulationSpace == SimulationSpace::World;
  const Transform& t = transform();
  const Mat4 shapeMatrix = TRS(shapePosition, Euler(shapeRotation), Vec3{1.0f});
  // In world space the object's matrix is applied once, at birth, so particles do not follow the
  // object afterwards. In object space only the shape's offset goes in here, and the object's
  // matrix is applied when drawing.
  const Mat4 toWorld = world ? t.LocalToWorldMatrix() * shapeMatrix : shapeMatrix;
  // Built from rotations alone, so the object's scale does not bend the start direction.
  const Mat3 dirMatrix = world ? glm::mat3_cast(t.Rotation() * Euler(shapeRotation)) : glm::mat3_cast(Euler(shapeRotation));
  for (int i = 0; i < count; ++i) {
    Vec3 pos{0.0f}, dir{0.0f, 0.0f, 1.0f};
    if (shapeEnabled) {
      switch (shape) {
        case ShapeType::None: break;
        case ShapeType::Cone: {
          const float theta = Random::Range(0.0f, 2.0f * Pi);
          // The square root spreads particles evenly over the disc, whose area grows with the
          // radius squared: a random 0.25 gives 0.5, and a quarter of the area lies within half
          // the radius.
          const float f = std::sqrt(Random::Value());
          pos = Vec3{std::cos(theta), std::sin(theta), 0.0f} * (f * radius);
          // Particles further out lean further out, up to the cone's angle at the rim.
          const float tilt = angle * f * Deg2Rad;
          dir = Vec3{std::sin(tilt) * std::cos(theta), std::sin(tilt) * std::sin(theta), std::cos(tilt)};
          break;
        }
        case ShapeType::Sphere: {
          pos = Random::InsideUnitSphere() * radius;
          // A point at the very centre has no direction to normalise, so it gets a random one.
          dir = glm::length(pos) > 1e-5f ? glm::normalize(pos) : Random::OnUnitSphere();
          break;
        }
        case ShapeType::Box:
          pos = Vec3{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)} * boxSize;
          break;
      }
    }
    Particle p;
    p.position = Vec3(toWorld * Vec4(pos, 1.0f));
    p.velocity = Normalized(dirMatrix * dir) * startSpeed.Pick();
    // The floor keeps the division by lifetime in CollectDraws away from zero.
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    p.size = startSize.Pick();
    p.rotation = startRotation.Pick() * Deg2Rad;
    p.color = startColor.Pick();
    r.particles.push_back(p);
  }
}

void ParticleSystem::EmitFor(float from, float to) {
  // Emission between two moments of the current cycle, [from, to).
  if (!emissionEnabled) return;
  Run& r = *_run;
  // Carries the fraction between steps so that low rates still emit: at 10 per second and steps of
  // 0.0625 s, the first adds 0.625 and makes none, the second reaches 1.25, makes one and keeps
  // 0.25.
  r.emitCarry += std::max(0.0f, rateOverTime) * (to - from);
  const int n = static_cast<int>(std::floor(r.emitCarry));
  r.emitCarry -= static_cast<float>(n);
  Spawn(n);
  for (const Burst& b : bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      // Time 0.5, interval 0.2 and 3 cycles fall due at 0.5, 0.7 and 0.9. The half-open test fires
      // a burst on the border of two steps once, and one due at or after the cycle's end not at
      // all.
      const float bt = b.time + static_cast<float>(c) * b.interval;
      if (bt >= from && bt < to && (b.probability >= 1.0f || Random::Value() < b.probability)) Spawn(b.count);
    }
}

void ParticleSystem::Advance(float deltaTime) {
  Run& r = *_run;
  // Cleared before the pause check, so GetCollisionEvents reports the latest step's hits and none
  // after a paused one.
  r.hits.clear();
  if (r.paused) return;
  const float dt = deltaTime * std::max(0.0f, simulationSpeed);

  // Existing particles age and move.
  const Vec3 gravityWorld = Physics::Gravity() * gravityModifier;
  // Velocities in object space need gravity in that space too; only the object's rotation is
  // undone, not its scale.
  const Vec3 gravity = simulationSpace == SimulationSpace::World
                           ? gravityWorld
                           : glm::inverse(transform().Rotation()) * gravityWorld;
  auto& ps = r.particles;
  for (size_t i = 0; i < ps.size();) {
    Particle& p = ps[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, and the index stays put so that the moved one is aged as
      // well. The order of particles is therefore not kept.
      p = ps.back();
      ps.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    ++i;
  }
  if (orbitalSpeed != 0.0f && !ps.empty()) {
    const bool world = simulationSpace == SimulationSpace::World;
    const Vec3 axis = world ? transform().Up() : Vec3{0.0f, 1.0f, 0.0f};
    const Vec3 centre = world ? transform().Position() : Vec3{0.0f};
    // Degrees per second: a speed of 90 over 0.5 s turns by 45 degrees. Position and velocity turn
    // together, so the path curves around the axis.
    const Quat turn = glm::angleAxis(orbitalSpeed * Deg2Rad * dt, axis);
    for (Particle& p : ps) {
      p.position = centre + turn * (p.position - centre);
      p.velocity = turn * p.velocity;
    }
  }
  if (collisionEnabled)
    Collide(dt);
  else
    for (Particle& p : ps) p.position += p.velocity * dt;

  // Then the emitter runs its clock; newborns start where they are made.
  if (r.playing && r.emitting && dt > 0.0f) {
    float remaining = dt;
    // The delay uses up part of the step: 0.1 s left in a step of 0.25 s leaves 0.15 s for
    // emission.
    if (r.delayLeft > 0.0f) {
      const float d = std::min(r.delayLeft, remaining);
      r.delayLeft -= d;
      remaining -= d;
    }
    // The floor makes each pass of the loop below use up time; a looping system of zero duration
    // would otherwise never leave it.
    const float length = std::max(duration, 1e-3f);
    // A step may span several cycles. With duration 1, clock 0.9 and 0.3 s remaining, a looping
    // system emits for [0.9, 1), then for about [0, 0.2).
    while (remaining > 0.0f) {
      const float from = r.time;
      if (from + remaining < length) {
        EmitFor(from, from + remaining);
        r.time = from + remaining;
        break;
      }
      // The cycle ends inside this step.
      EmitFor(from, length);
      remaining -= length - from;
      r.time = length;
      if (!looping) {
        r.emitting = false;
        break;
      }
      r.time = 0.0f;
    }
  }
  // A system that has finished emitting counts as playing until its last particle dies.
  if (r.playing && !r.emitting && ps.empty()) r.playing = false;
  UpdateBounds();

  if (!r.hits.empty() && sendCollisionMessages) {
    // One call per object hit, on both sides.
    std::vector<Ref<GameObject>> objects;
    // Many particles may hit the same object in one step, so objects are gathered without repeats
    // before any handler runs.
    for (const HitRecord& h : r.hits)
      if (h.object && std::find(objects.begin(), objects.end(), h.object) == objects.end()) objects.push_back(h.object);
    Ref<GameObject> self(gameObject());
    for (auto& o : objects) {
      if (!o || !self) continue;
      for (Behaviour* b : self->GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) b->OnParticleCollision(*o);
      // Handlers can destroy either object, so both references are tested again before the second
      // side is called.
      if (!o || !self) continue;
      for (Behaviour* b : o->GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) b->OnParticleCollision(*self);
    }
  }
}

// Matches the collider's object or its rigidbody's, so asking for a body also finds hits on
// colliders that sit on other objects.
int ParticleSystem::GetCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& events) const {
  events.clear();
  for (const HitRecord& h : _run->hits)
    if (h.object.Get() == &other || h.bodyObject.Get() == &other) events.push_back(h.event);
  return static_cast<int>(events.size());
}

// The box is in world space whatever the simulation space, and shrinks to the object's position
// when no particles live.
void ParticleSystem::UpdateBounds() {
  Run& r = *_run;
  const Transform& t = transform();
  if (r.particles.empty()) {
    r.boundsMin = r.boundsMax = t.Position();
    return;
  }
  const bool world = simulationSpace == SimulationSpace::World;
  const Mat4& m = t.LocalToWorldMatrix();
  Vec3 mn{1e30f}, mx{-1e30f};
  float maxSize = 0.0f;
  for (const Particle& p : r.particles) {
    const Vec3 w = world ? p.position : Vec3(m * Vec4(p.position, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
    maxSize = std::max(maxSize, p.size);
  }
  if (sizeOverLifetimeEnabled) {
    float peak = 0.0f;
    // Scales the largest start size by the highest key, but never below 1: keys of 0.5 and 2
    // double the padding, while a curve that only shrinks leaves it as it is.
    for (const Keyframe& k : sizeOverLifetime.Keys()) peak = std::max(peak, k.value);
    maxSize *= std::max(peak, 1.0f);
  }
  // Half the diagonal covers a quad at any rotation.
  const Vec3 pad{maxSize * 0.7072f};
  r.boundsMin = mn - pad;
  r.boundsMax = mx + pad;
}

engine::Bounds ParticleSystem::Bounds() const { return engine::Bounds::FromMinMax(_run->boundsMin, _run->boundsMax); }

void ParticleSystem::CollectDraws(DrawContext& context) const {
  const auto& ps = _run->particles;
  if (ps.empty()) return;
  auto& out = context.frame.particles;
  DrawItem item;
  item.kind = DrawKind::Particles;
  item.material = MaterialFor(0);
  item.queue = item.material->RenderQueue();
  item.sortingOrder = sortingOrder;
  item.viewDepth = ViewDepth(context.camera, Bounds().center);
  item.model = simulationSpace == SimulationSpace::World ? Mat4{1.0f} : transform().LocalToWorldMatrix();
  // Marks this system's range in the list shared by the whole frame, so it must be read before the
  // loop appends.
  item.first = out.size();
  item.count = ps.size();
  item.shape = particleShape;
  out.reserve(out.size() + ps.size());
  for (const Particle& p : ps) {
    // The share of life used, which the curves are read at: age 1.5 of lifetime 2 gives 0.75.
    const float life = p.age / p.lifetime;
    ParticleInstance inst;
    inst.position = p.position;
    inst.size = sizeOverLifetimeEnabled ? p.size * sizeOverLifetime.Evaluate(life) : p.size;
    inst.color = colorOverLifetimeEnabled ? p.color * colorOverLifetime.Evaluate(life) : p.color;
    inst.rotation = p.rotation;
    out.push_back(inst);
  }
  context.camera.items.push_back(std::move(item));
}

void ParticleSystem::Collide(float dt) {
  // Each particle sweeps a ray along its step; a hit puts it back on the surface and
  // reflects its speed into the surface, scaled by `bounce`.
  Run& r = *_run;
  const bool world = simulationSpace == SimulationSpace::World;
  const Mat4& toWorld = transform().LocalToWorldMatrix();
  const Mat4 toLocal = world ? Mat4{1.0f} : glm::inverse(toWorld);
  for (Particle& p : r.particles) {
    // Rays are cast in world space, so object-space particles are converted here and back after a
    // hit. The velocity goes through with w = 0, which leaves out the translation.
    const Vec3 from = world ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
    const Vec3 velocity = world ? p.velocity : Vec3(toWorld * Vec4(p.velocity, 0.0f));
    const Vec3 move = velocity * dt;
    const float distance = glm::length(move);
    // Treats the particle as a ball of half its scaled size. The ray is longer by this much, so a
    // hit registers when the rim, not the centre, would reach the surface.
    const float pad = std::max(0.0f, p.size * radiusScale * 0.5f);
    RaycastHit hit;
    // A step this short is moved without a test, which also avoids dividing by a zero distance.
    if (distance < 1e-6f ||
        !Physics::Raycast(from, move / distance, hit, distance + pad, collidesWith, QueryTriggerInteraction::Ignore)) {
      p.position += p.velocity * dt;
      continue;
    }
    const Vec3 n = Normalized(hit.normal);
    const Vec3 into = n * glm::dot(velocity, n);
    // Velocity (3, -4, 0) on a floor with normal (0, 1, 0) and bounce 0.5 becomes (3, 2, 0);
    // dampen 0.5 then halves it to (1.5, 1, 0).
    const Vec3 bounced = ((velocity - into) - into * bounce) * (1.0f - Clamp01(dampen));
    const Vec3 rest = hit.point + n * pad;
    p.position = world ? rest : Vec3(toLocal * Vec4(rest, 1.0f));
    p.velocity = world ? bounced : Vec3(toLocal * Vec4(bounced, 0.0f));
    // Charged as a share of the full lifetime: 0.25 on a lifetime of 2 adds 0.5 to the age. The
    // hit is recorded even if it ends the particle.
    p.age += Clamp01(lifetimeLoss) * p.lifetime;
    HitRecord record;
    if (hit.collider) {
      record.object = Ref<GameObject>(&hit.collider->gameObject());
      record.event.collider = Ref<Collider>(hit.collider);
    }
    if (hit.rigidbody) record.bodyObject = Ref<GameObject>(&hit.rigidbody->gameObject());
    record.event.intersection = hit.point;
    record.event.normal = n;
    // The world-space velocity before the bounce.
    record.event.velocity = velocity;
    r.hits.push_back(std::move(record));
  }
  // Particles that lost their life in a hit die now.
  std::erase_if(r.particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

const Material& ParticleSystem::DefaultMaterial() const {
  // Built on the first call; later calls return the same object.
  static const Material transparent("Transparent");
  return transparent;
}

}  // namespace engine
