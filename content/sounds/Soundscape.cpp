/*
 * Gives a scene its music and its ambience. MusicLoop loads, parses and renders a score once per
 * name and keeps the outcome. Add puts a music source on one new object, together with a looping
 * source for each ambience layer, and hands those layers to an AmbiencePlayer with their levels.
 */
#include "content/sounds/Soundscape.h"

#include <map>
#include <vector>

#include "content/sounds/AmbienceRecipes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicScore.h"
#include "engine/audio/MusicSynth.h"
#include "engine/base/Log.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/Scene.h"
#include "game/core/AmbiencePlayer.h"

namespace Soundscape {

namespace {

// The music sits under the effects: its loudest note is half of full scale, the source at 0.6.
constexpr float MusicPeak = 0.5f;
// Together with MusicPeak this puts the loudest note at 0.5 x 0.6 = 0.3 of full scale.
constexpr float MusicVolume = 0.6f;

// Holds the recipe function rather than its clip, so building the table synthesises nothing; Add
// makes the call.
struct LayerLook {
  std::shared_ptr<engine::AudioClip> (*clip)();
  // Per city, in the order of the city templates: Downtown, Desert Town, Valley City,
  // Snowy Town, Moon Base, Suburb, Industrial Port, Harbour.
  std::vector<float> cityLevels;
  float rainShare, windShare;
};

// Each row needs one level per city, in template order, so a new city means a new value in all
// five. Rain is 0 in every city, which leaves its rainShare of 0.8 as its only source of level.
const std::vector<LayerLook>& Layers() {
  static const std::vector<LayerLook> layers = {
      {AmbienceRecipes::Wind, {0.18f, 0.55f, 0.35f, 0.5f, 0.0f, 0.25f, 0.2f, 0.3f}, 0.2f, 0.6f},
      {AmbienceRecipes::CityHum, {0.6f, 0.2f, 0.3f, 0.2f, 0.0f, 0.35f, 0.6f, 0.3f}, 0.0f, 0.0f},
      {AmbienceRecipes::Surf, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.6f}, 0.0f, 0.0f},
      {AmbienceRecipes::Rain, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0.8f, 0.0f},
      {AmbienceRecipes::MoonDrone, {0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
  };
  return layers;
}

}  // namespace

std::shared_ptr<engine::AudioClip> MusicLoop(const std::string& name) {
  static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  // Inserts a null entry before loading, so a failure is remembered too: the next request returns
  // null without another read or warning. References into a std::map stay valid when other names
  // are added.
  std::shared_ptr<engine::AudioClip>& clip = made[name];
  const auto text = engine::TextResources::Load("music/" + name);
  if (!text) {
    engine::Log::Warning("No music named " + name);
    return clip;
  }
  std::string error;
  const auto score = engine::MusicScore::Parse(*text, error);
  if (!score) {
    engine::Log::Warning("Music " + name + " unreadable: " + error);
    return clip;
  }
  clip = engine::MusicSynth::Render(*score, "Music" + name, MusicPeak, error);
  if (!clip) engine::Log::Warning("Music " + name + " not played: " + error);
  return clip;
}

void Add(engine::Scene& scene, const std::string& music, float ambienceScale) {
  engine::GameObject& go = scene.CreateObject("Soundscape");
  auto& musicSource = go.AddComponent<engine::AudioSource>();
  musicSource.group = engine::AudioGroup::Music;
  // May be null when the music cannot be made; the scene is built all the same.
  musicSource.clip = MusicLoop(music);
  musicSource.loop = true;
  musicSource.volume = MusicVolume;
  musicSource.playOnAwake = true;

  auto& ambience = go.AddComponent<AmbiencePlayer>();
  ambience._volumeScale = ambienceScale;
  // These sources begin stopped and at volume 0, unlike the music, and the player receives
  // pointers to them along with the levels.
  for (const LayerLook& look : Layers()) {
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = look.clip();
    source.loop = true;
    source.playOnAwake = false;
    source.volume = 0.0f;
    ambience._layers.push_back({&source, look.cityLevels, look.rainShare, look.windShare});
  }
}

}  // namespace Soundscape
