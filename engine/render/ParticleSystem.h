#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleCollisionEvent.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

/// Emits, moves and draws camera-facing particles; one instanced draw per system.
/// Time runs on the scaled frame time. Random choices use the global generator, so a
/// seeded run repeats exactly. With collision on, particles bounce off colliders on the
/// `collidesWith` layers; each frame the emitter's behaviours get OnParticleCollision
/// once per object hit, and so do the behaviours of each object hit (with the emitter).
class ParticleSystem final : public Renderer {
 public:
  /// A constant, or a value picked uniformly between two for each particle.
  struct FloatRange {
    float min = 0.0f, max = 0.0f;
    FloatRange(float constant = 0.0f) : min(constant), max(constant) {}
    FloatRange(float a, float b) : min(a), max(b) {}
    float Pick() const;
    bool operator==(const FloatRange&) const = default;
  };
  /// A constant colour, or one picked between two for each particle.
  struct ColorRange {
    Color min = Color::White(), max = Color::White();
    bool random = false;
    ColorRange(const Color& constant = Color::White()) : min(constant), max(constant) {}
    ColorRange(const Color& a, const Color& b) : min(a), max(b), random(true) {}
    Color Pick() const;
  };
  /// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
  struct Burst {
    float time = 0.0f;         ///< seconds into the cycle, 0 to `duration`
    int count = 10;            ///< particles per burst, 0 or more
    int cycles = 1;            ///< bursts per cycle, 1 or more
    float interval = 0.01f;    ///< seconds between the cycles' bursts, above 0
    float probability = 1.0f;  ///< chance that a burst happens, 0 to 1
  };
  enum class ShapeType { None, Cone, Sphere, Box };
  enum class SimulationSpace { Local, World };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // Main.
  float duration = 5.0f;                  ///< seconds of one emission cycle, above 0
  bool looping = true;                    ///< cycles again after `duration`
  bool playOnAwake = true;                ///< starts playing when enabled
  float startDelay = 0.0f;                ///< seconds before the first cycle, 0 or more
  FloatRange startLifetime{5.0f};         ///< seconds a particle lives, above 0
  FloatRange startSpeed{5.0f};            ///< m/s along the shape's emission direction
  FloatRange startSize{1.0f};             ///< m across as drawn, 0 or more
  FloatRange startRotation{0.0f};         ///< degrees about the view axis
  ColorRange startColor{Color::White()};  ///< colour and alpha at birth, 0 to 1 each
  float gravityModifier = 0.0f;           ///< share of the physics gravity applied (negative rises)
  SimulationSpace simulationSpace = SimulationSpace::Local;  ///< whether live particles move with the system
  float simulationSpeed = 1.0f;           ///< factor on the frame time, 0 or more
  int maxParticles = 1000;                ///< live particles at most; emission beyond it is dropped

  // Emission.
  bool emissionEnabled = true;  ///< off: neither the rate nor the bursts emit
  float rateOverTime = 10.0f;   ///< particles per second, 0 or more
  std::vector<Burst> bursts;    ///< extra particles at set times of each cycle

  // Shape: cones open along local +z with `angle` degrees from a disc of `radius`;
  // spheres emit from their volume outwards; boxes from their volume along +z.
  bool shapeEnabled = true;            ///< off: every particle starts at `shapePosition`, along the shape's +z
  ShapeType shape = ShapeType::Cone;
  float angle = 25.0f;                 ///< cone: degrees from +z, 0 to 90
  float radius = 1.0f;                 ///< cone disc and sphere: m, 0 or more
  Vec3 boxSize{1.0f};                  ///< box: m along each local axis
  Vec3 shapePosition{0.0f};            ///< m from the system's origin, local
  Vec3 shapeRotation{0.0f};            ///< Euler degrees, local

  // Swirl: every particle turns about the system's own +y axis (through its origin, where the
  // system is now) at this many degrees per second, velocity and all. 0 is no swirl.
  float orbitalSpeed = 0.0f;  ///< degrees per second about +y, either sign

  // Over the particle's life (time 0 at birth, 1 at death).
  bool sizeOverLifetimeEnabled = false;
  Curve sizeOverLifetime = Curve::Constant(1.0f);  ///< factor on the start size by life, 0 to 1
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;                      ///< factor on the start colour by life, 0 to 1

  // Collision with the physics world.
  bool collisionEnabled = false;
  int collidesWith = -1;       ///< layer mask of the colliders hit (-1: all)
  float bounce = 0.5f;         ///< share of the speed into the surface kept, reflected, 0 to 1
  float dampen = 0.0f;         ///< share of the speed lost at each hit, 0 to 1
  float lifetimeLoss = 0.0f;   ///< share of the start lifetime lost at each hit, 0 to 1
  float radiusScale = 0.5f;    ///< collision radius as a share of the drawn radius, 0 or more
  bool sendCollisionMessages = true;  ///< OnParticleCollision to the emitter's and the hit objects' behaviours

  // Drawing.
  ParticleShape particleShape = ParticleShape::Soft;  ///< the sprite each particle draws

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other) = default;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Starts (or resumes) playing, from the beginning unless paused; children too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);

  /// Playing: emitting, or not yet past the end with particles still alive.
  bool IsPlaying() const;
  bool IsPaused() const { return _run->paused; }
  bool IsEmitting() const;
  bool IsStopped() const { return !IsPlaying() && !_run->paused; }
  /// Emitting or holding live particles.
  bool IsAlive() const { return IsEmitting() || !_run->particles.empty(); }
  /// Seconds into the current cycle.
  float Time() const { return _run->time; }
  void SetTime(float seconds) { _run->time = seconds; }
  int ParticleCount() const { return static_cast<int>(_run->particles.size()); }

  /// This frame's collisions with `other` (by the collider's object or its body's object).
  int GetCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& events) const;

  /// One live particle, in the simulation space.
  struct Particle {
    Vec3 position{0.0f};           ///< m, in the simulation space
    Vec3 velocity{0.0f};           ///< m/s, in the simulation space
    Color color = Color::White();  ///< at birth, 0 to 1 each
    float size = 1.0f;             ///< m across at birth
    float rotation = 0.0f;         ///< radians about the view axis
    float lifetime = 1.0f;         ///< seconds, above 0
    float age = 0.0f;              ///< seconds since birth, 0 to `lifetime`
  };
  const std::vector<Particle>& Particles() const { return _run->particles; }

  engine::Bounds Bounds() const override;
  void CollectDraws(DrawContext& context) const override;
  void Advance(float deltaTime) override;
  bool Animated() const override { return true; }

 protected:
  const Material& DefaultMaterial() const override;

 private:
  struct HitRecord {
    Ref<GameObject> object;      // the collider's object
    Ref<GameObject> bodyObject;  // the object of the collider's body, when it has one
    ParticleCollisionEvent event;
  };
  struct Run {
    std::vector<Particle> particles;
    std::vector<HitRecord> hits;  // this frame's
    float time = 0.0f;
    float emitCarry = 0.0f;
    float delayLeft = 0.0f;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};
  };
  void Spawn(int count);
  void EmitFor(float from, float to);
  void Collide(float deltaTime);
  void UpdateBounds();
  template <class F>
  void ForTree(bool withChildren, F&& f);

  mutable Unshared<Run> _run;
};

}  // namespace engine
