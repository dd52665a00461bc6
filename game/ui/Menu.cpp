/*
 * Keeps the play scene's selections and HUD in step: weapon buttons, the cool-down overlay, aiming
 * arrows, windows and saved choices. A weapon pick is held in CityController's statics and handed
 * to InputProcess, while cooldownImage points at the clicked button's overlay, which SetCooldown
 * fills and Update drains. Window and hide states live in the animator when there is one, with
 * private fields standing in otherwise. The Default methods read settings from the weapons in
 * _weaponIndex or from the live beam. Awake publishes instance and restores the saved choices;
 * OnEnable and OnDisable bracket the sound subscription.
 */
#include "game/ui/Menu.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/base/Time.h"
#include "engine/platform/Browser.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/city/CityController.h"
#include "game/core/AudioController.h"
#include "game/core/InputProcess.h"
#include "game/framework/Audio/AudioController.h"
#include "game/ui/TargetMarker.h"
#include "game/ui/UIWeapon.h"
#include "game/weapons/beams/ParticleBeam.h"
#include "game/weapons/explosives/AntimatterExplosion.h"
#include "game/weapons/disasters/EarthQuake.h"
#include "game/weapons/disasters/Volcano.h"
#include "game/weapons/explosives/Bomb.h"
#include "game/weapons/explosives/C4.h"
#include "game/weapons/explosives/C4Manager.h"
#include "game/weapons/explosives/Clusterbomb.h"
#include "game/weapons/explosives/Firework.h"
#include "game/weapons/gravity/BlackHole.h"
#include "game/weapons/storms/Hurricane.h"
#include "game/weapons/aircraft/UFO.h"
#include "game/weapons/aircraft/UFOBlast.h"

namespace {

/// Colours closer than this (squared RGBA distance) count as the same.
constexpr float SameColourEpsilon = 1e-10f;

void SetChildIconColour(engine::Image& button, const engine::Color& colour) {
  // Looks at direct children only and stops at the first with an Image; further images under the
  // button keep their colours.
  for (engine::Transform* child : button.transform().Children())
    if (auto* image = child->gameObject().GetComponent<engine::Image>()) {
      image->color = colour;
      return;
    }
}

}  // namespace

void Menu::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("controllable", controllable);
  v("_unselectedColour", _unselectedColour);
  v("_selectedColour", _selectedColour);
  v("_unselectedIconColour", _unselectedIconColour);
  v("_selectedIconColour", _selectedIconColour);
  v("_weaponIndex", _weaponIndex);
  v("_weatherIndex", _weatherIndex);
  v("_backgroundIndex", _backgroundIndex);
  v("_volumeIcon", _volumeIcon);
  v("_c4Button", _c4Button);
  v("_inputProcess", _inputProcess);
  v("_arrows", _arrows);
  v("_arrowsVisible", _arrowsVisible);
  v("_arrowsHide", _arrowsHide);
  v("Dist", Dist);
  v("cooldownImage", cooldownImage);
  v("_privacyPolicyUrl", _privacyPolicyUrl);
  v("_targetMarker", _targetMarker);
}

void Menu::Awake() {
  instance = this;
  _animator = gameObject().GetComponent<engine::Animator>();
  unselectedColour = _unselectedColour;
  selectedColour = _selectedColour;
  // The click handlers double as the restore step: each writes the stored value back unchanged and
  // repaints its row. A key that was never saved counts as choice 0.
  OnWeatherSelect(engine::KeyValueStore::GetInt("Weather", 0));
  OnBackgroundSelect(engine::KeyValueStore::GetInt("Background", 0));
}

void Menu::OnEnable() {
  // The settings window's "Sound" switch is the same state as the sound button.
  engine::Ref<Menu> self(this);
  *_muteChanged = Orvane::Audio::AudioController::onMuteChangedE.Subscribe([self] {
    if (self) self->ShowVolume();
  });
  // Sound may have been switched while this menu was disabled and not subscribed, so the icon is
  // refreshed at once.
  ShowVolume();
}

void Menu::OnDisable() { _muteChanged->Reset(); }

void Menu::OnDestroy() {
  _muteChanged->Reset();
  // Another Menu may have taken over instance in its Awake; only the current holder clears it.
  if (instance.Get() == this) instance = nullptr;
}

void Menu::Update() {
  engine::Image* overlay = cooldownImage.Get();
  const auto* weapon = dynamic_cast<FireWeaponBase*>(CityController::WeaponSelected.Get());
  if (!overlay || overlay->fillAmount <= 0.0f || !weapon) return;
  const float t = weapon->_fireCoolDownTime;
  // A weapon without a cool-down clears the overlay at once, which also keeps a zero t out of the
  // division below.
  if (t <= 0.0f) {
    overlay->fillAmount = 0.0f;
    return;
  }
  // The fill is the only record of the time left: fill times t gives seconds. With t = 2, fill
  // 0.75 and a 0.1 s frame, 1.5 - 0.1 = 1.4 s remain and the fill becomes 0.7.
  overlay->fillAmount = std::clamp((overlay->fillAmount * t - engine::Time::DeltaTime()) / t, 0.0f, 1.0f);
}

