/*
 * Activates the backdrop whose position matches the stored or picked index and deactivates the
 * others.
 */
#include "game/terrain/BackdropChoice.h"

#include "engine/storage/KeyValueStore.h"

void BackdropChoice::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_choices", _choices);
  v("_shown", _shown);
}

void BackdropChoice::Start() { Show(engine::KeyValueStore::GetInt("Background", 0)); }

void BackdropChoice::Show(int index) {
  // Kept even when no object matches, so Shown() can name an index with nothing visible.
  _shown = index;
  for (size_t i = 0; i < _choices.size(); ++i)
    if (engine::GameObject* choice = _choices[i].Get()) choice->SetActive(static_cast<int>(i) == index);
}
