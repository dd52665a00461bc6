/*
 * Start loads the stored city index, lends Game two hooks onto the static `_currentCity`, and then
 * builds the city through SetCity. SetCity needs a Game object and a valid template; without
 * either it leaves `_city` empty. OnDestroy takes the hooks back.
 */
#include "game/city/CityController.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/city/CityIndex.h"
#include "game/core/Advertising.h"
#include "game/core/Game.h"

void CityController::Start() {
  _currentCity = CityIndex::Stored();
  Game::GetCurrentCity = [] { return _currentCity; };
  Game::SetCurrentCity = [](int index) { _currentCity = index; };
  // The handler holds a Ref to the controller and tests it, so a scene load after its destruction
  // does nothing.
  engine::Ref<CityController> self(this);
  *_sceneLoaded = engine::SceneManager::SceneLoaded().Subscribe([self](const std::string&) {
    if (self) self->SetCity(&engine::SceneManager::Active(), 0);
  });
  SetCity(gameObject().scene(), 0);
}

void CityController::SetCity(engine::Scene*, int) {
  // The first call ends the subscription, even if it then returns without building.
  _sceneLoaded->Reset();
  if (_city) return;
  Game* game = Game::Instance.Get();
  if (!game) game = engine::FindObjectOfType<Game>();
  if (!game) return;
  // Cities 6, 7 and 8 all give template 2; the terrain below still gets the full city index.
  const int index = TemplateIndex(_currentCity);
  if (index < 0 || index >= static_cast<int>(game->_cities.size()) || !game->_cities[static_cast<size_t>(index)]) {
    engine::Log::Warning("SetCity: no city template for index " + std::to_string(_currentCity));
    return;
  }
  const engine::GameObject& cityTemplate = *game->_cities[static_cast<size_t>(index)];
  _city = &engine::Instantiate(cityTemplate, cityTemplate.transform().Position(), cityTemplate.transform().Rotation());
  game->GenerateTerrain(_currentCity);
  game->SetGravity();
  engine::KeyValueStore::SetInt(cityTemplate.name, 1);
  game->ValidateCitiesVisited();
  Advertising::Active().ShowBanner();
}

void CityController::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_city", _city);
}

void CityController::OnDestroy() {
  _sceneLoaded->Reset();
  Game::GetCurrentCity = nullptr;
  Game::SetCurrentCity = nullptr;
}
