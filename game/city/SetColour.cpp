/*
 * Picks one of the listed colours at random on creation and writes it into the renderer's
 * material.
 */
#include "game/city/SetColour.h"

#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void SetColour::Awake() {
  const int index = engine::Random::Range(0, static_cast<int>(colours.size()));
  // Must stay ahead of the indexing below, since an empty list has no valid index.
  if (colours.empty()) return;
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
    renderer->GetMaterial().SetColor("_Colour", colours[static_cast<size_t>(index)]);
}

void SetColour::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("colours", colours);
}
