/*
 * Turns a JSON score into lists of timed notes. Parse checks the document and its numbers, then
 * sends each track's text through Tokens to a Reader, where Group calls itself for nested brackets
 * and Note turns one token into notes by way of KeyOf. The token position is shared by all levels
 * of nesting, and the running beat, passed by reference, places the notes one after another. The
 * finished pattern is then repeated over the score's length. Failures travel up as false with an
 * error text, and Parse puts the track's index, counted from 0, in front.
 */
#include "engine/audio/MusicScore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// Splits at white space and bar lines and makes "[" a token of its own. A "]" starts a new token
// that gathers what follows, so "[C2:1 R:0.5]x4" gives "[", "C2:1", "R:0.5" and "]x4".
std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
    } else if (c == '[') {
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
      out.emplace_back("[");
    } else if (c == ']') {
      if (!current.empty()) out.push_back(std::move(current));
      current = "]";
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// strtof needs a terminated string, hence the copy. The whole text must be used up, so "4x" fails,
// as do "inf" and values too large for a float.
bool ParseNumber(std::string_view text, float& value) {
  if (text.empty()) return false;
  std::string s(text);
  char* end = nullptr;
  value = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value);
}

struct Reader {
  // Held by reference, so the vector must outlive the reader.
  const std::vector<std::string>& tokens;
  size_t at = 0;
  int velocity = 90;
  std::string error;

  /// Reads notes until the end or a closing "]xN"; returns the group's length in beats.
  bool Group(std::vector<MusicScore::Note>& notes, float& beat, bool nested) {
    while (at < tokens.size()) {
      const std::string& token = tokens[at++];
      if (token == "[") {
        const size_t from = notes.size();
        const float groupStart = beat;
        // The inner call moves the same position and beat, so on success both already stand just
        // past the first pass of the group.
        if (!Group(notes, beat, true)) return false;
        // The closing token was "]xN": copy the group N - 1 more times.
        const std::string& close = tokens[at - 1];
        float times = 1.0f;
        if (close.size() < 3 || !ParseNumber(std::string_view(close).substr(2), times) || times < 1.0f ||
            times != std::floor(times) || times > 256.0f) {
          error = "a group must close with ]xN, not '" + close + "'";
          return false;
        }
        const float length = beat - groupStart;
        const size_t to = notes.size();
        // The bounds are fixed before the loop, so copies are not copied again. A group 2 beats
        // long at beat 0 with x4 gets copies at 2, 4 and 6, and beat ends at 8.
        for (int k = 1; k < static_cast<int>(times); ++k)
          for (size_t i = from; i < to; ++i) {
            // Copied by value, since push_back may move the vector's storage.
            MusicScore::Note n = notes[i];
            n.start += length * static_cast<float>(k);
            notes.push_back(n);
          }
        beat += length * (times - 1.0f);
        continue;
      }
      if (token[0] == ']') {
        if (!nested) {
          error = "'" + token + "' closes no group";
          return false;
        }
        return true;
      }
      if (!Note(token, notes, beat)) return false;
    }
    if (nested) {
      error = "a group is never closed";
      return false;
    }
    return true;
  }

  // All pitches of a chord get the same start, and beat moves on once: "F2+A2:2" at beat 4 adds
  // two notes at 4 and leaves beat at 6.
  bool Note(const std::string& token, std::vector<MusicScore::Note>& notes, float& beat) {
    const size_t colon = token.find(':');
    if (colon == std::string::npos) {
      error = "'" + token + "' has no :BEATS";
      return false;
    }
    std::string_view rest = std::string_view(token).substr(colon + 1);
    int noteVelocity = velocity;
    // The velocity is cut off first, because the length must parse with nothing behind it: "1@100"
    // leaves "1".
    if (const size_t atSign = rest.find('@'); atSign != std::string_view::npos) {
      float v = 0.0f;
      if (!ParseNumber(rest.substr(atSign + 1), v) || v < 1.0f || v > 127.0f) {
        error = "'" + token + "' has no velocity from 1 to 127";
        return false;
      }
      noteVelocity = static_cast<int>(v);
      rest = rest.substr(0, atSign);
    }
    float length = 0.0f;
    if (!ParseNumber(rest, length) || length <= 0.0f || length > 1024.0f) {
      error = "'" + token + "' has no length in beats";
      return false;
    }
    std::string_view pitches = std::string_view(token).substr(0, colon);
    // A rest adds no note and only moves the beat. It must stand alone: inside a chord, "R" goes
    // to KeyOf and is refused.
    if (pitches != "R") {
      while (!pitches.empty()) {
        const size_t plus = pitches.find('+');
        const std::string_view one = pitches.substr(0, plus);
        const int key = MusicScore::KeyOf(one);
        if (key < 0) {
          error = "'" + std::string(one) + "' is no note";
          return false;
        }
        notes.push_back({beat, length, key, noteVelocity});
        if (plus == std::string_view::npos) break;
        pitches = pitches.substr(plus + 1);
      }
    }
    beat += length;
    return true;
  }
};

}  // namespace

