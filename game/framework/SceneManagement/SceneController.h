#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/SceneManagement/SceneName.h"

namespace Orvane::SceneManagement {

/// Loads the menu and play scenes behind a fade to black when a scene button asks, and
/// quits when an exit button asks. One instance, kept across scene loads.
class SceneController : public engine::Behaviour {
 public:
  static inline engine::Ref<SceneController> Instance;
  /// The scene most recently requested.
  static inline SceneName ActiveScene = SceneName::Menu;

  // Set on the object.
  std::string gameScene = "VezazIduv";
  std::string menuScene = "Menu";

  /// Fades to black, then loads the scene (replacing the current one).
  void LoadScene(SceneName sceneName);
  /// Asks the host to end the program.
  void ExitApplication();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Subscriptions {
    engine::Subscription scene;
    engine::Subscription exit;
  };
  engine::Unshared<Subscriptions> _subscriptions;
};

}  // namespace Orvane::SceneManagement
