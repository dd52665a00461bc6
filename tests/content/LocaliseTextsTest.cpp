// Labels a scene builds from the text tables follow a language change once the scene is
// localised; other texts are left as they are.
#include <gtest/gtest.h>

#include "content/scenes/FrameworkControllers.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextTable.h"
#include "game/framework/Localisation/UILocalisedText.h"

namespace {

using Orvane::Localisation::Language;
using Orvane::Localisation::LocalisationController;

// Each label gets its own object in the scene, so the returned reference holds only until the
// scene is cleared.
engine::Text& Label(engine::Scene& scene, const std::string& text) {
  engine::GameObject& go = scene.CreateObject("Label");
  go.AddComponent<engine::RectTransform>();
  auto& label = go.AddComponent<engine::Text>();
  label.text = text;
  return label;
}

TEST(LocaliseTextsTest, TableTextsGetTheirKeysAndFollowAChange) {
  engine::Log::SetEcho(false);
  engine::Scene& scene = engine::SceneManager::Active();
  scene.Clear(false);
  engine::KeyValueStore::DeleteAll();
  // Saved before the controller and the first label exist, so that the table lookup below already
  // answers in German.
  engine::KeyValueStore::SetString("USER_LOCALE", "German");
  auto& controller = scene.CreateObject("LocalisationController").AddComponent<LocalisationController>();
  engine::Text& restart = Label(scene, Orvane::Localisation::TextTable::Get("Restart"));
  engine::Text& english = Label(scene, "Tornado");  // an English text still has its key
  engine::Text& title = Label(scene, "Rubbletown");
  EXPECT_EQ(restart.text, "Neustart");
  // Labels are matched by the words they show at this moment: "Neustart" leads back to its key,
  // and so does "Tornado" although the language is German. "Rubbletown" leads to no key, so it
  // gets no UILocalisedText and the switch to Russian passes it by.
  LocaliseTexts(scene);
  controller.SetLocalisation(Language::Russian);
  EXPECT_EQ(restart.text, "Заново");
  EXPECT_EQ(english.text, "Торнадо");
  EXPECT_EQ(title.text, "Rubbletown");
  EXPECT_FALSE(title.gameObject().GetComponent<Orvane::Localisation::UILocalisedText>());
  // The active scene and the key-value store are shared by the whole process, so neither the
  // labels nor the saved locale may stay behind for later tests.
  scene.Clear(false);
  engine::KeyValueStore::DeleteAll();
}

}  // namespace
