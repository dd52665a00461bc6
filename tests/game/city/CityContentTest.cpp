// The city templates as the game builds them: every city stacks its buildings and lifts
// the black screen, a seed rebuilds the same city, and the script blast shatters blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/city/CityBlast.h"
#include "content/city/CityContent.h"
#include "content/city/CityTemplates.h"
#include "engine/app/Script.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "game/airdefence/SAMMissile.h"
#include "game/airdefence/SAMSite.h"
#include "game/core/Layers.h"
#include "game/core/OneTimeSetup.h"
#include "tests/game/city/CityFixture.h"

namespace {

using engine::Vec3;

class CityContentTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    RegisterCityContent();
    engine::Device::SetScreenSize(1280, 720);
  }
  void TearDown() override {
    OneTimeSetup::SetSeedOverride(std::nullopt);
    CityTest::TearDown();
  }
  /// Loads the preview of a city index with a seed and stacks it to the end.
  void Build(int index, std::uint32_t seed) {
    World().Clear(false);
    CombineShatterMesh::_pieceRigidbodies.clear();
    BuildingSpawner::_spawnBuildingsQueued = 0;
    OneTimeSetup::SetSeedOverride(static_cast<std::uint32_t>(index));
    engine::Random::InitState(seed);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("CityPreview"));
    for (int i = 0; i < 40 && (i == 0 || BuildingSpawner::HasSpawnBuildingsQueued()); ++i) Frames(1);
    Frames(1);  // the last storeys hide their copies before their first frame
  }
  /// Where every intact block stands, in creation order.
  std::vector<Vec3> Layout() {
    std::vector<Vec3> out;
    for (BuildingBlock* b : World().FindObjectsOfType<BuildingBlock>()) out.push_back(b->transform().Position());
    return out;
  }
};

TEST_F(CityContentTest, EveryCityStacksItsBuildingsAndLiftsTheBlackScreen) {
  ASSERT_EQ(CityTemplates::CityNames().size(), 8u);
  for (int city = 0; city < 8; ++city) {
    SCOPED_TRACE(CityTemplates::CityNames()[static_cast<size_t>(city)]);
    Build(city * 3, 1);
    EXPECT_FALSE(BuildingSpawner::HasSpawnBuildingsQueued());
    const auto blocks = World().FindObjectsOfType<BuildingBlock>();
    EXPECT_GE(blocks.size(), 10u);
    for (BuildingBlock* b : blocks) {
      ASSERT_TRUE(b->_shatteredBlock) << b->gameObject().name;
      EXPECT_FALSE(b->_shatteredBlock->ActiveSelf()) << "pre-broken copies are hidden before the first frame";
      EXPECT_GE(b->_childRigidbodies.size(), 6u);
      EXPECT_LE(b->_childRigidbodies.size(), 30u);
      EXPECT_EQ(b->gameObject().Layer(), 10);
      for (auto& piece : b->_childRigidbodies) EXPECT_EQ(piece->gameObject().Layer(), 9);
    }
  }
}

TEST_F(CityContentTest, TheDesertTownAndThePortStandTwoArmedSamSitesClearOfTheirBuildings) {
  for (int city : {3, 18}) {
    SCOPED_TRACE(city);
    Build(city, 1);
    const auto sites = World().FindObjectsOfType<SAMSite>();
    ASSERT_EQ(sites.size(), 2u);
    for (SAMSite* site : sites) {
      EXPECT_TRUE(site->alive);
      EXPECT_EQ(site->gameObject().Layer(), Layers::SAMSite);
      EXPECT_EQ(site->gameObject().GetComponent<engine::Rigidbody>(), nullptr) << "a blast destroys only a site without a body";
      ASSERT_TRUE(site->samMissile.Get());
      EXPECT_TRUE(site->rot.Get() && site->turret.Get() && site->spawnPos.Get());
      std::vector<engine::Collider*> found(8);
      const int blocks = engine::Physics::OverlapBoxNonAlloc(site->transform().Position(), {0.9f, 0.3f, 0.9f}, found,
                                                             engine::QuatIdentity, Layers::Mask(Layers::BuildingBlock));
      EXPECT_EQ(blocks, 0) << "stands clear of the storeys; touches " << (blocks ? found[0]->gameObject().name : "") << " at x " << (blocks ? found[0]->transform().Position().x : 0.0f) << " site x " << site->transform().Position().x;
    }
  }
}

TEST_F(CityContentTest, ASeedRebuildsTheSameCity) {
  for (int city : {0, 9, 15}) {
    SCOPED_TRACE(city);
    Build(city, 77);
    const auto first = Layout();
    Build(city, 77);
    const auto again = Layout();
    ASSERT_EQ(first.size(), again.size());
    // The layout is the same; the dynamic storeys still sway as the last ones land, and the
    // physics world is not reset between the builds, so they may stand a little apart.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(glm::distance(first[i], again[i]), 0.0f, 0.2f);
    Build(city, 78);
    const auto other = Layout();
    bool differs = other.size() != first.size();
    for (size_t i = 0; !differs && i < first.size(); ++i) differs = glm::distance(first[i], other[i]) > 0.5f;
    EXPECT_TRUE(differs) << "another seed, another city";
  }
}

TEST_F(CityContentTest, TheScriptBlastShattersTheBlocksUnderTheAimedPoint) {
  Build(0, 5);
  Vec3 aimed;
  ASSERT_TRUE(CityBlast::ScreenToCityPlane(0.5f, 0.35f, aimed));
  EXPECT_NEAR(aimed.z, 0.0f, 1e-3f);
  const size_t before = World().FindObjectsOfType<BuildingBlock>().size();
  engine::ScriptEvent e;
  e.command = "blast";
  e.args = {"0.5", "0.35", "2000", "8"};
  EXPECT_EQ(engine::ScriptCommands::Run(e), "");
  Frames(1);
  const size_t after = World().FindObjectsOfType<BuildingBlock>().size();
  EXPECT_LT(after, before);
  EXPECT_FALSE(CombineShatterMesh::_pieceRigidbodies.empty());
  e.args = {"0.5", "0.35"};
  EXPECT_NE(engine::ScriptCommands::Run(e), "") << "a malformed line is reported";
}

}  // namespace
