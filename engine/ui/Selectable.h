#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// Tints a control's target graphic per state, multiplying its colour.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of real time
};

/// The base of pointer-driven controls: interactable switch, state tint and selection.
/// States: disabled (not interactable, itself or through a canvas group), pressed
/// (pointer down and over it), highlighted (pointer over it), selected, normal.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// Graphic the tint goes to; the object's own graphic when left empty.
  Ref<Graphic> targetGraphic;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  SelectionState CurrentSelectionState() const;
  /// Fades the tint to the current state's colour (the interface does this every frame).
  void RefreshState(bool instant = false);
  /// Every enabled control, for the interface's per-frame refresh.
  static void RefreshAll();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  bool IsPointerInside() const { return _pointerInside; }
  bool IsPointerDown() const { return _pointerDown; }

 private:
  bool _pointerInside = false;
  bool _pointerDown = false;
  SelectionState _shown = SelectionState::Normal;
  bool _shownValid = false;
};

}  // namespace engine
