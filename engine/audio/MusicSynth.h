#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicScore.h"

namespace engine {

/// Plays a score through a General MIDI sound font into a clip, offline (no sound device
/// needed), so music is composed as note data and performed by real instruments. The clip
/// loops seamlessly: it is exactly the score's length, and the notes still ringing at the
/// end are folded back over its start. The backend (FluidSynth) lives in
/// engine/audio/fluidsynth.
class MusicSynth {
 public:
  static constexpr int SampleRate = 44100;

  /// The sound font: $RUBBLETOWN_SOUNDFONT when set, else the first General MIDI font
  /// Debian installs (TimGM6mb, FluidR3, the default link) that exists; empty when none.
  static std::filesystem::path SoundFont();
  /// The score as a mono clip named `name`, its loudest sample at `peak`; null with
  /// `error` set when no sound font loads.
  static std::shared_ptr<AudioClip> Render(const MusicScore& score, const std::string& name, float peak,
                                           std::string& error);
};

}  // namespace engine
