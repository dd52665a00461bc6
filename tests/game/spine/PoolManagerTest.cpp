// The pool: batches, recycling, placement and the pooled effect's timers.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GfxEffect.h"
#include "game/core/PoolManager.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

using engine::Vec3;

/// A pooled object that counts how often it was taken out.
class Pellet final : public Recyclable {
 public:
  int initialised = 0;
  void Initialise() override { ++initialised; }
};

// Templates live in their own scene and the pool in the world, so a template never counts among
// the pool's children and has to be cleared separately.
class PoolManagerTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    pool = &World().CreateObject("Pool").AddComponent<PoolManager>();
  }
  void TearDown() override {
    SpineTest::TearDown();
    // Both template helpers create their objects in this scene, so it is emptied here and the next
    // test starts without them.
    engine::SceneManager::Templates().Clear(false);
  }
  /// A template with a body, outside every scene.
  Pellet& PelletTemplate() {
    engine::GameObject& o = engine::SceneManager::Templates().CreateObject("Pellet");
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::Rigidbody>();
    return o.AddComponent<Pellet>();
  }
  GfxEffect& EffectTemplate(float timeBeforeRecycle, float delayBeforeCall) {
    engine::GameObject& o = engine::SceneManager::Templates().CreateObject("Blast");
    // With playOnAwake off, particles seen running after a take must have been started by the take
    // itself, which the timer test checks.
    engine::SceneManager::Templates().CreateObject("Sparks", &o.transform()).AddComponent<engine::ParticleSystem>().playOnAwake =
        false;
    auto& effect = o.AddComponent<GfxEffect>();
    effect._timeBeforeRecycle = timeBeforeRecycle;
    effect._delayBeforeCallRecyle = delayBeforeCall;
    return effect;
  }
  // Counts resting copies and those in use alike, since a copy stays under the pool while it is
  // out: after one take there are 10 children but 9 queued.
  size_t PoolChildren() const { return pool->transform().Children().size(); }

  PoolManager* pool = nullptr;
};

