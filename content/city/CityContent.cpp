/*
 * Connects the city to the game, through a one-time registration and two ways of filling a scene.
 * Both scene functions register the templates themselves before looking any up, so they don't rely
 * on RegisterCityContent having run.
 */
#include "content/city/CityContent.h"

#include "content/city/CityBlast.h"
#include "content/city/CityPreviewScene.h"
#include "content/city/CityTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/DebrisManager.h"
#include "game/core/Game.h"

void RegisterCityContent() {
  static bool done = false;
  if (done) return;
  done = true;
  CityTemplates::Register();
  RegisterCityPreviewScene();
  CityBlast::RegisterCommand();
}

void AddCityToPlayScene(engine::Scene& scene) {
  CityTemplates::Register();
  if (Game* game = scene.FindObjectOfType<Game>()) {
    // The list is rebuilt in the order of CityNames, so an index into it is also a template index;
    // clearing first prevents duplicates on a second call.
    game->_cities.clear();
    for (int i = 0; i < static_cast<int>(CityTemplates::CityNames().size()); ++i)
      game->_cities.emplace_back(CityTemplates::City(i));
  }
  scene.CreateObject("DebrisManager").AddComponent<DebrisManager>();
  scene.CreateObject("CityController").AddComponent<CityController>();
}

void AddCityScenery(engine::Scene& scene, int templateIndex, float groundY) {
  CityTemplates::Register();
  engine::GameObject* city = CityTemplates::City(templateIndex);
  // An unknown template leaves the scene untouched, without even a debris manager.
  if (!city) return;
  scene.CreateObject("DebrisManager").AddComponent<DebrisManager>();
  // The templates stand their buildings at the play ground's height; move them down onto this one.
  engine::Instantiate(*city, city->transform().Position() + engine::Vec3{0.0f, groundY - CityTemplates::GroundHeight, 0.0f},
                      city->transform().Rotation());
}
