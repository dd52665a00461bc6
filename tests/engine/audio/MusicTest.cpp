/*
 * Checks music from its text form to sound: a JSON score is parsed into tracks of timed notes, and
 * the synthesiser renders such a score into a clip. Starts and lengths are counted in beats until
 * the tempo turns them into seconds. Parsing failures are reported through the error string that
 * the caller passes in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/MusicScore.h"
#include "engine/audio/MusicSynth.h"

using namespace engine;

namespace {

TEST(MusicScoreTest, ReadsNotesChordsRestsRepeatsAndFillsTheScore) {
  std::string error;
  const auto score = MusicScore::Parse(R"({"tempo": 120, "beats": 8, "tracks": [
      {"program": 33, "velocity": 80, "notes": "[C4:1 R:0.5 F#3+Bb3:0.5@100]x2"},
      {"channel": 9, "notes": "36:3"}]})",
                                       error);
  ASSERT_TRUE(score) << error;
  // At 120 beats a minute, 8 beats last 4 seconds.
  EXPECT_FLOAT_EQ(score->Seconds(), 4.0f);
  ASSERT_EQ(score->tracks.size(), 2u);
  const auto& bass = score->tracks[0];
  EXPECT_EQ(bass.program, 33);
  // Two bars of two beats, the group twice: C4, then the chord; the whole repeats to 8 beats.
  ASSERT_EQ(bass.notes.size(), 12u);
  // The group takes 1 + 0.5 + 0.5 = 2 beats and holds three notes, as a rest adds time but no
  // note. Written twice it fills 4 beats with 6 notes, and repeating that up to beat 8 makes 12.
  EXPECT_EQ(bass.notes[0].key, 60);
  EXPECT_EQ(bass.notes[0].velocity, 80);
  // Both chord notes start together, after one beat of C4 and half a beat of rest; the velocity
  // after the @ replaces the track's own 80.
  EXPECT_FLOAT_EQ(bass.notes[1].start, 1.5f);
  EXPECT_EQ(bass.notes[1].key, 54);
  EXPECT_EQ(bass.notes[2].key, 58);
  EXPECT_EQ(bass.notes[2].velocity, 100);
  EXPECT_FLOAT_EQ(bass.notes[3].start, 2.0f);
  // The last repeat begins at beat 6, and its chord comes 1.5 beats later.
  EXPECT_FLOAT_EQ(bass.notes[11].start, 7.5f);
  // A 3-beat drum repeats at 0, 3 and 6; the last one is cut at the end.
  const auto& drum = score->tracks[1];
  ASSERT_EQ(drum.notes.size(), 3u);
  EXPECT_FLOAT_EQ(drum.notes[2].start, 6.0f);
  EXPECT_FLOAT_EQ(drum.notes[2].length, 2.0f);
}

TEST(MusicScoreTest, NamesNotesAsMusiciansDo) {
  const struct {
    const char* name;
    int key;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"F#2", 42}, {"Bb3", 58}, {"C-1", 0}, {"G9", 127}, {"36", 36},
               {"H4", -1}, {"C10", -1}, {"128", -1}, {"", -1}, {"C", -1}};
  // Valid keys run from 0 to 127 and -1 marks a name that is refused. C4 is 60 and an octave is 12
  // keys, so C10 would be 132 and is out of range, while "C" is refused for its missing octave.
  for (const auto& c : cases) EXPECT_EQ(MusicScore::KeyOf(c.name), c.key) << c.name;
}

TEST(MusicScoreTest, TellsWhatIsWrong) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {{"{", "not JSON"},
               {R"({"tempo": 100})", "tracks"},
               {R"({"tempo": 1000, "tracks": []})", "tempo"},
               {R"({"tracks": [{"notes": "C4"}]})", "track 0: 'C4' has no :BEATS"},
               {R"({"tracks": [{"notes": "X4:1"}]})", "'X4' is no note"},
               {R"({"tracks": [{"notes": "C4:0"}]})", "no length"},
               {R"({"tracks": [{"notes": "C4:1@200"}]})", "velocity"},
               {R"({"tracks": [{"notes": "[C4:1"}]})", "never closed"},
               {R"({"tracks": [{"notes": "C4:1 ]x2"}]})", "closes no group"},
               {R"({"tracks": [{"notes": "[C4:1]y"}]})", "]xN"},
               {R"({"tracks": [{"program": 200, "notes": "C4:1"}]})", "program"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(MusicScore::Parse(c.text, error)) << c.text;
    // Only a fragment of the message is compared, so its wording may change around the part that
    // names the fault.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " said: " << error;
  }
}

TEST(MusicSynthTest, PlaysTheNotesWhereTheScorePutsThemIntoALoop) {
  // Rendering needs a sound font on the machine; without one the test is skipped and does not
  // fail.
  if (MusicSynth::SoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font";
  std::string error;
  // One beat of piano, then three of rest: loud at the start, quiet at the end.
  const auto score = MusicScore::Parse(R"({"tempo": 60, "beats": 4, "tracks": [{"notes": "A4+C5+E5:1@110 R:3"}]})", error);
  ASSERT_TRUE(score) << error;
  const auto clip = MusicSynth::Render(*score, "Test", 0.5f, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Name(), "Test");
  EXPECT_EQ(clip->SampleRate(), MusicSynth::SampleRate);
  EXPECT_NEAR(clip->Length(), 4.0f, 1e-3f) << "exactly the score, so it loops in time";
  // The 0.5 passed to Render is the peak level the finished clip is brought to.
  EXPECT_NEAR(clip->Peak(), 0.5f, 1e-3f);
  // Sums the squared samples between two times, so loud stretches count strongly and the sign of a
  // sample does not matter.
  auto energy = [&](float from, float to) {
    double sum = 0.0;
    const auto& s = clip->FloatSamples();
    for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i) sum += s[i] * s[i];
    return sum;
  };
  // At 60 beats a minute the chord is released after 1 s, so the last half second lies well inside
  // the rest. Comparing by a factor leaves room for a faint tail, where demanding pure silence
  // would not.
  EXPECT_GT(energy(0.0f, 0.5f), 20.0 * energy(3.5f, 4.0f));
}

}  // namespace
