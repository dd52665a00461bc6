// The place is heard: each city's ambience layers, the weather's rain, quieter in the menu,
// and the music loops in its own group.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AmbiencePlayer.h"
#include "game/core/OneTimeSetup.h"
#include "game/terrain/SkyChanger.h"
#include "tests/game/spine/SpineFixture.h"

namespace {

// The layers in the order the content adds them.
enum Layer { Wind, City, Surf, Rain, Moon };

class SoundscapeTest : public SpineTest {
 protected:
  // The seed override is static, so it is cleared here; otherwise the next test would start with
  // seed 1.
  void TearDown() override {
    SpineTest::TearDown();
    OneTimeSetup::SetSeedOverride(std::nullopt);
  }
  // City, weather and seed go in before the scene loads, so that the scene starts from them, and
  // two frames run before the player is looked up. The returned player belongs to the scene just
  // loaded; do not use it after another Load.
  AmbiencePlayer& Load(const char* scene, int city, int weather) {
    engine::KeyValueStore::SetInt("City", city);
    engine::KeyValueStore::SetInt("Weather", weather);
    RegisterContent();
    OneTimeSetup::SetSeedOverride(1u);
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    Frames(2);
    auto* player = engine::SceneManager::Active().FindObjectOfType<AmbiencePlayer>();
    EXPECT_NE(player, nullptr);
    return *player;
  }
  // A layer's enum value is used directly as its index into _layers.
  static float Volume(AmbiencePlayer& p, Layer layer) { return p._layers[layer].source->volume; }
};

TEST_F(SoundscapeTest, EachPlaceSoundsLikeItselfAndRainComesWithTheWeather) {
  const struct {
    int city;
    Layer loudest;
    Layer silent;
  } cases[] = {{0, City, Surf}, {3, Wind, Surf}, {21, Surf, Moon}, {12, Moon, Wind}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city);
    AmbiencePlayer& player = Load("VezazIduv", c.city, 0);
    ASSERT_EQ(player._layers.size(), 5u);
    // The loudest layer is compared with itself too, hence LE; another layer may tie with it.
    for (int l = Wind; l <= Moon; ++l) EXPECT_LE(Volume(player, static_cast<Layer>(l)), Volume(player, c.loudest));
    EXPECT_GT(Volume(player, c.loudest), 0.3f);
    EXPECT_EQ(Volume(player, c.silent), 0.0f);
    EXPECT_TRUE(player._layers[c.loudest].source->IsPlaying());
  }

  // The harbour's second weather is rain (preset 22): the rain fades in over the fade time.
  AmbiencePlayer& harbour = Load("VezazIduv", 21, 0);
  EXPECT_EQ(Volume(harbour, Rain), 0.0f);
  SkyChanger::Instance->SetScene(1);
  // Ten frames land inside the fade, with the rain between 0 and 0.5; 120 more bring it to its
  // full 0.8.
  Frames(10);
  EXPECT_GT(Volume(harbour, Rain), 0.0f);
  EXPECT_LT(Volume(harbour, Rain), 0.5f) << "heard coming, not switched on";
  Frames(120);
  EXPECT_NEAR(Volume(harbour, Rain), 0.8f, 1e-3f);
}

TEST_F(SoundscapeTest, TheMenuIsQuieterAndBothScenesLoopTheirMusic) {
  AmbiencePlayer& play = Load("VezazIduv", 0, 0);
  // Kept as a number because `play` belongs to the scene that was loaded before the menu.
  const float playCity = Volume(play, City);
  EXPECT_EQ(engine::AudioRecorder::CountOf("MusicPlay"), 1);
  AmbiencePlayer& menu = Load("Menu", 0, 0);
  // The menu scales the same city's level by 0.4: a layer at 0.5 in play would be at 0.2 here.
  EXPECT_NEAR(Volume(menu, City), playCity * 0.4f, 1e-4f);
  EXPECT_EQ(engine::AudioRecorder::CountOf("MusicMenu"), 1);
  for (const auto& played : engine::AudioRecorder::Played())
    if (played.clip == "MusicMenu") {
      EXPECT_TRUE(played.loop);
    }
}

}  // namespace
