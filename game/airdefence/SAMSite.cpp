#include "game/airdefence/SAMSite.h"

#include "engine/scene/Scene.h"
#include "game/core/Game.h"

void SAMSite::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("alive", alive);
}

void SAMSite::Start() {
  if (Game* game = Game::Instance.Get()) game->SetSAMList();
}

void SAMSite::DestroyObject() {
  if (!alive) return;
  alive = false;
  if (Game* game = Game::Instance.Get()) {
    ++game->SAMSitesDestroyed;
    game->CheckSAMStatus();
  }
  gameObject().scene()->Destroy(gameObject());
}
