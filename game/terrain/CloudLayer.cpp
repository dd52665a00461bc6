/*
 * Places the cloud puffs once, then moves and tints them each frame. Start draws positions,
 * shuffles the puffs and caches their renderers in the final order. Follow turns a weather preset
 * into a number of active puffs, a target colour and a drift speed. Update calls Follow when the
 * sky's preset index changes, eases the colour and wraps the puffs sideways.
 */
#include "game/terrain/CloudLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Random.h"
#include "game/city/CityIndex.h"
#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/terrain/SkyChanger.h"

void CloudLayer::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_puffs", _puffs);
  v("_centre", _centre);
  v("_extents", _extents);
  v("_windDrift", _windDrift);
  v("_calmDrift", _calmDrift);
  v("_preset", _preset);
  v("_colour", _colour);
  v("_target", _target);
  v("_drift", _drift);
}

int CloudLayer::Shown() const {
  int n = 0;
  for (const auto& puff : _puffs)
    if (puff && puff->ActiveSelf()) ++n;
  return n;
}

// The integer division in the seed gives stored city indices 0 to 2 the same salt and 3 to 5 the
// next one.
void CloudLayer::Start() {
  // Drawn from the run's generator, which is put back afterwards: the clouds follow the
  // seed without moving the sequence the game's own draws (meteors, debris) depend on.
  const engine::Random::State saved = engine::Random::GetState();
  // Each city its own sky under one seed.
  engine::Random::InitState(engine::Random::NextUInt() ^ (static_cast<std::uint32_t>(CityIndex::Stored() / 3) + 1u) * 2654435761u);
  // Spread evenly across the width with a random jitter, so they never bunch up.
  const size_t count = _puffs.size();
  // Each puff gets its own slice of the width: with 10 puffs, puff 3 lands between 0.31 and 0.39
  // of the way across and puff 4 starts at 0.41 or later.
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* puff = _puffs[i].Get();
    if (!puff) continue;
    const float slot = (static_cast<float>(i) + engine::Random::Range(0.1f, 0.9f)) / static_cast<float>(count);
    puff->transform().SetPosition({_centre.x - _extents.x + 2.0f * _extents.x * slot,
                                   _centre.y + engine::Random::Range(-_extents.y, _extents.y),
                                   _centre.z + engine::Random::Range(-_extents.z, _extents.z)});
    const float size = engine::Random::Range(0.8f, 1.3f);
    puff->transform().SetLocalScale({size * engine::Random::Range(1.0f, 1.4f), size, size});
  }
  // Shuffle which puffs a thin cover keeps, so a light sky is not all on one side.
  for (size_t i = count; i > 1; --i) std::swap(_puffs[i - 1], _puffs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
  engine::Random::SetState(saved);
  _renderers.clear();
  for (const auto& ref : _puffs) {
    engine::GameObject* puff = ref.Get();
    // A missing puff still adds a null entry, so the indices stay aligned with `_puffs`.
    _renderers.emplace_back(puff ? puff->GetComponent<engine::MeshRenderer>() : nullptr);
  }
  Follow(SkyChanger::Instance ? SkyChanger::Instance->_weatherIndex : -1);
  // Taking the target at once avoids a visible fade from white when the scene opens.
  _colour = _target;
}

// Without a sky or a valid preset the defaults stand: half the puffs, white, calm drift.
void CloudLayer::Follow(int preset) {
  _preset = preset;
  float cover = 0.5f, wind = 0.0f;
  _target = engine::Color::White();
  if (const SkyChanger* sky = SkyChanger::Instance.Get();
      sky && preset >= 0 && preset < static_cast<int>(sky->_weatherTypes.size())) {
    const WeatherType& w = sky->_weatherTypes[static_cast<size_t>(preset)];
    cover = w._cloudCover;
    wind = w._ambienceWind;
    _target = w._cloudColour;
  }
  // Rounded to the nearest puff: a cover of 0.25 over 10 puffs gives 2.5, which shows 3.
  const int shown = static_cast<int>(std::lround(std::clamp(cover, 0.0f, 1.0f) * static_cast<float>(_puffs.size())));
  for (size_t i = 0; i < _puffs.size(); ++i)
    if (engine::GameObject* puff = _puffs[i].Get()) puff->SetActive(static_cast<int>(i) < shown);
  _drift = _calmDrift + (_windDrift - _calmDrift) * std::clamp(wind, 0.0f, 1.0f);
}

void CloudLayer::Update() {
  const int preset = SkyChanger::Instance ? SkyChanger::Instance->_weatherIndex : -1;
  if (preset != _preset) Follow(preset);
  const float dt = engine::Time::DeltaTime();
  // The cap at 1 keeps a long frame from overshooting the target.
  _colour = _colour + (_target - _colour) * std::min(1.0f, dt * 1.5f);
  const float left = _centre.x - _extents.x, width = 2.0f * _extents.x;
  for (size_t i = 0; i < _puffs.size(); ++i) {
    engine::GameObject* puff = _puffs[i].Get();
    if (!puff || !puff->ActiveSelf()) continue;
    engine::Vec3 p = puff->transform().Position();
    // Adding the width before fmod keeps a leftward step from going negative. With left -90 and
    // width 180, a puff at -89.9 moving by -0.2 gives 179.9 and reappears at 89.9.
    p.x = left + std::fmod(p.x - left + _drift * dt + width, width);
    puff->transform().SetPosition(p);
    // `_renderers` is not among the visited fields, so a puff the cache does not cover is looked
    // up directly.
    if (engine::MeshRenderer* r = i < _renderers.size() ? _renderers[i].Get() : puff->GetComponent<engine::MeshRenderer>())
      r->GetMaterial().SetColor("_Color", _colour);
  }
}
