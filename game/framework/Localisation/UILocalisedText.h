#pragma once
#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"

namespace engine {
class Text;
}

namespace Orvane::Localisation {

class LocalisationController;

/// A text object shown in the player's language: on every language change it looks its
/// `jsonKey` up and shows the text, in `textComponent` for left-to-right languages, or in
/// `tmpComponent` (an object of its own, switched on only then) for Arabic and Hebrew.
/// An empty key leaves the text alone; a key the tables lack keeps the previous text. When
/// other code has since shown another key's text (a switch's "on" and "off"), that key is
/// followed from then on.
class UILocalisedText : public engine::Behaviour {
 public:
  /// The key of the object's text in the tables.
  std::string jsonKey;
  /// The plain text on the same object.
  engine::Ref<engine::Text> textComponent;
  /// The right-to-left text, on an object of its own; none: right-to-left languages leave
  /// the text as it is.
  engine::Ref<engine::Text> tmpComponent;
  engine::Ref<LocalisationController> controller;

  /// Puts a localised text with `key` on the object of `text`, with a right-to-left text of
  /// the same look on a child object filling it.
  static UILocalisedText& Attach(engine::Text& text, const std::string& key);

  void UpdateLocale();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Find();
  /// The text this object last showed; a different one now was put there by other code.
  std::string _shown;
  engine::Unshared<engine::Subscription> _languageChanged;
};

}  // namespace Orvane::Localisation
