#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Orvane::UI {

/// Shows the social buttons of the platform the game runs on: when created, `socialAndroid`
/// (the buttons of the service this build reaches) is switched on and `socialiOS` (the other
/// platform's) off.
class UISocial : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> socialAndroid;
  engine::Ref<engine::GameObject> socialiOS;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace Orvane::UI
