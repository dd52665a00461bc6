/*
 * Carries an object along x on a sine wave and wraps it round: OnEnable seeds the state and places
 * the object, Update advances it, and Restart draws a new base height from that state on each lap.
 */
#include "game/weapons/storms/WindStreak.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

void WindStreak::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("speed", speed);
  v("span", span);
  v("lowest", lowest);
  v("highest", highest);
  v("waveHeight", waveHeight);
  v("waveLength", waveLength);
}

void WindStreak::OnEnable() {
  // Even seed 0 gives a state of 1 here; the xorshift in Restart would never leave zero.
  _state = seed * 2654435761u + 1u;
  // Streaks start spread over the whole width, so the wind is there at once.
  Restart(-span + 2.0f * span * static_cast<float>((_state >> 8) % 1000u) / 1000.0f);
}

void WindStreak::Restart(float x) {
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  _baseY = lowest + (highest - lowest) * static_cast<float>(_state % 1000u) / 1000.0f;
  engine::Transform& t = transform();
  t.SetLocalPosition({x, _baseY, t.LocalPosition().z});
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) trail->Clear();
}

void WindStreak::Update() {
  engine::Transform& t = transform();
  float x = t.LocalPosition().x + speed * engine::Time::DeltaTime();
  if (x > span) {
    Restart(-span);
    return;
  }
  // One wave spans `waveLength` units of x, and the seed shifts its phase so that neighbours do
  // not bob in step.
  const float y = _baseY + waveHeight * std::sin(x / waveLength * engine::TwoPi + static_cast<float>(seed));
  t.SetLocalPosition({x, y, t.LocalPosition().z});
}
