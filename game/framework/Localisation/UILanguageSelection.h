#pragma once
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class Image;
}

namespace Orvane::Localisation {

class UIButtonLocalisation;

/// Marks the language button of the current language: its backing takes `selectedColour`,
/// the others keep `normalColour`. Follows every language change while switched on.
class UILanguageSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> backing;
  engine::Ref<UIButtonLocalisation> button;
  engine::Color normalColour = engine::Color::White();
  engine::Color selectedColour = engine::Color::White();

  /// True when the button's language is the one loaded.
  bool Selected() const;
  void Refresh();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::Localisation
