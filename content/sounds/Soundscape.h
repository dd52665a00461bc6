#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Scene;
}  // namespace engine

/// The music and the ambience of a scene.
namespace Soundscape {

/// The loop composed in content/resources/music/<name>.json, played through the sound
/// font once and kept; null (with a log line) when it cannot be.
std::shared_ptr<engine::AudioClip> MusicLoop(const std::string& name);

/// Adds the music loop `music` in the music group and the place's ambience layers (wind,
/// city hum, surf, rain, the moon base's drone) at `ambienceScale` of their level.
void Add(engine::Scene& scene, const std::string& music, float ambienceScale);

}  // namespace Soundscape
