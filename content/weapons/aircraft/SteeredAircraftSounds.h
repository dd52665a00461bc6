#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// Synthesised sounds of the aircraft the player steers: the heavy-lift helicopter and its
/// crane, and the steerable saucer.
namespace SteeredAircraftSounds {

/// The twin rotors' thudding, a seamless loop.
std::shared_ptr<engine::AudioClip> ChinookRotors();
/// The hook shot off the crane: a spring twang and a rattle of chain.
std::shared_ptr<engine::AudioClip> CraneShot();
/// The winch motor's whine, a loop.
std::shared_ptr<engine::AudioClip> CraneWinch();
/// The saucer folding in and out of space: a rising, then falling, shimmer.
std::shared_ptr<engine::AudioClip> SaucerTransition();
/// The tractor beam's warbling hum, a loop.
std::shared_ptr<engine::AudioClip> TractorHum();

}  // namespace SteeredAircraftSounds
