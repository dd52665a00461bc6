// The cluster canister's burst: its bomblets start together but never set each other off,
// and a canister that lingers after its burst does not burst again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Templates.h"
#include "game/core/Game.h"
#include "game/core/Layers.h"
#include "game/weapons/explosives/Bomb.h"
#include "game/weapons/explosives/Clusterbomb.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

class ClusterbombTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    Game::WeaponSettings = {};
    // Bomblets as the game makes them: a small ball on the projectile layer with a blast.
    engine::GameObject& bomblet = engine::SceneManager::Templates().CreateObject("Bomblet");
    bomblet.SetLayer(Layers::CarIgnored);
    bomblet.AddComponent<engine::Rigidbody>();
    bomblet.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    Bomb& bomb = bomblet.AddComponent<Bomb>();
    bomb._explosionForce = 50.0f;
    bomb._blastRadius = 1.0f;
    bombletTemplate = &bomb;
  }
  void TearDown() override {
    Game::WeaponSettings = {};
    WeaponTest::TearDown();
  }

  /// A canister below the burst height, with a body and a collider of its own.
  Clusterbomb& Canister(int bomblets, float recycleDelay = 0.0f) {
    engine::GameObject& go = World().CreateObject("ClusterBomb");
    go.SetLayer(Layers::CarIgnored);
    go.transform().SetPosition({0.0f, 20.0f, 0.0f});
    go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& cluster = go.AddComponent<Clusterbomb>();
    cluster._bombObject = bombletTemplate;
    cluster._bombsToSpawn = bomblets;
    cluster._delayRecycling = recycleDelay;
    cluster.Initialise();
    return cluster;
  }

  /// Bomblets out of the pool that have not gone off.
  int LiveBomblets() {
    int live = 0;
    for (const Bomb* b : World().FindObjectsOfType<Bomb>())
      if (b->_alive && !b->InPool()) ++live;
    return live;
  }

  Bomb* bombletTemplate = nullptr;
};

struct BurstCase {
  const char* where;
  bool insideAWall;
  int liveAfterAThirdOfASecond;
};

TEST_F(ClusterbombTest, BombletsGoOffOnlyOnWhatIsNotABomblet) {
  const BurstCase cases[] = {{"in the open air", false, 12}, {"inside a wall", true, 0}};
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.where);
    if (c.insideAWall) Box("Wall", {0.0f, 20.0f, 0.0f}, 10, false, Vec3{4.0f});
    Canister(12);
    Frames(1);
    ASSERT_EQ(World().FindObjectsOfType<Bomb>().size(), 12u) << "the canister burst";
    Frames(18);  // 0.3 s
    EXPECT_EQ(LiveBomblets(), c.liveAfterAThirdOfASecond);
    if (!c.insideAWall) {
      // Scattered apart along the street, none thrown out of it.
      float lowest = 1e9f, highest = -1e9f;
      for (const Bomb* b : World().FindObjectsOfType<Bomb>()) {
        const Vec3 at = b->transform().Position();
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        lowest = std::min(lowest, at.x + at.y);
        highest = std::max(highest, at.x + at.y);
      }
      EXPECT_GT(highest - lowest, 1.0f);
    }
    // The next case starts with an empty world.
    for (Bomb* b : World().FindObjectsOfType<Bomb>()) World().Destroy(b->gameObject());
    if (engine::GameObject* wall = World().Find("Wall")) World().Destroy(*wall);
    Frames(1);
  }
}

TEST_F(ClusterbombTest, ACanisterWaitingToBeRecycledBurstsOnce) {
  Clusterbomb& cluster = Canister(3, 1.0f);
  Frames(30);
  EXPECT_FALSE(cluster.InPool()) << "still waiting out its recycle delay";
  EXPECT_EQ(World().FindObjectsOfType<Bomb>().size(), 3u);
  engine::Collision touch;
  cluster.OnCollisionEnter(touch);
  EXPECT_EQ(World().FindObjectsOfType<Bomb>().size(), 3u) << "a touch after the burst bursts nothing";
  Frames(40);
  EXPECT_TRUE(cluster.InPool());
}

}  // namespace
