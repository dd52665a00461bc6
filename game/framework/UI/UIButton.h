#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace Orvane::UI {

/// The framework's button: turns the toolkit button's click on the same object into a
/// virtual press that also raises one class-wide event (the click sound listens to it).
/// Derived buttons perform this press first, then their own action.
class UIButton : public engine::Behaviour {
 public:
  /// The toolkit button on the same object, found when created.
  engine::Ref<engine::Button> btn;

  /// Raised by every framework button's press.
  static inline engine::Event<> onUIButtonPressedE;

  virtual void OnButtonPressed();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Our listener on the button's click actions. A clone copies the button with its
  /// listeners, so the copy removes the one that would press the original.
  int _clickListener = 0;
};

}  // namespace Orvane::UI
