#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The balloon's synthesised sounds, made once on first use.
namespace BalloonSounds {

/// A rising hiss of gas filling the balloon.
std::shared_ptr<engine::AudioClip> Inflate();
/// A sharp rubber pop.
std::shared_ptr<engine::AudioClip> Pop();

}  // namespace BalloonSounds
