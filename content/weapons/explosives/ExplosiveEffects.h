#pragma once
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The explosives' pooled effects.
namespace ExplosiveEffects {

/// A blast of a given size: a flash of fire, a cloud of smoke and flying dirt, recycled
/// after `life` seconds.
engine::GameObject& BlastEffect(engine::Scene& store, const std::string& name, float scale, float life);
/// The nuke's cloud: a blinding flash, a fireball, a rising stem and a spreading cap.
engine::GameObject& NukeEffect(engine::Scene& store);
/// A puff of dust where a blast breaks a piece loose.
engine::GameObject& BlastDebris(engine::Scene& store);

}  // namespace ExplosiveEffects
