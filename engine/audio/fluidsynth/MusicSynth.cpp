/*
 * Renders a score to a mono clip with FluidSynth, faster or slower than real time as the machine
 * allows. Render loads the font that SoundFont picks, turns the notes of all tracks into one
 * sorted list of on and off events, and then alternates between rendering up to the next event and
 * sending the events due there. The stereo result, longer than the score by a tail, is folded into
 * the loop's length and scaled to the wanted peak.
 */
#include "engine/audio/MusicSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Seconds rendered past the end for the notes that still ring.
constexpr float TailSeconds = 3.0f;

void QuietLog(int level, const char* message, void*) {
  // FluidSynth's levels grow from panic to debug, so this passes warnings and worse and drops the
  // rest.
  if (level <= FLUID_WARN) Log::Warning(std::string("FluidSynth: ") + message);
}

// One key going down or up, at a sample frame counted from the clip's start.
struct Event {
  long frame;
  bool on;
  int channel, key, velocity;
};

}  // namespace

std::filesystem::path MusicSynth::SoundFont() {
  // The chosen path is not checked here; a wrong one shows up in Render as a font that does not
  // load.
  if (const char* chosen = std::getenv("RUBBLETOWN_SOUNDFONT"); chosen && *chosen) return chosen;
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                           "/usr/share/sounds/sf2/default-GM.sf2"}) {
    // The overload with an error code does not throw, so an unreadable path just counts as absent.
    std::error_code e;
    if (std::filesystem::exists(path, e)) return path;
  }
  return {};
}

std::shared_ptr<AudioClip> MusicSynth::Render(const MusicScore& score, const std::string& name, float peak,
                                              std::string& error) {
  static std::once_flag quiet;
  // The log functions are set for the whole process, so once is enough, and call_once makes
  // parallel first calls wait for it.
  std::call_once(quiet, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, QuietLog, nullptr);
  });
  const std::filesystem::path font = SoundFont();
  if (font.empty()) {
    error = "no General MIDI sound font installed (timgm6mb-soundfont)";
    return nullptr;
  }
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
  fluid_settings_setnum(settings, "synth.gain", 0.4);
  fluid_settings_setint(settings, "synth.reverb.active", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  // Only the instruments the score plays are read from the font.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings, "synth.reverb.width", 0.6);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.35);
  fluid_synth_t* synth = new_fluid_synth(settings);
  // A synth that could not be made is folded into the same failure value, so one branch cleans up
  // both cases.
  const int fontId = synth ? fluid_synth_sfload(synth, font.c_str(), 1) : FLUID_FAILED;
  if (fontId == FLUID_FAILED) {
    error = "the sound font " + font.string() + " does not load";
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
  }

  // At tempo 100 a beat is 0.6 s or 26460 frames. The tempo must not be 0; scores from Parse have
  // 20 to 300.
  const double framesPerBeat = 60.0 / score.tempo * SampleRate;
  const long loopFrames = static_cast<long>(std::llround(score.beats * framesPerBeat));
  std::vector<Event> events;
  for (const MusicScore::Track& t : score.tracks) {
    // Channel 9 keeps its drum kit. These settings belong to the channel and are all sent before
    // the first sample, so when tracks share a channel the last one's count.
    if (t.channel != 9) fluid_synth_program_change(synth, t.channel, t.program);
    fluid_synth_cc(synth, t.channel, 7, t.volume);
    fluid_synth_cc(synth, t.channel, 10, t.pan);
    for (const MusicScore::Note& n : t.notes) {
      const long on = static_cast<long>(std::llround(n.start * framesPerBeat));
      // A hair short of the full length, so repeated notes restart cleanly.
      const long off = std::max(on + 1, static_cast<long>(std::llround((n.start + n.length) * framesPerBeat)) - 64);
      events.push_back({on, true, t.channel, n.key, n.velocity});
      events.push_back({off, false, t.channel, n.key, 0});
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    // A note off sent after a new note on of the same key would end the new note.
    return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);  // offs before ons at one time
  });

  const long total = loopFrames + static_cast<long>(TailSeconds * SampleRate);
  std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
  long frame = 0;
  size_t next = 0;
  while (frame < total) {
    long until = total;
    // An event at the current frame gives nothing to render, so the loop goes straight to sending
    // it. With events at 0 and 26396, the first pass only sends, and the second renders 26396
    // frames and sends again.
    if (next < events.size()) until = std::min(until, std::max(events[next].frame, frame));
    if (until > frame) {
      fluid_synth_write_float(synth, static_cast<int>(until - frame), left.data(), static_cast<int>(frame), 1,
                              right.data(), static_cast<int>(frame), 1);
      frame = until;
    }
    while (next < events.size() && events[next].frame <= frame) {
      const Event& e = events[next++];
      if (e.on)
        fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else
        fluid_synth_noteoff(synth, e.channel, e.key);
    }
  }
  // The synth uses the settings, so it must go first.
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  // Mono, with the tail folded over the start so the loop never clicks or goes dry.
  std::vector<float> mono(static_cast<size_t>(loopFrames), 0.0f);
  // The modulo wraps as often as needed: one beat at tempo 300 is 8820 frames, and with the 132300
  // of the tail it folds 16 times.
  for (long i = 0; i < total; ++i) mono[static_cast<size_t>(i % loopFrames)] += 0.5f * (left[static_cast<size_t>(i)] + right[static_cast<size_t>(i)]);
  float loudest = 0.0f;
  for (float s : mono) loudest = std::max(loudest, std::fabs(s));
  // Scaling comes after the fold, which can raise the peak. A silent score is left alone, as its
  // factor would divide by 0.
  if (loudest > 0.0f)
    for (float& s : mono) s *= peak / loudest;
  return AudioClip::Create(name, std::move(mono), SampleRate);
}

}  // namespace engine
