/*
 * Shifts the layer from its resting position by a share of the camera's x.
 */
#include "game/terrain/ParallaxLayer.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void ParallaxLayer::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_follow", _follow);
  v("_rest", _rest);
}

void ParallaxLayer::Start() { _rest = transform().Position(); }

void ParallaxLayer::LateUpdate() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  // Starting from rest keeps offsets from accumulating: camera x 10 at 0.5 gives rest plus 5.
  engine::Vec3 p = _rest;
  p.x += camera->transform().Position().x * _follow;
  transform().SetPosition(p);
}
