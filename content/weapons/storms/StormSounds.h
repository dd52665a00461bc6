#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

/// The storms' synthesised sounds, each made once on first use.
namespace StormSounds {

/// A hissing downpour with sizzles where it eats in.
std::shared_ptr<engine::AudioClip> AcidRainHiss();
/// Wind howling through the streets in rising and falling gusts.
std::shared_ptr<engine::AudioClip> HurricaneHowl();
/// A sharp crack and a long rolling rumble.
std::shared_ptr<engine::AudioClip> Thunder();
/// A deep churning roar with a whistle in it.
std::shared_ptr<engine::AudioClip> TornadoRoar();

}  // namespace StormSounds
