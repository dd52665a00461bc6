// What a player hears, recorded: a scripted session mixes its sound frame by frame into a
// wave file (--sound-file), and the file is read back. The file follows the run's own clock,
// so its times are the script's times on a machine of any speed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// A wave file's first channel as floats in [-1, 1]: 16-bit integers or 32-bit floats,
/// plain or "extensible" headers.
struct Wave {
  int rate = 0;
  std::vector<float> samples;
};

bool ReadWave(const fs::path& path, Wave& wave, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) { std::uint16_t v; std::memcpy(&v, &d[at], 2); return v; };
  auto u32 = [&](size_t at) { std::uint32_t v; std::memcpy(&v, &d[at], 4); return v; };
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(&d[8], "WAVE", 4) != 0) {
    error = "not a wave file";
    return false;
  }
  int format = 0, channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    const std::uint32_t size = u32(at + 4);
    if (std::memcmp(&d[at], "fmt ", 4) == 0) {
      format = u16(at + 8);
      channels = u16(at + 10);
      wave.rate = static_cast<int>(u32(at + 12));
      bits = u16(at + 22);
      if (format == 0xFFFE) format = u16(at + 32);
    } else if (std::memcmp(&d[at], "data", 4) == 0) {
      // A writer that was stopped may leave the size unset: read to the end of the file.
      const size_t end = (size == 0 || size == 0xFFFFFFFFu) ? d.size() : std::min(d.size(), at + 8 + size);
      const size_t frame = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
      if (!frame || wave.rate <= 0) break;
      for (size_t p = at + 8; p + frame <= end; p += frame) {
        if (format == 3 && bits == 32) {
          float v;
          std::memcpy(&v, &d[p], 4);
          wave.samples.push_back(v);
        } else if (format == 1 && bits == 16) {
          wave.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(p))) / 32768.0f);
        } else {
          error = "an unexpected sample format";
          return false;
        }
      }
      return true;
    }
    at += 8 + size + (size & 1u);
  }
  error = "no samples";
  return false;
}

/// The loudest stretch of 10 ms in [from, to) seconds, by the energy of the signal's
/// second difference: the bright edge a click has and music and rumble mostly lack.
double BrightestBurst(const Wave& w, double from, double to) {
  const size_t window = static_cast<size_t>(w.rate / 100);
  const size_t a = static_cast<size_t>(from * w.rate), b = std::min(w.samples.size(), static_cast<size_t>(to * w.rate));
  double best = 0.0;
  for (size_t start = std::max<size_t>(a, 2); start + window <= b; start += window / 2) {
    double e = 0.0;
    for (size_t i = start; i < start + window; ++i) {
      const double dd = w.samples[i] - 2.0 * w.samples[i - 1] + w.samples[i - 2];
      e += dd * dd;
    }
    best = std::max(best, e);
  }
  return best;
}

TEST(SoundCaptureTest, APlayedSessionClicksNeverFallsSilentAndNeverClips) {
  const fs::path dir = fs::temp_directory_path() / ("rubbletown-sound-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path wav = dir / "session.wav", script = dir / "session.txt", log = dir / "output.txt";
  // A button at 2 s, then bombs and a cluster bomb on the city.
  std::ofstream(script) << "2.0 press ExplosivesButton\n3.0 select Bomb\n3.3 tap 0.5 0.6\n4.5 select ClusterBomb\n"
                           "4.8 tap 0.35 0.6\n6.5 tap 0.65 0.6\n9.0 quit\n";
  const std::string command = std::string(RUBBLETOWN_BINARY) + " --headless --sound-file " + wav.string() +
                              " --seed 3 --data-dir " + (dir / "data").string() + " --scene VezazIduv --script " +
                              script.string() + " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output.str();

  Wave w;
  std::string error;
  ASSERT_TRUE(ReadWave(wav, w, error)) << error << "\n" << output.str();
  const double seconds = static_cast<double>(w.samples.size()) / w.rate;
  // Every frame up to the quit at 9 s, no more and no less.
  ASSERT_NEAR(seconds, 9.0, 0.02) << output.str();

  // Nothing reaches full scale: the mixer's limiter keeps the bangs below it.
  float loudest = 0.0f;
  for (float s : w.samples) loudest = std::max(loudest, std::fabs(s));
  EXPECT_LT(loudest, 0.999f);
  EXPECT_GT(loudest, 0.05f) << "the session is heard at all";

  // The scene's music and ambience start with the first frame.
  size_t first = 0;
  while (first < w.samples.size() && std::fabs(w.samples[first]) < 1e-3f) ++first;
  ASSERT_LT(static_cast<double>(first) / w.rate, 0.5) << "the session is heard from its start";

  // Never silent for more than 2 s from then on.
  const size_t window = static_cast<size_t>(w.rate / 20);
  double silentFor = 0.0, longest = 0.0;
  for (size_t at = first; at + window <= w.samples.size(); at += window) {
    double e = 0.0;
    for (size_t i = at; i < at + window; ++i) e += static_cast<double>(w.samples[i]) * w.samples[i];
    const bool silent = std::sqrt(e / static_cast<double>(window)) < 1e-3;  // -60 dBFS
    silentFor = silent ? silentFor + 0.05 : 0.0;
    longest = std::max(longest, silentFor);
  }
  EXPECT_LT(longest, 2.0);

  // The button press at 2 s stands out as a click: brighter than anything in the second
  // before it, and brighter than the city's hum and the music ever get.
  const double before = BrightestBurst(w, 1.0, 2.0), during = BrightestBurst(w, 2.0, 2.5);
  EXPECT_GT(during, 3.0 * before) << "click " << during << " against " << before;
  // Music and city alone reach about 0.03 there (0.01 in the second before); the click about 0.4.
  EXPECT_GT(during, 0.25) << "click " << during;

  fs::remove_all(dir);
}

}  // namespace
