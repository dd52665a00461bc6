#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The traffic's synthesised sounds, made once on first use.
namespace TrafficSounds {

/// A car going up: a crack, a metallic ring and a rolling fireball.
std::shared_ptr<engine::AudioClip> CarExplosion();
/// A prop breaking apart: a sharp crunch with a short rattle.
std::shared_ptr<engine::AudioClip> PropBreak();

}  // namespace TrafficSounds
