#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"

namespace engine {
class AudioClip;
}

/// A template the weapon needs besides its own: an effect it plays or a piece it spawns.
struct TemplateDeclaration {
  std::string name;                  ///< name in engine::Templates
  engine::Templates::Builder build;  ///< builds it in the template store
};

/// A headless demo that fires the weapon on a city: a script in content/demos/ whose header
/// names its --scene and --seed. `rubbletown-bench play` times it as `play.<name>.frame_ms_p99`.
struct WeaponDemo {
  std::string script;  ///< file name in content/demos/
  std::string name;    ///< short name in the bench figures
};

/// Where the weapon's button sits. An empty category keeps the weapon out of the menu (a
/// piece another weapon spawns, or a weapon a creature or the ground fires).
struct WeaponMenuEntry {
  std::string category;        ///< a declared category's name, e.g. "Explosives"
  int order = 0;               ///< place in its panel, smallest first
  std::string displayNameKey;  ///< key of the caption under the icon in the text table (Localisation/English)
};

/// Everything about one weapon, declared in one place in its family's file.
struct WeaponDeclaration {
  /// The weapon's own template: its name is also the button's, the `select NAME` script
  /// command's and the icon's (content/resources/icons/<name>.svg unless `icon` says so).
  TemplateDeclaration weapon;
  std::vector<TemplateDeclaration> parts;  ///< effects and spawned pieces, registered with it
  /// Its synthesised sounds (made once, on first use); the builder uses the same ones.
  std::vector<std::shared_ptr<engine::AudioClip> (*)()> sounds;
  std::string icon;  ///< icon name when not the template's name
  WeaponMenuEntry menu;
  /// The member of WeaponSettings (game/core/WeaponSettings.h) whose defaults come from this
  /// template, e.g. "NukeSettings"; empty when the weapon has no saved record.
  std::string settingsRecord;
  std::vector<WeaponDemo> demos;

  const std::string& Name() const { return weapon.name; }
  const std::string& IconName() const { return icon.empty() ? weapon.name : icon; }
  bool InMenu() const { return !menu.category.empty(); }
};

/// A panel of weapon buttons in the menu and the category button that opens it. Panels
/// are laid out along the bottom bar in the order they are declared; one without weapons
/// is not built.
struct WeaponCategoryDeclaration {
  /// "Explosives": names the button ("ExplosivesButton") and the panel ("ExplosivesPanel"),
  /// and is the key of its caption in the text table.
  std::string name;
  std::string icon;            ///< icon name when not the category's name
  /// Of its button on the bottom bar, canvas units (1920 x 1080 reference): nine buttons
  /// (eight categories and the cities) share one row.
  float buttonWidth = 194.0f;

  const std::string& IconName() const { return icon.empty() ? name : icon; }
};
