#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

/// On a window's close button: the escape key (the system Back key) presses the close
/// button of the window opened last, one window per key press, and never one that is
/// still scaling in or out.
class CloseBtnOnEscape : public engine::Behaviour {
 public:
  /// At least one close button is switched on.
  static bool HasCloseBtns();
  /// A close button already took this frame's escape press (so nothing else acts on it).
  static bool EscapeHandledThisFrame();

  /// Presses the topmost close button, when this object is at its full scale.
  void OnPressedCloseBtn();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static CloseBtnOnEscape* Topmost();

  /// Switched-on close buttons; lives for the whole program.
  static inline std::vector<engine::Ref<CloseBtnOnEscape>> _closeBtnList;
  /// Next stacking number; only grows.
  static inline int _zGenerator = 0;
  static inline std::int64_t _handledFrame = -1;

  int _zIndex = 0;
  engine::Ref<engine::Button> _button;
};
