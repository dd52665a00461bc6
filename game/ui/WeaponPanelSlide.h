#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}

namespace Orvane::Tween {

/// A weapon-category panel that slides between its closed and open place. While it
/// moves it is not idle and ignores further requests.
class WeaponPanelSlide : public engine::Behaviour {
 public:
  // Set on the scene object.
  engine::Vec2 _closedPosition{0.0f};
  engine::Vec2 _openPosition{0.0f};
  float _duration = 0.25f;
  /// The category button's image, whose colour the menu toggles.
  engine::Ref<engine::Image> _toggleImage;
  /// The panel's close control for the back key (a `CloseBtnOnEscape`): switched on while
  /// the panel is open, so the escape key closes the panel before it leaves the city.
  engine::Ref<engine::GameObject> _closeOnEscape;

  /// Not moving.
  bool CheckIdle() const { return !_moving; }
  /// At rest in its open place (or moving there).
  bool CheckOpen() const { return _open; }
  /// `close`: closes an open panel; otherwise toggles it. Ignored while it moves.
  void TriggerTransition(bool close);

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Place();

  bool _open = false;
  /// 0 closed, 1 open; strictly between while moving.
  float _progress = 0.0f;
  bool _moving = false;
};

}  // namespace Orvane::Tween
