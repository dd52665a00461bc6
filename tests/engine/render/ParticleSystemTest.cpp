// Emission, life and drawing data of particle systems, without any GL.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public EngineTest {
 protected:
  // The long lifetime keeps particles from expiring while a test counts them; tests about ageing
  // set their own. The system plays from creation, so no call to Play is needed before the first
  // frame.
  ParticleSystem& MakeSystem() {
    auto& o = World().CreateObject("Emitter");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.startLifetime = 10.0f;
    ps.Clear();
    return ps;
  }
  static constexpr float Step = 0.25f;  // exact in binary, so rates give whole counts
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCounts) {
  struct Case {
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    float duration;
    bool looping;
    int frames;
    int expected;
  };
  // Burst values are time, count, cycles, interval and probability. The third case fires 5
  // particles at 0.5, 0.75 and 1.0 s, giving 15 within its 8 frames (2 s). The last case runs for
  // 3 s, but its rate of 4 per second counts only during the first.
  const Case cases[] = {
      {8.0f, {}, 5.0f, true, 4, 8},                               // 8 per second for 1 s
      {0.0f, {{0.0f, 30, 1, 0.0f, 1.0f}}, 5.0f, true, 4, 30},     // one burst at the start
      {0.0f, {{0.5f, 5, 3, 0.25f, 1.0f}}, 5.0f, true, 8, 15},     // three cycles
      {0.0f, {{0.0f, 10, 1, 0.0f, 1.0f}}, 1.0f, true, 10, 30},    // repeats each loop: 0, 1, 2 s
      {0.0f, {{0.0f, 10, 1, 0.0f, 1.0f}}, 1.0f, false, 10, 10},   // once without looping
      {4.0f, {}, 1.0f, false, 12, 4},                             // emission stops at the end
  };
  for (const Case& c : cases) {
    // Removes the previous case's system, so references from that pass must not be kept.
    World().Clear(false);
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = c.rate;
    ps.bursts = c.bursts;
    ps.duration = c.duration;
    ps.looping = c.looping;
    Frames(c.frames, Step);
    EXPECT_EQ(ps.ParticleCount(), c.expected) << "rate " << c.rate << ", frames " << c.frames;
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsAndLifetimeEnds) {
  ParticleSystem& ps = MakeSystem();
  ps.rateOverTime = 0.0f;
  ps.maxParticles = 12;
  // The burst asks for 50, but the cap of 12 wins and the rest are dropped.
  ps.bursts = {{0.0f, 50, 1, 0.0f, 1.0f}};
  ps.startLifetime = 1.0f;
  ps.looping = false;
  ps.duration = 0.5f;
  // One step is 0.25 s, still inside the duration of 0.5 s. The four steps that follow take the
  // system past its end and the particles to their full lifetime.
  Frames(1, Step);
  EXPECT_EQ(ps.ParticleCount(), 12);
  EXPECT_TRUE(ps.IsPlaying());
  Frames(4, Step);  // lived 1 s
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());  // past the end with nothing alive
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearEndsParticles) {
  ParticleSystem& ps = MakeSystem();
  // 8 per second is 2 per step: 4 after the first two frames, and 2 again for the single frame
  // after Play.
  ps.rateOverTime = 8.0f;
  Frames(2, Step);
  ps.Stop();
  // Stop ends the playing state at once, even with particles alive. A system that simply runs out,
  // as in the test above, is checked as finished once its particles are gone.
  EXPECT_FALSE(ps.IsPlaying());
  // These four frames would add 8 more if the system were still emitting.
  Frames(4, Step);
  EXPECT_EQ(ps.ParticleCount(), 4);  // still alive, none added
  ps.Clear();
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.Play();
  Frames(1, Step);
  EXPECT_EQ(ps.ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, ProbabilityBurstsRepeatForTheSameSeed) {
  auto run = [&] {
    World().Clear(false);
    // Seeding comes before the system is made, so both runs draw from the start of the same random
    // sequence.
    engine::Random::InitState(42);
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 0.0f;
    // The duration equals one step, so each frame is a full loop and gives the burst one try. This
    // relies on looping being on by default; without it there would be a single try.
    ps.duration = 0.25f;
    ps.bursts = {{0.0f, 1, 1, 0.0f, 0.5f}};
    Frames(40, Step);
    return ps.ParticleCount();
  };
  const int first = run();
  EXPECT_EQ(run(), first);
  // The expected count is 20 with a standard deviation of about 3.2, so the limits lie well
  // outside normal spread and would still catch a probability that is ignored.
  EXPECT_GT(first, 5);  // 40 tries at one half
  EXPECT_LT(first, 35);
}

TEST_F(ParticleSystemTest, ShapesPlaceParticlesInsideThem) {
  ParticleSystem& ps = MakeSystem();
  ps.rateOverTime = 0.0f;
  ps.startSpeed = 0.0f;
  ps.shape = ParticleSystem::ShapeType::Sphere;
  ps.radius = 2.0f;
  // No frame runs after Emit, so the positions checked are the ones the shape gave. The loop
  // covers 200 samples because placement is random.
  ps.Emit(200);
  for (const auto& p : ps.Particles()) EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
  // Empties the system so that the second loop sees cone particles alone.
  ps.Clear();
  ps.shape = ParticleSystem::ShapeType::Cone;
  ps.angle = 30.0f;
  // At speed 1 the velocity is a unit vector, so its z is the cosine of the angle to the cone's
  // axis. For 30 degrees it must be at least 0.866.
  ps.startSpeed = 1.0f;
  ps.Emit(200);
  for (const auto& p : ps.Particles()) {
    EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);  // on the cone's base disc
    EXPECT_GE(p.velocity.z, std::cos(30.0f * engine::Deg2Rad) - 1e-4f);  // inside the cone
  }
}

