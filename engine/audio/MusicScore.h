#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Music as note data: a tempo, a length in beats, and tracks of notes for General MIDI
/// instruments, which MusicSynth plays into a clip. Written as JSON:
///
///     {"tempo": 100, "beats": 32, "tracks": [
///       {"program": 33, "velocity": 90, "notes": "[C2:1 R:0.5 G1:0.5]x4 | F2+A2:2 ..."}]}
///
/// A note is PITCH:BEATS with an optional @VELOCITY; PITCH is a name with its octave
/// (C4 is middle C, sharps "#" and flats "b"), a MIDI key number, R for a rest, or several
/// joined by "+" for a chord. "[ ... ]xN" repeats a group, "|" is a bar line for the
/// reader. Channel 9 is the drum kit (keys are drums). A track shorter than the score
/// repeats to fill it; notes past the end are cut there.
class MusicScore {
 public:
  struct Note {
    float start = 0.0f;   // beats from the score's start
    float length = 1.0f;  // beats
    int key = 60;
    int velocity = 90;
  };
  struct Track {
    int channel = 0;
    int program = 0;
    int volume = 100;  // the channel's volume, 0 to 127
    int pan = 64;      // 0 left, 64 centre, 127 right (mixed to mono, but it shapes the reverb)
    std::vector<Note> notes;
  };

  float tempo = 100.0f;  // beats a minute
  float beats = 16.0f;
  std::vector<Track> tracks;

  float Seconds() const { return beats * 60.0f / tempo; }

  /// Reads a score; nothing with `error` set (naming the track and the token) when the
  /// text is not one.
  static std::optional<MusicScore> Parse(std::string_view json, std::string& error);
  /// The MIDI key of a note name ("C4" 60, "A4" 69, "F#2" 42, "Bb3" 58) or number; -1 when
  /// it is neither.
  static int KeyOf(std::string_view name);
};

}  // namespace engine
