// Particles against the physics world: bounces, layers and the notifications on both sides.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// Sits on both the floor and the emitter, so one class records the notifications of either side.
// Each call adds an entry, which lets the tests check how often it was called as well as by whom.
class HitLog final : public engine::Behaviour {
 public:
  std::vector<std::string> hits;  // names of the other objects
  void OnParticleCollision(GameObject& other) override { hits.push_back(other.name); }
};

class ParticleCollisionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics::ResetSettings();
    floor = &World().CreateObject("Floor");
    // The box is 1 high and centred at y -1, so its top face is at -0.5 and its bottom face at
    // -1.5. The emitter at y 1 leaves a drop of 1.5.
    floor->transform().SetPosition({0, -1, 0});
    floor->AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    floorLog = &floor->AddComponent<HitLog>();

    auto& e = World().CreateObject("Emitter");
    e.transform().SetPosition({0, 1, 0});
    emitter = &e.AddComponent<ParticleSystem>();
    // With no rate, no start speed and no shape, particles come from Emit alone, start at one
    // point and fall alike. That is why several of them hit in the same frame.
    emitter->rateOverTime = 0.0f;
    emitter->startSpeed = 0.0f;
    emitter->startLifetime = 10.0f;
    emitter->startSize = 0.2f;
    emitter->shapeEnabled = false;
    emitter->gravityModifier = 1.0f;
    emitter->simulationSpace = ParticleSystem::SimulationSpace::World;
    emitter->collisionEnabled = true;
    emitter->bounce = 0.5f;
    emitterLog = &e.AddComponent<HitLog>();
  }
  /// Frames until the first collision, at most `limit`.
  int FramesToHit(int limit) {
    // Watches the emitter's log, so it works only while collision messages are sent. The log is
    // not emptied here: after a hit, another call would return 1 at once.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (!emitterLog->hits.empty()) return i;
    }
    return -1;
  }
  GameObject* floor = nullptr;
  HitLog* floorLog = nullptr;
  ParticleSystem* emitter = nullptr;
  HitLog* emitterLog = nullptr;
};

TEST_F(ParticleCollisionTest, FallingParticlesBounceAndBothSidesHearOfIt) {
  emitter->Emit(3);
  ASSERT_GT(FramesToHit(120), 0);
  EXPECT_EQ(emitterLog->hits, (std::vector<std::string>{"Floor"}));  // once per object hit, per frame
  EXPECT_EQ(floorLog->hits, (std::vector<std::string>{"Emitter"}));

  std::vector<engine::ParticleCollisionEvent> events;
  // Three particles hit, so there are three events, although the floor was notified once. Events
  // count contacts, notifications count objects.
  EXPECT_EQ(emitter->GetCollisionEvents(*floor, events), 3);
  const auto& e = events[0];
  EXPECT_NEAR(e.intersection.y, -0.5f, 1e-3f);  // the floor's top face
  EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f);
  EXPECT_LT(e.velocity.y, -2.0f);  // falling when it hit
  ASSERT_TRUE(e.collider);
  EXPECT_EQ(&e.collider->gameObject(), floor);
  for (const auto& p : emitter->Particles()) {
    EXPECT_GT(p.position.y, -0.5f);  // never through the floor
    // The event keeps the velocity from before the bounce. An impact at -5 should leave the
    // particle at about +2.5 with a bounce of 0.5, and the tolerance covers speed changed by
    // gravity within a frame.
    EXPECT_NEAR(p.velocity.y, -e.velocity.y * 0.5f, 0.3f);  // half the speed, upwards
  }
}

TEST_F(ParticleCollisionTest, LayersOutsideTheMaskAreIgnored) {
  floor->SetLayer(7);
  // One bit per layer: this clears bit 7 and leaves the other layers colliding.
  emitter->collidesWith = ~(1 << 7);
  emitter->Emit(1);
  EXPECT_EQ(FramesToHit(90), -1);
  EXPECT_TRUE(floorLog->hits.empty());
  // Below -2 is lower than the floor's bottom face at -1.5, so the particle has passed the whole
  // box.
  EXPECT_LT(emitter->Particles().at(0).position.y, -2.0f);  // fell through
}

TEST_F(ParticleCollisionTest, LifetimeLossShortensLifeAndSilencedSystemsSendNothing) {
  emitter->lifetimeLoss = 1.0f;
  emitter->sendCollisionMessages = false;
  emitter->Emit(2);
  // FramesToHit cannot be used here, because with messages off the logs stay empty even when
  // particles hit. The particle count shows the collision instead.
  for (int i = 0; i < 90 && emitter->ParticleCount() > 0; ++i) Frames(1);
  EXPECT_EQ(emitter->ParticleCount(), 0);  // died at the first hit
  EXPECT_TRUE(emitterLog->hits.empty());
  EXPECT_TRUE(floorLog->hits.empty());
}

}  // namespace
