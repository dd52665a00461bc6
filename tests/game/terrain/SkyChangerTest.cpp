/*
 * Builds a sky from the "Sky" template and checks which preset it picks, how flashes and nuclear
 * blasts override that look, and how it returns. Tests store weather and city first, create the
 * sky, then act on it through SetScene or SkyChanger's static members and let frames run. Flash
 * strength, flash colour, blast timer and lightning flag are static, so they belong to the class,
 * not to one sky. Sixty frames stand for one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/terrain/TerrainFixture.h"

namespace {

using engine::Color;

class SkyTest : public TerrainTest {
 protected:
  // Both keys must be stored before Instantiate: the sky picks its preset while it is being
  // created, and callers check the result without running a frame.
  SkyChanger& MakeSky(int weather, int city) {
    engine::KeyValueStore::SetInt("Weather", weather);
    engine::KeyValueStore::SetInt("City", city);
    return *World().Instantiate(engine::Templates::Get("Sky")).GetComponent<SkyChanger>();
  }
  static Color Top(SkyChanger& sky) { return sky.SkyMaterial()->GetColor("_Color1"); }
  static Color Bottom(SkyChanger& sky) { return sky.SkyMaterial()->GetColor("_Color2"); }
  static bool Near(const Color& a, const Color& b, float tolerance = 1e-3f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
  }
};

TEST_F(SkyTest, StoredWeatherPlusCityPicksThePresetAndThreeIsTheSkysOwnLook) {
  const SkyChanger& shared = *engine::Templates::Get("Sky").GetComponent<SkyChanger>();
  const Color ownTop = engine::Templates::Get("Sky").GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor("_Color1");
  struct Case {
    int weather, city;
  };
  // 0 + 3 and 1 + 2 reach preset 3 by different routes; 2 + 4 gives 6 and 0 + 0 gives the first
  // entry.
  for (const Case c : {Case{0, 3}, Case{1, 2}, Case{2, 4}, Case{0, 0}}) {
    World().Clear(false);
    SkyChanger& sky = MakeSky(c.weather, c.city);
    const int index = c.weather + c.city;
    EXPECT_EQ(sky._weatherIndex, index);
    EXPECT_EQ(SkyChanger::Instance.Get(), &sky);
    if (index == 3) {
      // Set-up changed nothing: the template's look stays.
      EXPECT_TRUE(Near(Top(sky), ownTop));
    } else {
      const WeatherType& preset = shared._weatherTypes[static_cast<size_t>(index)];
      EXPECT_TRUE(Near(Top(sky), preset._topColour));
      EXPECT_TRUE(Near(Bottom(sky), preset._bottomColour));
      EXPECT_FLOAT_EQ(sky._sceneLight->intensity, preset._lightIntensity);
      // Holds just after creation; once a frame has run, this global carries the light's own
      // intensity instead.
      EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_LightIntensity"), preset._carLights);
    }
  }
}

TEST_F(SkyTest, EveryCombinationTheMenuCanStoreHasAPresetAndOthersKeepTheSky) {
  const SkyChanger& shared = *engine::Templates::Get("Sky").GetComponent<SkyChanger>();
  // The largest sum is (cities - 1) + (weathers - 1) and indices start at 0, hence one entry fewer
  // than the two counts together.
  EXPECT_EQ(static_cast<int>(shared._weatherTypes.size()), TerrainCityIndices + TerrainWeatherChoices - 1);
  // A damaged or foreign store may name a preset that does not exist: the sky keeps its look.
  SkyChanger& sky = MakeSky(90, 7);
  const Color top = Top(sky);
  // 90 + 7 = 97 is past the end of the table, so the index stays at 3; the call below tries the
  // negative side.
  EXPECT_EQ(sky._weatherIndex, 3);
  sky.SetScene(-200);
  EXPECT_EQ(sky._weatherIndex, 3);
  EXPECT_TRUE(Near(Top(sky), top));
  Frames(2);
}

TEST_F(SkyTest, SecondFlashAboveTheMaximumIsRefusedButItsColourWins) {
  MakeSky(0, 3);
  SkyChanger::LightUpdate(2.0f, Color(1, 0, 0, 1), 3.0f);
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 2.0f);
  // 2 + 2 would pass the maximum of 3, so nothing is added, not even the 1 that would still fit.
  SkyChanger::LightUpdate(2.0f, Color(0, 0, 1, 1), 3.0f);
  EXPECT_FLOAT_EQ(SkyChanger::_lightIntensityAdd, 2.0f);
  EXPECT_EQ(SkyChanger::_lightColourAdd, Color(0, 0, 1, 1));
  // The flash brightens the light and then fades away.
  Frames(6);
  SkyChanger& sky = *SkyChanger::Instance;
  EXPECT_GT(sky._sceneLight->intensity, sky._sceneIntensity + 0.5f);
  Frames(240);
  EXPECT_NEAR(sky._sceneLight->intensity, sky._sceneIntensity, 0.01f);
  EXPECT_NEAR(SkyChanger::_lightIntensityAdd, 0.0f, 0.01f);
}

TEST_F(SkyTest, SecondNuclearBlastHoldsTheSkyFifteenSecondsAfterIt) {
  SkyChanger& sky = MakeSky(0, 3);
  auto nuke = [] {
    SkyChanger::_nukeSky = true;
    SkyChanger::_nukeTimer += 20.0f;
  };
  // The first blast puts 20 s on the timer. About 10 s are left when the second adds 20 more, so
  // it runs out some 30 s after the second blast.
  nuke();
  Frames(1);
  EXPECT_FALSE(sky._clouds->ActiveSelf());
  EXPECT_FLOAT_EQ(sky.SkyMaterial()->GetFloat("_Cloud_Density"), 0.0f);
  Frames(600);  // 10 s
  nuke();
  Frames(1);
  Frames(14 * 60);  // 14 s after the second: still held
  EXPECT_TRUE(Near(Top(sky), sky.NukeTopSkyColour()));
  EXPECT_TRUE(Near(sky._sceneLight->color, sky.NukeLightColour()));
  Frames(2 * 60);  // 16 s after: fading back to the preset
  EXPECT_FALSE(Near(Top(sky), sky.NukeTopSkyColour(), 0.02f));
  EXPECT_FALSE(sky._clouds->ActiveSelf());
  // 20 s a blast, accumulating: the light's slow return lasts until the timer runs out.
  EXPECT_FLOAT_EQ(sky._lerpTime, 0.2f);
  Frames(15 * 60);
  EXPECT_FLOAT_EQ(sky._lerpTime, 4.0f);
}

TEST_F(SkyTest, LightIntensityFollowsTheLightAfterTheFirstFrame) {
  SkyChanger& sky = MakeSky(1, 0);
  sky._weatherTypes[2]._carLights = 0.3f;
  sky.SetScene(2);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_LightIntensity"), 0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_LightIntensity"), sky._sceneLight->intensity);
  // Were the light at 0.3 too, the check above could not tell the two sources apart.
  EXPECT_NE(sky._sceneLight->intensity, 0.3f);
}

TEST_F(SkyTest, LightningFlashFadesFastThenRestoresTheSlowFade) {
  SkyChanger& sky = MakeSky(0, 3);
  // _lerpTime acts as a rate: 10 fades lightning faster than the usual 4. The sky clears this flag
  // itself within the next second.
  SkyChanger::_lightningFlash = true;
  SkyChanger::LightUpdate(4.0f, Color::White(), 10.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(sky._lerpTime, 10.0f);
  Frames(60);
  EXPECT_FALSE(SkyChanger::_lightningFlash);
  EXPECT_FLOAT_EQ(sky._lerpTime, 4.0f);
}

}  // namespace
