#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Strings.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Unshared.h"
#include "game/core/WeaponDefaults.h"
#include "game/weapons/base/Controllable.h"
#include "game/weapons/base/FireWeaponBase.h"
#include "game/core/WeaponMenu.h"

namespace engine {
class Animator;
class Image;
class Material;
class Sprite;
class Texture;
}  // namespace engine

class InputProcess;
class TargetMarker;
class UIWeapon;

/// The play scene's control surface: the weapon index and the selected weapon's button,
/// the shared cool-down drawn as a draining overlay, the aiming arrows, the weather,
/// background and sound buttons, and the A and B buttons of the current steerable.
class Menu : public engine::Behaviour, public WeaponMenu, public WeaponDefaults {
 public:
  static inline engine::Ref<Menu> instance;
  static inline engine::Color unselectedColour;
  static inline engine::Color selectedColour;
  /// Longest drawn aiming arrow, screen pixels.
  static constexpr float ArrowDropPixels = 75.0f;

  engine::Ref<Controllable> controllable;

  // Set on the scene object.
  engine::Color _unselectedColour{0.18f, 0.23f, 0.27f, 0.9f};
  engine::Color _selectedColour{0.95f, 0.76f, 0.31f, 1.0f};
  engine::Color _unselectedIconColour{0.9f, 0.93f, 0.95f, 1.0f};
  engine::Color _selectedIconColour{0.15f, 0.15f, 0.18f, 1.0f};
  std::vector<engine::Ref<FireWeaponBase>> _weaponIndex;
  std::vector<engine::Ref<engine::Image>> _weatherIndex;
  std::vector<engine::Ref<engine::Image>> _backgroundIndex;
  engine::Ref<engine::Image> _volumeIcon;
  std::shared_ptr<engine::Sprite> _volumeOn;
  std::shared_ptr<engine::Sprite> _volumeOff;
  engine::Ref<engine::GameObject> _c4Button;
  engine::Ref<InputProcess> _inputProcess;
  std::vector<engine::Ref<engine::Image>> _arrows;
  engine::Color _arrowsVisible{1.0f, 1.0f, 1.0f, 0.9f};
  engine::Color _arrowsHide{1.0f, 1.0f, 1.0f, 0.0f};
  std::vector<std::shared_ptr<engine::Texture>> _backgrounds;
  std::shared_ptr<engine::Material> _backgroundImage;
  float Dist = 500.0f;
  engine::Ref<engine::Image> cooldownImage;
  /// The privacy-policy page the privacy button opens.
  std::string _privacyPolicyUrl;
  /// Marks where a tap threw a projectile; may be unset.
  engine::Ref<TargetMarker> _targetMarker;

  /// The first weapon of the index that is a T named `gameObjectName` (ignoring case),
  /// or with an empty name the first T; null when none matches.
  template <class T>
  T* FindWeapon(const std::string& gameObjectName) const {
    for (const auto& ref : _weaponIndex) {
      auto* weapon = dynamic_cast<T*>(ref.Get());
      if (!weapon) continue;
      if (gameObjectName.empty() || engine::EqualsIgnoringCase(weapon->gameObject().name, gameObjectName)) return weapon;
    }
    return nullptr;
  }

  // WeaponMenu
  void SetCooldown(int index) override;
  float GetCoolDownFillAmount(int index) const override;
  void SetArrows(const engine::Vec2& mouseStart, const engine::Vec2& mouseEnd) override;
  void HideArrows() override;
  void OnButtonSelectWindow(int index) override;
  /// The window the animator shows ("WindowShow"); kept here too when there is no animator.
  int WindowShown() const override;
  void SetControllable(Controllable* steerable) override { controllable = steerable; }

  // WeaponDefaults
  std::optional<BlackHoleSettings> DefaultBlackHoleSettings() const override;
  std::optional<HurricaneSettings> DefaultHurricaneSettings() const override;
  std::optional<UFOSettings> DefaultUFOSettings() const override;
  std::optional<NukeSettings> DefaultNukeSettings() const override;
  std::optional<BombSettings> DefaultBombSettings() const override;
  std::optional<ClusterBombSettings> DefaultClusterBombSettings() const override;
  std::optional<MeteorSettings> DefaultMeteorSettings() const override;
  std::optional<C4Settings> DefaultC4Settings() const override;
  std::optional<FireworkSettings> DefaultFireworkSettings() const override;
  std::optional<AntimatterExplosionSettings> DefaultAntimatterExplosionSettings() const override;
  /// From the scene's live beam, not from the menu's templates.
  std::optional<ParticleBeamSettings> DefaultParticleBeamSettings() const override;
  std::optional<VolcanoSettings> DefaultVolcanoSettings() const override;
  std::optional<EarthquakeSettings> DefaultEarthquakeSettings() const override;

  void OnWeaponSelected(FireWeaponBase* weapon);
  void OnWeaponButtonSelected(UIWeapon* uiWeapon);
  void HandleClickedWeaponButton(UIWeapon& newUiWeapon);
  void OnWeatherSelect(int index);
  void OnBackgroundSelect(int index);
  void OnVolumeSelected();
  /// The sound button's icon for the sound state now, whichever switch set it.
  void ShowVolume();
  void ShowC4Button() override;
  void HideC4Button() override;
  /// Shakes and flashes the selected weapon's button.
  void OnFireRefused() override;
  /// Shows `_targetMarker` at the point.
  void ShowTarget(const engine::Vec3& worldPoint) override;
  /// The detonator button: the placed charges go off one after another.
  void TriggerC4Button();
  void TripodFireA();
  void TripodFireBStart();
  void TripodFireBStop();
  void RemoveTripod();
  void HideAllMenus();
  /// Switches `menu` on and scrolls a scroll view inside it to the top.
  void ActivateMenu(engine::GameObject& menu);
  /// Stops the scroll view inside `menu` and ends its drag, as when something dragged out
  /// of the menu is carried on into the world.
  void StopScrolling(engine::GameObject& menu);
  void Exit();
  /// Opens the privacy-policy page in the system browser.
  void OnButtonPressPrivacy();
  void SetButtonColourToggle(engine::Image& button) const;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Unshared<engine::Subscription> _muteChanged;
  void ColourChoice(const std::vector<engine::Ref<engine::Image>>& buttons, int index) const;

  engine::Ref<engine::Animator> _animator;
  int _windowShow = 0;
  bool _hideUI = false;
};
