#pragma once
#include "engine/scene/Ref.h"
#include "game/framework/UI/UIButton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Orvane::Cloud {

/// The switch for online play: each press turns it over and signs in when it is now on. On,
/// the button and its icon take the framework's selected colours, off its unselected ones.
class UIButtonCloud : public Orvane::UI::UIButton {
 public:
  /// The button's own image, found when created.
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Image> iconImage;
  /// Captions shown while on and while off (optional).
  engine::Ref<engine::GameObject> textOn;
  engine::Ref<engine::GameObject> textOff;
  /// Mirrors CloudEnabled.
  bool internalStatus = false;

  void OnButtonPressed() override;
  void SetColours();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};

}  // namespace Orvane::Cloud
