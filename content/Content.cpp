#include "content/Content.h"

#include "content/achievements/Achievements.h"
#include "content/scenes/DemoScene.h"

void RegisterContent() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterAchievements();
  RegisterDemoScene();
}

const char* FirstSceneName() { return "Demo"; }
