/*
 * Swaps the mesh in the board's slot each time the timer reaches `_speed`. Awake draws a random
 * first frame and a head start of up to 0.25 s, so neighbouring boards do not change in step.
 */
#include "game/city/Billboard.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

void Billboard::Awake() {
  _wait = engine::Random::Range(0.0f, 0.25f);
  _meshFilter = gameObject().GetComponent<engine::MeshRenderer>();
  frame = engine::Random::Range(0, static_cast<int>(_frames.size()));
  Show();
}

void Billboard::Update() {
  _wait += engine::Time::DeltaTime();
  if (_wait < _speed) return;
  ++frame;
  if (frame >= static_cast<int>(_frames.size())) frame = 0;
  // Restarts from zero, so a long frame advances the board by one picture at most.
  _wait = 0.0f;
  Show();
}

void Billboard::Show() {
  // The range check also covers an empty list, where frame 0 is not below size 0.
  if (engine::MeshRenderer* slot = _meshFilter.Get(); slot && frame >= 0 && frame < static_cast<int>(_frames.size()))
    slot->mesh = _frames[static_cast<size_t>(frame)];
}

void Billboard::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_speed", _speed);
  v("_wait", _wait);
  v("frame", frame);
  v("_meshFilter", _meshFilter);
}
