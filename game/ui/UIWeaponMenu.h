#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

class Menu;

namespace Orvane::Tween {

class WeaponPanelSlide;

/// Opens and closes the weapon-category panels, one at a time: a request made while the
/// open panel still moves waits until it has stopped.
class UIWeaponMenu : public engine::Behaviour {
 public:
  engine::Ref<Menu> menu;

  void ShowWeaponMenu(WeaponPanelSlide* tween);
  void SelectedWeaponIcon(engine::Image* image);
  WeaponPanelSlide* CurrentPanel() const { return _currentTween.Get(); }
  WeaponPanelSlide* QueuedPanel() const { return _nextTween.Get(); }

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  engine::Ref<WeaponPanelSlide> _currentTween;
  engine::Ref<WeaponPanelSlide> _nextTween;
  engine::Ref<engine::Image> _currentWeaponImage;
};

}  // namespace Orvane::Tween
