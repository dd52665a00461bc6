// The sky behind the city: the clouds follow the city and the weather, the backdrops are
// layered geometry the background buttons switch, fading with depth.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiModule.h"
#include "game/core/OneTimeSetup.h"
#include "game/terrain/BackdropChoice.h"
#include "game/terrain/CloudLayer.h"
#include "game/terrain/SkyChanger.h"
#include "game/ui/UIFadeInBlackScreenController.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

class BackdropAndCloudsTest : public SpineTest {
 protected:
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
  void Load(int city, int weather, int background = 0) {
    engine::KeyValueStore::SetInt("City", city);
    engine::KeyValueStore::SetInt("Weather", weather);
    engine::KeyValueStore::SetInt("Background", background);
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VezazIduv"));
    // The black screen lifts when the city stands; until then it takes the taps.
    for (int i = 0; i < 1200 && UIFadeInBlackScreenController::instance() &&
                    UIFadeInBlackScreenController::instance()->Opacity() > 0.0f;
         ++i)
      Frames(1);
    Frames(2);
    clouds = engine::SceneManager::Active().FindObjectOfType<CloudLayer>();
    backdrop = engine::SceneManager::Active().FindObjectOfType<BackdropChoice>();
    ASSERT_NE(clouds, nullptr);
    ASSERT_NE(backdrop, nullptr);
  }
  engine::Color CloudColour() const {
    for (const auto& puff : clouds->_puffs)
      if (puff && puff->ActiveSelf())
        return puff->GetComponent<engine::MeshRenderer>()->GetMaterial().GetColor("_Color");
    return engine::Color(-1, -1, -1, -1);
  }
  CloudLayer* clouds = nullptr;
  BackdropChoice* backdrop = nullptr;
};

TEST_F(BackdropAndCloudsTest, CloudsFollowTheCityAndTheWeather) {
  // Downtown: a clear sky (preset 0) has a few white clouds, overcast (preset 2) many grey ones.
  Load(0, 0);
  const int clear = clouds->Shown();
  EXPECT_GT(clear, 0);
  EXPECT_GT(CloudColour().r, 0.95f);
  SkyChanger::Instance->SetScene(2);
  Frames(120);
  EXPECT_GT(clouds->Shown(), clear);
  EXPECT_LT(CloudColour().r, 0.85f);

  // Desert Town's third weather is night (preset 3 + 2).
  Load(3, 2);
  ASSERT_EQ(SkyChanger::Instance->_weatherIndex, 5);
  EXPECT_LT(CloudColour().r, 0.3f) << "dark clouds at night";

  // The moon base has no clouds at all, in any of its weathers, nor rain or wind.
  for (int weather = 0; weather < 3; ++weather) {
    Load(12, weather);
    EXPECT_EQ(clouds->Shown(), 0) << weather;
    const WeatherType& preset = SkyChanger::Instance->_weatherTypes[static_cast<size_t>(12 + weather)];
    EXPECT_FALSE(preset._effects) << weather;
    EXPECT_EQ(preset._ambienceRain + preset._ambienceWind + preset._cloudDensity, 0.0f) << weather;
  }
}

TEST_F(BackdropAndCloudsTest, CloudsLeaveTheGamesRandomSequenceAlone) {
  engine::Random::InitState(77);
  const float expected = engine::Random::Value();
  engine::Random::InitState(77);
  auto& go = engine::SceneManager::Active().CreateObject("Clouds");
  auto& layer = go.AddComponent<CloudLayer>();
  for (int i = 0; i < 6; ++i) layer._puffs.emplace_back(&engine::SceneManager::Active().CreateObject("Puff", &go.transform()));
  Frames(1);
  EXPECT_EQ(engine::Random::Value(), expected);
}

TEST_F(BackdropAndCloudsTest, BackgroundButtonsSwitchLayersThatFadeWithDepth) {
  Load(3, 0, 1);
  ASSERT_EQ(backdrop->_choices.size(), 3u);
  EXPECT_EQ(backdrop->Shown(), 1) << "the stored choice";
  EXPECT_TRUE(backdrop->_choices[1]->ActiveSelf());
  EXPECT_FALSE(backdrop->_choices[2]->ActiveSelf());

  ASSERT_EQ(engine::UiModule::Press("Background2"), "");
  Frames(2);
  EXPECT_EQ(engine::KeyValueStore::GetInt("Background", 0), 2);
  EXPECT_FALSE(backdrop->_choices[1]->ActiveSelf());
  EXPECT_TRUE(backdrop->_choices[2]->ActiveSelf());

  // Three layers, the deeper ones showing more of the sky, each wide enough for the widest
  // view the camera can pan to.
  float lastDepth = 1e9f, lastOpacity = 0.0f;
  const auto layers = backdrop->_choices[2]->GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(layers.size(), 3u);
  for (const engine::MeshRenderer* r : layers) {  // farthest first
    const float depth = r->transform().Position().z;
    const float opacity = r->SharedMaterial()->GetFloat("_Opacity");
    EXPECT_LT(depth, lastDepth);
    EXPECT_GT(opacity, lastOpacity) << "nearer is more solid";
    lastDepth = depth;
    lastOpacity = opacity;
    EXPECT_LE(r->mesh->GetBounds().Min().x, -100.0f);
    EXPECT_GE(r->mesh->GetBounds().Max().x, 100.0f);
  }
}

}  // namespace