// The index is ignored because one overlay, cooldownImage, stands for whichever weapon is
// selected. Update drains it from here.
void Menu::SetCooldown(int) {
  if (engine::Image* overlay = cooldownImage.Get()) overlay->fillAmount = 1.0f;
}

float Menu::GetCoolDownFillAmount(int) const {
  const engine::Image* overlay = cooldownImage.Get();
  return overlay ? overlay->fillAmount : 0.0f;
}

void Menu::SetArrows(const engine::Vec2& start, const engine::Vec2& mouseEnd) {
  engine::Vec2 end = mouseEnd;
  const float length = glm::distance(start, end);
  if (length > Dist) end = start + (end - start) * (Dist / length);
  // ArrowDropPixels acts as a minimum drop: the end lies at least 75 pixels below the start even
  // when the mouse is level with it or above. From (100, 300) with the mouse at (140, 290), y
  // becomes 225 and the middle arrow sits at (120, 262.5).
  const float y = std::min(end.y, start.y - ArrowDropPixels);
  const engine::Vec2 points[3] = {start, {start.x + (end.x - start.x) / 2.0f, start.y + (y - start.y) / 2.0f}, {end.x, y}};
  const float degrees = glm::degrees(std::atan2(y - start.y, end.x - start.x));
  for (size_t i = 0; i < _arrows.size() && i < 3; ++i) {
    engine::Image* arrow = _arrows[i].Get();
    if (!arrow) continue;
    // Arrows sit on a screen-filling rectangle anchored at its bottom-left corner, so
    // pixels become canvas units through the canvas scale.
    float scale = 1.0f;
    if (const auto* canvas = arrow->gameObject().GetComponentInParent<engine::Canvas>())
      scale = std::max(canvas->ScaleFactor(), 1e-6f);
    if (auto* rect = arrow->gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = points[i] / scale;
    arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    arrow->color = _arrowsVisible;
  }
}

// Hidden by colour alone: the objects stay active, and the next SetArrows places them and colours
// them visible again.
void Menu::HideArrows() {
  for (size_t i = 0; i < _arrows.size() && i < 3; ++i)
    if (engine::Image* arrow = _arrows[i].Get()) arrow->color = _arrowsHide;
}

int Menu::WindowShown() const { return _animator ? _animator->GetInteger("WindowShow") : _windowShow; }

void Menu::OnButtonSelectWindow(int index) {
  // Choosing the open window closes it: 2 while 2 shows gives 0, 2 while 1 shows gives 2. The
  // comparison uses WindowShown, so a change made directly in the animator is respected.
  _windowShow = WindowShown() == index ? 0 : index;
  if (_animator) _animator->SetInteger("WindowShow", _windowShow);
}

// Like the getters below, this returns an empty optional when no matching weapon is found, so
// callers must check before use. An empty name takes the first weapon of the type.
std::optional<BlackHoleSettings> Menu::DefaultBlackHoleSettings() const {
  const BlackHole* hole = FindWeapon<BlackHole>("");
  if (!hole) return {};
  return BlackHoleSettings{hole->DefaultEffectRadius(), hole->DefaultForce(), hole->DefaultDestroyDistance()};
}

std::optional<HurricaneSettings> Menu::DefaultHurricaneSettings() const {
  const Hurricane* storm = FindWeapon<Hurricane>("");
  if (!storm) return {};
  return HurricaneSettings{storm->DefaultForce()};
}

std::optional<UFOSettings> Menu::DefaultUFOSettings() const {
  const UFO* ufo = FindWeapon<UFO>("");
  // The UFO's values come from its bolt, so a UFO without one yields no defaults.
  const UFOBlast* bolt = ufo ? ufo->GetUFOBlast() : nullptr;
  if (!bolt) return {};
  return UFOSettings{bolt->DefaultExplosionForce(), bolt->DefaultBlastRadius()};
}

std::optional<NukeSettings> Menu::DefaultNukeSettings() const {
  // Nuke, Bomb and Meteor are all looked up as type Bomb, so only the object's name tells them
  // apart; giving one another name in the scene leaves its getter empty.
  const Bomb* nuke = FindWeapon<Bomb>("Nuke");
  if (!nuke) return {};
  return NukeSettings{nuke->DefaultExplosionForce(), nuke->DefaultBlastRadius(), nuke->DefaultProjectileSpeed()};
}

std::optional<BombSettings> Menu::DefaultBombSettings() const {
  const Bomb* bomb = FindWeapon<Bomb>("Bomb");
  if (!bomb) return {};
  return BombSettings{bomb->DefaultExplosionForce(), bomb->DefaultBlastRadius(), bomb->DefaultProjectileSpeed()};
}

std::optional<ClusterBombSettings> Menu::DefaultClusterBombSettings() const {
  const Clusterbomb* cluster = FindWeapon<Clusterbomb>("");
  if (!cluster) return {};
  return ClusterBombSettings{cluster->DefaultBombToSpawn()};
}

std::optional<MeteorSettings> Menu::DefaultMeteorSettings() const {
  const Bomb* meteor = FindWeapon<Bomb>("Meteor");
  if (!meteor) return {};
  return MeteorSettings{meteor->DefaultExplosionForce(), meteor->DefaultBlastRadius()};
}

std::optional<C4Settings> Menu::DefaultC4Settings() const {
  const C4* c4 = FindWeapon<C4>("C4");
  if (!c4) return {};
  return C4Settings{c4->DefaultExplosionForce(), c4->DefaultBlastRadius()};
}

std::optional<FireworkSettings> Menu::DefaultFireworkSettings() const {
  const Firework* firework = FindWeapon<Firework>("Firework");
  if (!firework) return {};
  return FireworkSettings{firework->DefaultExplosionForce(), firework->DefaultBlastRadius()};
}

std::optional<AntimatterExplosionSettings> Menu::DefaultAntimatterExplosionSettings() const {
  const AntimatterExplosion* a = FindWeapon<AntimatterExplosion>("AntimatterExplosion");
  if (!a) return {};
  return AntimatterExplosionSettings{a->DefaultEffectRadius(), a->DefaultForce(), a->DefaultExplosionForce()};
}

std::optional<ParticleBeamSettings> Menu::DefaultParticleBeamSettings() const {
  const ParticleBeam* beam = ParticleBeam::Instance.Get();
  if (!beam) return {};
  return ParticleBeamSettings{beam->DefaultBlastForce(), beam->DefaultBlastRadius(), beam->DefaultHitDelay()};
}

std::optional<VolcanoSettings> Menu::DefaultVolcanoSettings() const {
  const Volcano* volcano = FindWeapon<Volcano>("");
  if (!volcano) return {};
  return VolcanoSettings{volcano->DefaultBallsToFire()};
}

std::optional<EarthquakeSettings> Menu::DefaultEarthquakeSettings() const {
  const EarthQuake* quake = FindWeapon<EarthQuake>("");
  if (!quake) return {};
  return EarthquakeSettings{quake->DefaultStartEarthquakePower(), quake->DefaultEndEarthquakePower()};
}

void Menu::OnWeaponSelected(FireWeaponBase* weapon) {
  // The static and InputProcess must hold the same weapon. If a click also calls
  // OnWeaponButtonSelected, this goes first: that call clears both on deselecting, and running
  // this afterwards would select the weapon again.
  CityController::WeaponSelected = weapon;
  if (InputProcess* input = _inputProcess.Get()) input->SetProjectile(weapon);
}

void Menu::OnWeaponButtonSelected(UIWeapon* uiWeapon) {
  if (!uiWeapon) return;
  // The order matters: while a switch is handled, cooldownImage must still be the old button's
  // overlay so that it is emptied. Assigned earlier, the new overlay would be cleared and the old
  // one left frozen at its fill.
  HandleClickedWeaponButton(*uiWeapon);
  cooldownImage = uiWeapon->_cooldown.Get();
}

void Menu::HandleClickedWeaponButton(UIWeapon& newUiWeapon) {
  newUiWeapon.ShowCustomizationIcon(true);
  auto* selected = dynamic_cast<UIWeapon*>(CityController::UIWeaponSelected.Get());
  // A repeat click on the selected button. With a customization icon it opens the menu, and the
  // next click, with the menu shown, closes it and deselects; without an icon the repeat click
  // deselects straight away.
  if (selected == &newUiWeapon) {
    if (newUiWeapon.HasCustomizationIcon() && !newUiWeapon.CustomizationMenuShown) {
      newUiWeapon.ActivateCustomizationMenu(true);
      return;
    }
    newUiWeapon.ActivateCustomizationMenu(false);
    newUiWeapon.ButtonUnselected(_unselectedIconColour, _unselectedColour);
    CityController::UIWeaponSelected = nullptr;
    CityController::WeaponSelected = nullptr;
    if (InputProcess* input = _inputProcess.Get()) input->SetProjectile(nullptr);
    return;
  }
  if (selected) {
    selected->ButtonUnselected(_unselectedIconColour, _unselectedColour);
    selected->ShowCustomizationIcon(false);
    selected->ActivateCustomizationMenu(false);
    if (engine::Image* overlay = cooldownImage.Get()) overlay->fillAmount = 0.0f;
  }
  newUiWeapon.ButtonSelected(_selectedIconColour, _selectedColour);
  newUiWeapon.ActivateCustomizationMenu(false);
  // Only the button is recorded here; the weapon itself is set by OnWeaponSelected.
  CityController::UIWeaponSelected = &newUiWeapon;
}

// An index that matches no button, such as -1, paints the whole row unselected.
void Menu::ColourChoice(const std::vector<engine::Ref<engine::Image>>& buttons, int index) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::Image* button = buttons[i].Get();
    if (!button) continue;
    const bool chosen = static_cast<int>(i) == index;
    button->color = chosen ? _selectedColour : _unselectedColour;
    SetChildIconColour(*button, chosen ? _selectedIconColour : _unselectedIconColour);
  }
}