TEST_F(ParticleSystemTest, GravityAndWorldSpaceMoveParticles) {
  ParticleSystem& ps = MakeSystem();
  ps.rateOverTime = 0.0f;
  ps.startSpeed = 0.0f;
  ps.gravityModifier = 1.0f;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps.shapeEnabled = false;
  ps.Emit(1);
  // The move must come after Emit, since the particle takes its starting place from where the
  // system stands at that moment.
  ps.transform().SetPosition({100, 0, 0});  // world particles stay behind
  Frames(4, Step);
  const auto& p = ps.Particles().at(0);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
  // The distance depends on how the steps are summed. With gravity 9.81 the exact fall is 4.9,
  // while four quarter steps that update speed first give 9.81 * 0.0625 * (1 + 2 + 3 + 4) = 6.1.
  // Hence a bound and not an exact value.
  EXPECT_LT(p.position.y, -4.0f);  // about g/2 after a second of falling
}

TEST_F(ParticleSystemTest, OrbitalSpeedSwirlsParticlesAboutTheSystemsUpAxis) {
  struct Case {
    const char* name;
    ParticleSystem::SimulationSpace space;
    engine::Vec3 systemAt;
  };
  // The second case stands away from the origin to tell the two possible axes apart. Its particle
  // starts at (6, 2.5, 0) and must end at (5, 2.5, -1); turning about the world's origin would
  // give (0, 2.5, -6).
  const Case cases[] = {{"local", ParticleSystem::SimulationSpace::Local, {0, 0, 0}},
                        {"world, about the system where it stands", ParticleSystem::SimulationSpace::World, {5, 2, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 0.0f;
    ps.startSpeed = 0.0f;
    ps.shapeEnabled = true;
    ps.shape = ParticleSystem::ShapeType::Box;
    // A box of zero size is a single point, so the particle starts exactly at shapePosition, at
    // distance 1 from the axis and height 0.5.
    ps.boxSize = engine::Vec3{0.0f};
    ps.shapePosition = {1.0f, 0.5f, 0.0f};
    ps.simulationSpace = c.space;
    ps.orbitalSpeed = 90.0f;
    ps.transform().SetPosition(c.systemAt);
    ps.Emit(1);
    Frames(4, Step);  // a second: a quarter turn, which takes +x to -z; the height stays
    // World-space particles store world positions, so the system's place is taken off before both
    // cases are compared with the same numbers.
    const engine::Vec3 local = ps.Particles().at(0).position -
                               (c.space == ParticleSystem::SimulationSpace::World ? c.systemAt : engine::Vec3{0.0f});
    EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.5f, 1e-4f);
    EXPECT_NEAR(local.z, -1.0f, 1e-4f);
    World().Destroy(ps.gameObject());
    // Destroy is deferred, so a frame of zero length carries it out without advancing time before
    // the next case.
    Frames(1, 0.0f);
  }
}

TEST_F(ParticleSystemTest, DrawsOneInstancedItemWithLifeCurvesApplied) {
  engine::Device::SetScreenSize(800, 600);
  auto& cam = World().CreateObject("Camera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>();
  ParticleSystem& ps = MakeSystem();
  ps.rateOverTime = 0.0f;
  ps.startSpeed = 0.0f;
  ps.startLifetime = 2.0f;
  ps.startSize = 1.0f;
  ps.sizeOverLifetimeEnabled = true;
  ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = engine::Gradient::Between(engine::Color(1, 1, 1, 1), engine::Color(0, 0, 0, 0));
  ps.Emit(500);
  // One second of a two-second life puts both curves at 0.5: size runs from 1 to 3 and gives 2,
  // alpha runs from 1 to 0 and gives 0.5.
  Frames(4, Step);  // half their life

  engine::FrameDraw frame;
  engine::RenderModule::Get().BuildFrame(frame, 800, 600);
  ASSERT_EQ(frame.cameras.size(), 1u);
  ASSERT_EQ(frame.cameras[0].items.size(), 1u);
  const engine::DrawItem& item = frame.cameras[0].items[0];
  EXPECT_EQ(item.kind, engine::DrawKind::Particles);
  EXPECT_EQ(item.count, 500u);
  // The item's first value is an offset into the particle list shared by the whole frame, not into
  // the system's own particles.
  EXPECT_NEAR(frame.particles[item.first].size, 2.0f, 1e-4f);
  EXPECT_NEAR(frame.particles[item.first].color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, SystemsSharingAMaterialAreOneDrawWithAllTheirParticles) {
  engine::Device::SetScreenSize(800, 600);
  auto& cam = World().CreateObject("Camera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>();
  auto smoke = std::make_shared<engine::Material>("Transparent");
  auto sparks = std::make_shared<engine::Material>("Additive");
  // The two materials alternate, so grouping must go by material and not just join neighbours.
  // Expected totals are smoke 10 + 30 = 40, sparks 20 + 40 = 60, and 50 for the local system.
  struct Case {
    std::shared_ptr<engine::Material> material;
    ParticleSystem::SimulationSpace space;
    int particles;
    float x;
  } cases[] = {{smoke, ParticleSystem::SimulationSpace::World, 10, -6.0f},
               {sparks, ParticleSystem::SimulationSpace::World, 20, -3.0f},
               {smoke, ParticleSystem::SimulationSpace::World, 30, 0.0f},
               {sparks, ParticleSystem::SimulationSpace::World, 40, 3.0f},
               {smoke, ParticleSystem::SimulationSpace::Local, 50, 8.0f}};
  for (const Case& c : cases) {
    ParticleSystem& ps = MakeSystem();
    ps.transform().SetPosition({c.x, 0, 0});
    ps.rateOverTime = 0.0f;
    ps.startSpeed = 0.0f;
    ps.simulationSpace = c.space;
    ps.SetSharedMaterial(c.material);
    ps.Emit(c.particles);
  }
  Frames(1, Step);
  engine::FrameDraw frame;
  engine::RenderModule::Get().BuildFrame(frame, 800, 600);
  ASSERT_EQ(frame.cameras.size(), 1u);
  size_t smokeWorld = 0, sparksWorld = 0, local = 0, drawn = 0;
  for (const engine::DrawItem& item : frame.cameras[0].items) {
    ASSERT_EQ(item.kind, engine::DrawKind::Particles);
    drawn += item.count;
    // World-space particles are drawn with an identity matrix, which is what lets several systems
    // share a draw. The local system needs its own matrix, and standing at x 8 makes that matrix
    // differ from identity.
    if (item.model != engine::Mat4{1.0f}) {
      local += item.count;
    } else {
      (item.material == smoke.get() ? smokeWorld : sparksWorld) = item.count;
      for (size_t k = item.first; k < item.first + item.count; ++k)
        EXPECT_LT(frame.particles[k].position.x, 6.0f) << "only world-space systems' particles";
    }
  }
  EXPECT_EQ(frame.cameras[0].items.size(), 3u) << "one draw per material, the local system alone";
  EXPECT_EQ(smokeWorld, 40u);
  EXPECT_EQ(sparksWorld, 60u);
  EXPECT_EQ(local, 50u);
  // Together with the totals above this gives 150: the items account for the whole particle list,
  // with nothing left over.
  EXPECT_EQ(drawn, frame.particles.size());
}

}  // namespace
