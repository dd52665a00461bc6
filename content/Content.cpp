/*
 * Runs the start-up registrations of all content in one fixed sequence, at most once per process.
 * Tuning ranges and overrides come first, then achievements and sounds, then the scenes, the city,
 * terrain and weapon content, and the UI script commands last.
 */
#include "content/Content.h"

#include "content/TuningRanges.h"
#include "content/achievements/Achievements.h"
#include "content/city/CityContent.h"
#include "content/city/CityTemplates.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/VezazIduvScene.h"
#include "content/sounds/SoundRecipes.h"
#include "content/terrain/TerrainContent.h"
#include "content/weapons/WeaponMenuContent.h"
#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/TuningOverrides.h"
#include "engine/ui/UiScriptCommands.h"
#include "game/city/CityIndex.h"

void RegisterContent() {
  // Set before the work starts, so a second call, even one made from inside a registration,
  // returns at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Designers' overrides of template fields: content/tuning.json beside the resources.
  RegisterTuningRanges();
  // The ranges are already declared at this point, so they are in place when the file is read. A
  // failed load is only logged, and start-up carries on.
  std::string tuningError;
  if (!engine::TuningOverrides::LoadFile((engine::Paths::ResourceDirectory().parent_path() / "tuning.json").string(),
                                         tuningError))
    engine::Log::Error(tuningError);
  RegisterAchievements();
  SoundRecipes::Prepare();
  RegisterDemoScene();
  RegisterBootScene();
  RegisterMenuScene();
  RegisterVezazIduvScene();
  RegisterCityContent();
  // The count is derived from the city names, so a new city raises it by three without an edit
  // here: 4 names give 12.
  CityIndex::SetCount(static_cast<int>(CityTemplates::CityNames().size()) * 3);
  RegisterTerrainContent();
  RegisterWeaponContent();
  engine::RegisterUiScriptCommands();
}

// Points at a string literal, which lives as long as the program; callers must not free it.
const char* FirstSceneName() { return "Boot"; }
