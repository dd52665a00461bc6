#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace Orvane::UI {

/// Colours a toolkit toggle's background (and icon) by its value, and reacts to it.
class UIToggle : public engine::Behaviour {
 public:
  /// The framework's toggle colours (shared with the achievements screen).
  static inline engine::Color selectedColor{0.98f, 0.62f, 0.16f, 1.0f};
  static inline engine::Color unselectedColor{0.18f, 0.22f, 0.27f, 0.92f};
  static inline engine::Color selectedIconColor{1.0f, 1.0f, 1.0f, 1.0f};
  static inline engine::Color unselectedIconColor{0.72f, 0.76f, 0.8f, 1.0f};

  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> icon;

  virtual void ToggleValueChanged(engine::Toggle* inputToggle);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
};

}  // namespace Orvane::UI