TEST_F(PoolManagerTest, QueuesGrowByWholeBatches) {
  Pellet& pellet = PelletTemplate();
  Frames(1);
  // The queue starts empty, so this take makes a batch of ten and hands one over, leaving nine.
  Pellet* first = pool->NewObject(pellet, {1, 2, 3}, engine::Quat{1, 0, 0, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, &pellet);
  EXPECT_EQ(PoolChildren(), 10u);
  EXPECT_EQ(PoolManager::QueuedCount("Pellet"), 9u);
  EXPECT_EQ(first->gameObject().name, "Pellet");
  EXPECT_TRUE(first->gameObject().ActiveInHierarchy());
  EXPECT_EQ(first->initialised, 1);
  EXPECT_NEAR(glm::distance(first->transform().Position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);

  for (int i = 0; i < 9; ++i) pool->NewObject(pellet, Vec3{0.0f}, engine::Quat{1, 0, 0, 0});
  EXPECT_EQ(PoolChildren(), 10u) << "ten takes fit the first batch";
  pool->NewObject(pellet, Vec3{0.0f}, engine::Quat{1, 0, 0, 0});
  EXPECT_EQ(PoolChildren(), 20u) << "the eleventh take makes the next batch";
  EXPECT_EQ(PoolManager::QueuedCount("Pellet"), 9u);
}

TEST_F(PoolManagerTest, RecycledCopyRestsAndComesBackPlaced) {
  Pellet& pellet = PelletTemplate();
  Frames(1);
  std::vector<Pellet*> out;
  // Taking all ten empties the queue, which sets up the case where a recycle finds nothing queued.
  for (int i = 0; i < 10; ++i) out.push_back(pool->NewObject(pellet, Vec3{0.0f}, engine::Quat{1, 0, 0, 0}));
  ASSERT_EQ(PoolManager::QueuedCount("Pellet"), 0u);
  Pellet& moving = *out[3];
  auto* body = moving.gameObject().GetComponent<engine::Rigidbody>();
  // Both velocities are set to non-zero values so that the zero checks after the next take show
  // they were cleared.
  body->SetVelocity({4, 5, 6});
  body->SetAngularVelocity({1, 2, 3});
  Frames(1);

  moving.Recycle();
  // The empty queue first gets ten new copies and then this one: 0 + 10 + 1 = 11, with the
  // recycled copy last in line.
  EXPECT_EQ(PoolManager::QueuedCount("Pellet"), 11u) << "an empty queue gets a batch before the recycled copy";
  EXPECT_FALSE(moving.gameObject().ActiveSelf());
  moving.Recycle();
  EXPECT_EQ(PoolManager::QueuedCount("Pellet"), 11u) << "a second recycle must not queue it twice";

  Pellet* again = nullptr;
  // The ten fresh copies come out first, so the eleventh take, the last value kept in the
  // variable, must be the recycled one.
  for (int i = 0; i < 11; ++i) again = pool->NewObject(pellet, {7, 8, 9}, engine::Quat{1, 0, 0, 0});
  ASSERT_EQ(again, &moving) << "first in, first out";
  EXPECT_EQ(glm::length(body->Velocity()), 0.0f);
  EXPECT_EQ(glm::length(body->AngularVelocity()), 0.0f);
  EXPECT_NEAR(glm::distance(moving.transform().Position(), Vec3(7, 8, 9)), 0.0f, 1e-5f);
  // Initialise runs once per take, not once per copy: the first take and this one make two.
  EXPECT_EQ(moving.initialised, 2);
}

TEST_F(PoolManagerTest, EffectRecyclesItselfAfterItsTime) {
  struct Case {
    float timeBeforeRecycle, delayBeforeCall;
    float callerRecycleAt;  // < 0: no caller
    float outAt, backAt;    // < 0: never back within 10 s
  } cases[] = {
      {5.0f, -1.0f, -1.0f, 4.9f, 5.1f},
      {0.0f, -1.0f, -1.0f, 9.9f, -1.0f},  // stays out until a caller recycles it
      {5.0f, 2.0f, 1.0f, 2.9f, 3.1f},     // the caller's recycle waits out the delay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.timeBeforeRecycle << " delay " << c.delayBeforeCall);
    // The cases share one fixture, so each clears the world and the templates. That destroys the
    // old pool too, and the pointer must be set again before the next take.
    World().Clear(false);
    engine::SceneManager::Templates().Clear(false);
    pool = &World().CreateObject("Pool").AddComponent<PoolManager>();
    GfxEffect& effect = *pool->NewObject(EffectTemplate(c.timeBeforeRecycle, c.delayBeforeCall), Vec3{0.0f},
                                         engine::Quat{1, 0, 0, 0});
    auto* sparks = effect.gameObject().GetComponentInChildren<engine::ParticleSystem>();
    EXPECT_TRUE(sparks->IsPlaying());
    float now = 0.0f;
    auto runTo = [&](float t) {
      // Adding 0.1 repeatedly gathers rounding error; without the small tolerance a sum just below
      // the target would run one frame too many and spoil the 0.1 s margins.
      while (now < t - 1e-4f) {
        Frames(1, 0.1f);
        now += 0.1f;
      }
    };
    // In the third case the caller recycles at 1 s and the delay is 2 s, so the effect goes back
    // at 3 s, well before its own 5 s timer. The checks fall at 2.9 and 3.1 s.
    if (c.callerRecycleAt >= 0.0f) {
      runTo(c.callerRecycleAt);
      effect.Recycle();
    }
    runTo(c.outAt);
    EXPECT_TRUE(effect.gameObject().ActiveSelf());
    runTo(c.backAt >= 0.0f ? c.backAt : 10.0f);
    EXPECT_EQ(effect.gameObject().ActiveSelf(), c.backAt < 0.0f);
  }
}

TEST_F(PoolManagerTest, EffectRecycledEarlyIsNotRecycledAgainByItsOldTimer) {
  // A batch of two brings the recycled copy round quickly: one is out and one queued, the recycle
  // puts the first behind the second, and the second of the next two takes returns it.
  pool->_initialPoolSize = 2;
  GfxEffect& blast = EffectTemplate(5.0f, -1.0f);
  GfxEffect* first = pool->NewObject(blast, Vec3{0.0f}, engine::Quat{1, 0, 0, 0});
  Frames(10, 0.1f);
  first->Recycle();  // at 1 s
  Frames(5, 0.1f);
  pool->NewObject(blast, Vec3{0.0f}, engine::Quat{1, 0, 0, 0});
  ASSERT_EQ(pool->NewObject(blast, Vec3{0.0f}, engine::Quat{1, 0, 0, 0}), first);  // out again at 1.5 s
  Frames(40, 0.1f);  // 5.5 s: the first timer would have fired at 5 s
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  Frames(11, 0.1f);  // 6.6 s: the new one fires at 6.5 s
  EXPECT_FALSE(first->gameObject().ActiveSelf());
}

}  // namespace