int MusicScore::KeyOf(std::string_view name) {
  if (name.empty()) return -1;
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    float v = 0.0f;
    if (!ParseNumber(name, v) || v != std::floor(v) || v < 0.0f || v > 127.0f) return -1;
    return static_cast<int>(v);
  }
  // Semitones above C, in the order of the letters from A.
  static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int key = Steps[letter - 'A'];
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) key += name[i++] == '#' ? 1 : -1;
  float octave = 0.0f;
  if (!ParseNumber(name.substr(i), octave) || octave != std::floor(octave) || octave < -1.0f || octave > 9.0f) return -1;
  // Octave -1 begins at key 0, so "Bb3" is 11 - 1 + 4 * 12 = 58.
  key += (static_cast<int>(octave) + 1) * 12;
  // An accidental can leave the range at either end: "Cb-1" gives -1 and "G#9" gives 128.
  return key >= 0 && key <= 127 ? key : -1;
}

std::optional<MusicScore> MusicScore::Parse(std::string_view json, std::string& error) {
  MusicScore score;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const std::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("tracks") || !doc["tracks"].is_array()) {
    error = "a score needs a \"tracks\" list";
    return std::nullopt;
  }
  // A missing key takes the fallback, while one of the wrong type or out of range fails the score
  // instead of being clamped.
  auto number = [&](const nlohmann::json& o, const char* key, float fallback, float low, float high, float& out) {
    if (!o.contains(key)) {
      out = fallback;
      return true;
    }
    if (!o[key].is_number() || !std::isfinite(o[key].get<double>()) || o[key].get<double>() < low ||
        o[key].get<double>() > high) {
      error = std::string("\"") + key + "\" must be a number from " + std::to_string(low) + " to " + std::to_string(high);
      return false;
    }
    out = o[key].get<float>();
    return true;
  };
  if (!number(doc, "tempo", 100.0f, 20.0f, 300.0f, score.tempo) || !number(doc, "beats", 16.0f, 1.0f, 4096.0f, score.beats))
    return std::nullopt;
  int index = 0;
  for (const auto& t : doc["tracks"]) {
    const std::string where = "track " + std::to_string(index++) + ": ";
    if (!t.is_object() || !t.contains("notes") || !t["notes"].is_string()) {
      error = where + "needs \"notes\" as text";
      return std::nullopt;
    }
    Track track;
    float channel = 0, program = 0, volume = 100, pan = 64, velocity = 90;
    if (!number(t, "channel", 0, 0, 15, channel) || !number(t, "program", 0, 0, 127, program) ||
        !number(t, "volume", 100, 0, 127, volume) || !number(t, "pan", 64, 0, 127, pan) ||
        !number(t, "velocity", 90, 1, 127, velocity)) {
      error = where + error;
      return std::nullopt;
    }
    // Fractions are cut off, so a pan of 64.9 becomes 64.
    track.channel = static_cast<int>(channel);
    track.program = static_cast<int>(program);
    track.volume = static_cast<int>(volume);
    track.pan = static_cast<int>(pan);
    const std::vector<std::string> tokens = Tokens(t["notes"].get<std::string>());
    Reader reader{tokens};
    reader.velocity = static_cast<int>(velocity);
    std::vector<Note> pattern;
    // Stays 0 when the text has no tokens. The repeat loop below then does not run, since steps of
    // 0 would never reach the end.
    float length = 0.0f;
    if (!reader.Group(pattern, length, false)) {
      error = where + reader.error;
      return std::nullopt;
    }
    // Repeat the pattern to fill the score; cut what runs past its end.
    for (float offset = 0.0f; length > 0.0f && offset < score.beats; offset += length)
      for (const Note& n : pattern) {
        // With a 6 beat pattern in a 16 beat score, copies begin at 0, 6 and 12. In the last one,
        // a note at 3 lasting 2 lands on 15 and is cut to 1, and a note at 5 would land on 17 and
        // is dropped.
        Note copy = n;
        copy.start += offset;
        if (copy.start >= score.beats) continue;
        copy.length = std::min(copy.length, score.beats - copy.start);
        track.notes.push_back(copy);
      }
    score.tracks.push_back(std::move(track));
  }
  return score;
}

}  // namespace engine
