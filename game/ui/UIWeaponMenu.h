#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/framework/Tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class Menu;

namespace Orvane::Tween {

class Tween;

/// Opens and closes the weapon-category panels, one at a time: a request made while the
/// open panel still moves waits until it has stopped.
class UIWeaponMenu : public engine::Behaviour {
 public:
  engine::Ref<Menu> menu;

  /// A category: its panel's tween, the category button's image (whose colour toggles) and
  /// the panel's close control for the back key (a `CloseBtnOnEscape`, switched on while the
  /// panel is open, so escape closes the panel before it leaves the city).
  void AddCategory(Tween* tween, engine::Image* toggleImage, engine::GameObject* closeOnEscape);

  void ShowWeaponMenu(Tween* tween);
  void SelectedWeaponIcon(engine::Image* image);
  Tween* CurrentPanel() const { return _currentTween.Get(); }
  Tween* QueuedPanel() const { return _nextTween.Get(); }
  /// The category button's image of `tween`, if it is a category.
  engine::Image* ToggleImageOf(const Tween* tween) const;

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  engine::Ref<Tween> _currentTween;
  engine::Ref<Tween> _nextTween;
  engine::Ref<engine::Image> _currentWeaponImage;
  std::vector<engine::Ref<Tween>> _categoryTweens;
  std::vector<engine::Ref<engine::Image>> _categoryImages;
  std::vector<engine::Ref<engine::GameObject>> _categoryBacks;
};

}  // namespace Orvane::Tween
