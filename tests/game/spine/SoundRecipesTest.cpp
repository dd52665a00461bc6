// The synthesised clips: audible, clean and distinct.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/AudioClip.h"

namespace {

// A NaN would vanish in std::max, because comparing with it is false and the old peak is kept.
// Such samples therefore count as 99, which outlasts later samples and fails the 0.9 limit.
float Peak(const engine::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.FloatSamples()) peak = std::isfinite(s) ? std::max(peak, std::fabs(s)) : 99.0f;
  return peak;
}

TEST(SoundRecipesTest, ClipsAreAudibleEndInSilenceAndDiffer) {
  struct Case {
    std::shared_ptr<engine::AudioClip> clip;
    float minLength, maxLength;
  };
  std::vector<Case> cases = {{SoundRecipes::ButtonClick(), 0.02f, 0.1f}};
  ASSERT_GE(SoundRecipes::BuildingBreaks().size(), 3u);
  // Breaks must last between 0.7 and 1.1 s, against 0.02 to 0.1 s for the click.
  for (const auto& c : SoundRecipes::BuildingBreaks()) cases.push_back({c, 0.7f, 1.1f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip->Name());
    EXPECT_GE(c.clip->Length(), c.minLength);
    EXPECT_LE(c.clip->Length(), c.maxLength);
    const float peak = Peak(*c.clip);
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.9f) << "no clipping, no NaN";
    EXPECT_LT(std::fabs(c.clip->FloatSamples().back()), 0.02f) << "no click at the end";
  }
  const auto& breaks = SoundRecipes::BuildingBreaks();
  // Different sample counts are enough to show that a break is not a copy of the first.
  for (size_t i = 1; i < breaks.size(); ++i) EXPECT_NE(breaks[i]->SampleCount(), breaks[0]->SampleCount());
}

}  // namespace
