#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class Scene;
}

/// Builds the chosen city once per play scene: clones city template `_currentCity / 3`
/// of the game controller, shapes the terrain and marks the city visited.
class CityController : public engine::Behaviour {
 public:
  /// The chosen city index; three consecutive indices share one template.
  static inline int _currentCity = 0;
  /// The fire weapon selected in the menu, or none.
  static inline engine::Ref<engine::Behaviour> WeaponSelected;
  /// The menu button of that weapon, or none.
  static inline engine::Ref<engine::Behaviour> UIWeaponSelected;

  /// The city cloned by SetCity, or none yet.
  engine::Ref<engine::GameObject> _city;

  /// The template index of a city index.
  static int TemplateIndex(int cityIndex) { return cityIndex / 3; }

  /// Scene-loaded handler; both arguments are ignored. Runs once per scene.
  void SetCity(engine::Scene* scene, int loadMode);

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Unshared<engine::Subscription> _sceneLoaded;
};
