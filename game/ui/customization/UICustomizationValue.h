#pragma once
#include <string>

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/customization/UICustomizationWeaponBaseFields.h"

/// One value that a customisation panel edits: its minimum, its maximum and the text that
/// shows it. `Limit` is the limits' type (int or float); a real setting is compared with
/// int limits as a real, a count with int limits as a count.
template <class Limit>
struct UICustomizationValue {
  Limit minimum{};
  Limit maximum{};
  engine::Ref<engine::Text> text;

  /// `value` within [minimum, maximum]; a minimum above the maximum gives the maximum for
  /// values above it and the minimum otherwise.
  template <class V>
  V Clamp(V value) const {
    if (value > static_cast<V>(maximum)) return static_cast<V>(maximum);
    if (value < static_cast<V>(minimum)) return static_cast<V>(minimum);
    return value;
  }
  /// A real in the general number format, a count as a plain integer.
  void Display(float value) const {
    if (engine::Text* t = text.Get()) t->text = UICustomizationWeaponBaseFields::Format(value);
  }
  void Display(int value) const {
    if (engine::Text* t = text.Get()) t->text = std::to_string(value);
  }
  /// Adds `step` to `field`, keeps it within the limits and shows it.
  template <class V>
  void Update(V step, V& field) const {
    field = Clamp(static_cast<V>(field + step));
    Display(field);
  }
  /// Visits the limits and the text under the panel's field names.
  void Fields(engine::FieldVisitor& v, const char* minName, const char* maxName, const char* textName) {
    v(minName, minimum);
    v(maxName, maximum);
    v(textName, text);
  }
};