void Menu::OnWeatherSelect(int index) {
  engine::KeyValueStore::SetInt("Weather", index);
  ColourChoice(_weatherIndex, index);
  engine::KeyValueStore::Save();
}

void Menu::OnBackgroundSelect(int index) {
  engine::KeyValueStore::SetInt("Background", index);
  ColourChoice(_backgroundIndex, index);
  if (_backgroundImage && index >= 0 && index < static_cast<int>(_backgrounds.size()))
    _backgroundImage->SetTexture("_MainTex", _backgrounds[static_cast<size_t>(index)]);
  engine::KeyValueStore::Save();
}

void Menu::OnVolumeSelected() {
  if (AudioController* audio = AudioController::Controller.Get()) audio->SetMute();
  ShowVolume();
}

void Menu::ShowVolume() {
  // Read from the mixer: the sound manager may not have heard of the change yet.
  AudioController::SyncSoundOn();
  if (engine::Image* iconImage = _volumeIcon.Get())
    iconImage->sprite = AudioController::_soundOn ? _volumeOn : _volumeOff;
}

void Menu::ShowC4Button() {
  if (engine::GameObject* button = _c4Button.Get()) button->SetActive(true);
}

void Menu::HideC4Button() {
  if (engine::GameObject* button = _c4Button.Get()) button->SetActive(false);
}

