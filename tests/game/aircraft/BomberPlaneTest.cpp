// The bomber's drop window and stick of bombs, and its wreck on any touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RunStats.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Layers.h"
#include "game/weapons/aircraft/BomberPlane.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

using engine::Vec3;

// Seconds per frame in these tests. At 12 units a second the bomber moves 0.24 units a frame.
constexpr float Step = 0.02f;

class BomberTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The tests compare the counters with absolute numbers, so counts from earlier tests must go.
    engine::RunStats::Clear();
    pool->_initialPoolSize = 1;
  }
  // Builds three templates: a bomb, a wreck with one loose piece, and the bomber that refers to
  // both. Gravity is off on all the bodies, so the plane holds its height and a bomb or piece does
  // not fall by itself.
  BomberPlane& BomberTemplate() {
    engine::Scene& t = engine::SceneManager::Templates();
    engine::GameObject& bomb = t.CreateObject("StickBomb");
    bomb.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    bomb.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& charge = bomb.AddComponent<Charge>();
    engine::GameObject& wreck = t.CreateObject("Wreck");
    engine::GameObject& piece = t.CreateObject("Piece", &wreck.transform());
    piece.AddComponent<engine::BoxCollider>().SetSize(Vec3{0.5f});
    piece.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::GameObject& go = t.CreateObject("BomberPlane");
    go.SetLayer(Layers::Aircraft);
    go.AddComponent<engine::BoxCollider>().SetSize({6.0f, 0.8f, 4.0f});
    go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& plane = go.AddComponent<BomberPlane>();
    // The drop cases count on this value giving 12 units a second.
    plane._speed = 600.0f;
    plane._bomb = &charge;
    plane.destroyedObject = &wreck;
    plane._fireCoolDownTime = 0.0f;
    return plane;
  }
  /// A bomber called in at world x (the test camera shows 30 pixels a unit, x = 0 at the centre).
  BomberPlane& Call(float x) {
    CameraWithInput();
    BomberPlane& plane = *pool->NewObject(BomberTemplate(), Vec3{0.0f}, engine::QuatIdentity);
    // Turns world x into pixels: 8 becomes 400 + 8 x 30 = 640. The pointer has to be placed before
    // FireWeapon, which takes the target from the input.
    PointerTo({400.0f + x * 30.0f, 300.0f});
    plane.FireWeapon(*input);
    return plane;
  }
};

struct DropCase {
  const char* name;
  float targetX;
  float firstBombX;  // the bomber's x at the first bomb, roughly
};

class BomberDropTest : public BomberTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BomberDropTest, TheStickOfFiveFallsOnceTheTargetIsWithinFifteenAhead) {
  const DropCase& c = GetParam();
  BomberPlane& plane = Call(c.targetX);
  EXPECT_NEAR(plane.transform().Position().x, 20.0f, 1e-3f);
  EXPECT_NEAR(plane._targetPos.x, c.targetX, 0.1f);
  std::vector<float> dropX;
  double dropped = 0.0;
  // The flight from x = 20 to -30 takes about 50 / 0.24 = 209 frames. The cap of 400 only stops a
  // plane that never leaves.
  for (int i = 0; i < 400 && plane.gameObject().ActiveSelf(); ++i) {
    Frames(1, Step);
    // A drop shows as a rise in the counter. The position is read after the frame, so it can be a
    // frame's travel off, which the tolerances below allow for.
    if (engine::RunStats::Get("bomber_bombs") > dropped) {
      dropped = engine::RunStats::Get("bomber_bombs");
      dropX.push_back(plane.transform().Position().x);
    }
  }
  // Has to stop the test on failure, since the next line reads the first entry.
  ASSERT_EQ(dropX.size(), 5u);
  EXPECT_NEAR(dropX[0], c.firstBombX, 0.5f);
  // 0.3 s apart at 12 m/s.
  for (size_t i = 1; i < dropX.size(); ++i) EXPECT_NEAR(dropX[i - 1] - dropX[i], 3.6f, 0.3f);
  EXPECT_FALSE(plane.gameObject().ActiveSelf()) << "gone past x = -30, back to the pool";
}

// Both cases expect the first bomb half a second, or 6 units, after the window opens. For a target
// at 8 the plane enters at 20, only 12 away, so the window is open at once: 20 - 6 = 14. For -8 it
// opens at -8 + 15 = 7, which gives 1.
INSTANTIATE_TEST_SUITE_P(Targets, BomberDropTest,
                         ::testing::Values(DropCase{"AheadOfTheEntry", 8.0f, 20.0f - 0.5f * 12.0f},
                                           DropCase{"FarLeft", -8.0f, 7.0f - 0.5f * 12.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(BomberTest, AnyTouchBreaksItIntoItsWreckOnceAndItNeverGoesBackToThePool) {
  BomberPlane& plane = Call(0.0f);
  Frames(2, Step);
  // The reference turns null once the plane is destroyed. `plane` itself must not be touched after
  // the crash.
  const engine::Ref<BomberPlane> ref(&plane);
  engine::GameObject& rock = Box("Rock", plane.transform().Position() + Vec3{0.0f, 2.0f, 0.0f}, Layers::BuildingPiece);
  // At 0.4 units a frame the rock covers the 2 units in 5 frames. The plane moves only 1.2
  // meanwhile, less than its half length of 3, so it is still underneath.
  rock.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, -20.0f, 0.0f});
  Frames(10, Step);
  EXPECT_EQ(engine::RunStats::Get("bomber_wrecked"), 1.0);
  EXPECT_EQ(ref.Get(), nullptr) << "destroyed, not recycled";
  EXPECT_EQ(World().FindObjectsOfType<engine::Rigidbody>().size() >= 2u, true) << "the wreck's piece and the rock";
}

}  // namespace
