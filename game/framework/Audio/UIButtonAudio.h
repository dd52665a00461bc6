#pragma once
#include <memory>

#include "engine/audio/AudioGroup.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/framework/UI/UIButton.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::Audio {

/// A sound on/off button for one of the mixer's groups (effects or music): each press
/// toggles that group's mute (the interface audio listens to `onButtonPressedE`), and the
/// button shows the matching label and icon, whichever switch changed the mute (it
/// follows `AudioController::onMuteChangedE` while switched on).
class UIButtonAudio : public Orvane::UI::UIButton {
 public:
  /// Raised on every press with the button's group.
  static inline engine::Event<engine::AudioGroup> onButtonPressedE;

  engine::AudioGroup _group = engine::AudioGroup::Effects;
  engine::Ref<engine::GameObject> audioTextOn;
  engine::Ref<engine::GameObject> audioTextOff;
  engine::Ref<engine::Image> _audioIcon;
  std::shared_ptr<engine::Sprite> _audioOn;
  std::shared_ptr<engine::Sprite> _audioOff;

  void OnButtonPressed() override;
  void SetAudioText();

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Unshared<engine::Subscription> _muteChanged;
};

}  // namespace Orvane::Audio