void Menu::OnFireRefused() {
  if (auto* selected = dynamic_cast<UIWeapon*>(CityController::UIWeaponSelected.Get())) selected->ShowRefused();
}

void Menu::ShowTarget(const engine::Vec3& worldPoint) {
  if (TargetMarker* marker = _targetMarker.Get()) marker->Show(worldPoint);
}

// The press goes to whichever Controllable is current, not just a tripod; with none set it is
// dropped.
void Menu::TripodFireA() {
  if (Controllable* c = controllable.Get()) c->ShootA();
}

void Menu::TripodFireBStart() {
  if (Controllable* c = controllable.Get()) c->ShootBStart();
}

void Menu::TripodFireBStop() {
  if (Controllable* c = controllable.Get()) c->ShootBStop();
}

// Deactivates every Controllable found in the active scene, not just the one in controllable.
void Menu::RemoveTripod() {
  for (Controllable* c : engine::SceneManager::Active().FindObjectsOfType<Controllable>()) c->Deactivate();
}

void Menu::HideAllMenus() {
  // Flips the animator's own flag when there is one, so _hideUI follows it rather than drifting
  // apart; a second call shows the menus again.
  _hideUI = _animator ? !_animator->GetBool("HideUI") : !_hideUI;
  if (_animator) _animator->SetBool("HideUI", _hideUI);
}

void Menu::ActivateMenu(engine::GameObject& menu) {
  menu.SetActive(true);
  if (auto* scroll = menu.GetComponentInChildren<engine::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void Menu::StopScrolling(engine::GameObject& menu) {
  auto* scroll = menu.GetComponentInChildren<engine::ScrollRect>();
  if (!scroll) return;
  scroll->StopMovement();
  scroll->EndDrag();
}

void Menu::Exit() { engine::Application::RequestQuit(); }

void Menu::OnButtonPressPrivacy() { engine::Browser::OpenUrl(_privacyPolicyUrl); }

// Only raises a flag; the charges are not touched here.
void Menu::TriggerC4Button() { C4Manager::_detonateC4 = true; }

void Menu::SetButtonColourToggle(engine::Image& button) const {
  // The button's colour is its only state, so a second call flips it back. Alpha is compared too,
  // and a colour equal to neither preset counts as unselected and becomes selected.
  const engine::Vec4 d = engine::Vec4{button.color.r, button.color.g, button.color.b, button.color.a} -
                         engine::Vec4{_selectedColour.r, _selectedColour.g, _selectedColour.b, _selectedColour.a};
  const bool isSelected = glm::dot(d, d) < SameColourEpsilon;
  button.color = isSelected ? _unselectedColour : _selectedColour;
  SetChildIconColour(button, isSelected ? _unselectedIconColour : _selectedIconColour);
}
