/*
 * Keeps a global list of started sounds in the order they were recorded, dropping the oldest when
 * it is full.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<PlayedSound> g_played;
// A long headless run keeps the most recent sounds only.
constexpr size_t MaxKept = 100000;
}  // namespace

const std::vector<PlayedSound>& AudioRecorder::Played() { return g_played; }

int AudioRecorder::CountOf(const std::string& clipName) {
  return static_cast<int>(std::count_if(g_played.begin(), g_played.end(), [&](const PlayedSound& s) { return s.clip == clipName; }));
}

void AudioRecorder::Clear() { g_played.clear(); }

void AudioRecorder::Record(PlayedSound sound) {
  // Dropping 10000 entries at once spreads the cost of shifting the rest over many calls.
  if (g_played.size() >= MaxKept) g_played.erase(g_played.begin(), g_played.begin() + MaxKept / 10);
  g_played.push_back(std::move(sound));
}

}  // namespace engine
