// The placed charges go off in placing order, one every 0.2 s, once the detonator is
// pressed; the detonator shows while charges wait and hides for the sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/C4Manager.h"
#include "tests/game/weapons/WeaponTestFixture.h"

namespace {

std::vector<std::string> g_detonated;

/// A charge that writes down when it goes off.
class RecordingC4 final : public C4 {
 public:
  void Detonate() override {
    if (_alive) g_detonated.push_back(gameObject().name);
    C4::Detonate();
  }
};

class C4ManagerTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    g_detonated.clear();
    CameraWithInput();
    World().CreateObject("C4Manager").AddComponent<C4Manager>();
    Frames(1);
  }
  void TearDown() override {
    World().Clear(false);
    WeaponTest::TearDown();
  }
  RecordingC4& Place(const std::string& name) {
    auto& c4 = World().CreateObject(name).AddComponent<RecordingC4>();
    C4Manager::AddC4(c4);
    return c4;
  }
};

TEST_F(C4ManagerTest, ChargesGoOffInPlacingOrderOneEveryFifthOfASecond) {
  Place("first");
  RecordingC4& second = Place("second");
  Place("third");
  EXPECT_TRUE(menu->c4ButtonShown);

  C4Manager::_detonateC4 = true;  // the detonator's press
  // Frames of 0.06 s: each charge waits until 0.2 s have run down, so every fourth frame.
  Frames(1, 0.06f);
  EXPECT_EQ(g_detonated, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(menu->c4ButtonShown) << "no second press while the sequence runs";
  Frames(3, 0.06f);
  EXPECT_EQ(g_detonated.size(), 1u);
  Frames(1, 0.06f);
  EXPECT_EQ(g_detonated, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(second._alive);
  Frames(4, 0.06f);
  EXPECT_EQ(g_detonated, (std::vector<std::string>{"first", "second", "third"}));
  Frames(5, 0.06f);
  EXPECT_FALSE(C4Manager::_detonateC4) << "the sequence ends with the list";
  EXPECT_TRUE(C4Manager::_c4List.empty());
}

TEST_F(C4ManagerTest, RemovingTheLastChargeHidesTheDetonatorAndEndsTheSequence) {
  RecordingC4& a = Place("a");
  RecordingC4& b = Place("b");
  C4Manager::RemoveC4(a);
  EXPECT_TRUE(menu->c4ButtonShown) << "one charge still waits";
  C4Manager::_detonateC4 = true;
  C4Manager::RemoveC4(b);
  EXPECT_FALSE(menu->c4ButtonShown);
  EXPECT_FALSE(C4Manager::_detonateC4);
  Frames(3);
  EXPECT_TRUE(g_detonated.empty());
}

TEST_F(C4ManagerTest, ANewSceneStartsWithNoCharges) {
  Place("left behind");
  C4Manager::_detonateC4 = true;
  World().Clear(false);
  CameraWithInput();
  World().CreateObject("C4Manager").AddComponent<C4Manager>();
  Frames(2);
  EXPECT_TRUE(C4Manager::_c4List.empty());
  EXPECT_FALSE(C4Manager::_detonateC4);
  EXPECT_TRUE(g_detonated.empty());
}

}  // namespace
