/*
 * Writes the game's mixed sound to a wave file. Start writes a header for zero frames and makes a
 * loopback backend the module's current one, Advance pulls samples from that backend and appends
 * them, and Finish rewrites the header with the real count. The state between these calls is one
 * global capture, and its presence is what Active reports.
 */
#include "engine/audio/SoundCapture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/audio/openal/OpenAlBackend.h"

namespace engine {

namespace {

constexpr int Rate = 48000;
constexpr int Channels = 2;

struct Capture {
  std::ofstream file;
  std::string path;
  // Must stay the module's backend until Finish, or this pointer dangles.
  openal::OpenAlBackend* backend = nullptr;  // owned by the audio module
  double owed = 0.0;                          // sample frames asked for but not yet mixed
  std::uint64_t frames = 0;
  std::vector<float> buffer;
};
std::unique_ptr<Capture> g_capture;

void Put32(std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

/// A plain 44-byte header of 32-bit float samples (format 3); sizes filled in by Finish.
void WriteHeader(std::ofstream& out, std::uint64_t frames) {
  const std::uint32_t data = static_cast<std::uint32_t>(frames * Channels * sizeof(float));
  out.write("RIFF", 4);
  // The size leaves out the first 8 of the 44 header bytes. One second of sound is 48000 * 2 * 4 =
  // 384000 data bytes, so 384036 is written here.
  Put32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 3);
  Put16(out, Channels);
  Put32(out, Rate);
  Put32(out, Rate * Channels * sizeof(float));
  Put16(out, Channels * sizeof(float));
  Put16(out, 32);
  out.write("data", 4);
  Put32(out, data);
}

}  // namespace

bool SoundCapture::Start(const std::string& path, std::string& error) {
  auto capture = std::make_unique<Capture>();
  capture->path = path;
  capture->file.open(path, std::ios::binary | std::ios::trunc);
  if (!capture->file) {
    error = "cannot write " + path;
    return false;
  }
  // Reserves the 44 bytes, so the samples land behind them and Finish can write over them in
  // place.
  WriteHeader(capture->file, 0);
  auto backend = openal::OpenAlBackend::Loopback(Rate);
  if (!backend->Valid()) {
    error = backend->Error();
    return false;
  }
  // Taken before the move below empties the unique_ptr.
  capture->backend = backend.get();
  AudioModule::Get().SetBackend(std::move(backend));
  g_capture = std::move(capture);
  return true;
}

bool SoundCapture::Active() { return g_capture != nullptr; }

void SoundCapture::Advance(double seconds) {
  // Written this way round, the test also turns away a NaN.
  if (!g_capture || !(seconds > 0.0)) return;
  Capture& c = *g_capture;
  c.owed += seconds * Rate;
  const int frames = static_cast<int>(std::floor(c.owed));
  if (frames <= 0) return;
  // At 1/144 s a call asks for 333.33 frames: 333 are mixed and 0.33 waits for the next call, so
  // rounding does not add up over a long run.
  c.owed -= frames;
  c.buffer.resize(static_cast<size_t>(frames) * Channels);
  c.backend->Render(c.buffer.data(), frames);
  c.file.write(reinterpret_cast<const char*>(c.buffer.data()), static_cast<std::streamsize>(c.buffer.size() * sizeof(float)));
  c.frames += static_cast<std::uint64_t>(frames);
}

bool SoundCapture::Finish(std::string& error) {
  if (!g_capture) return true;
  Capture& c = *g_capture;
  c.file.seekp(0);
  WriteHeader(c.file, c.frames);
  c.file.close();
  // A stream keeps its failure state, so a write that failed during the run is noticed here too.
  const bool ok = !c.file.fail();
  if (!ok) error = "could not finish " + c.path;
  // Dropped before the backend is replaced, so no capture is left pointing at a deleted one.
  g_capture.reset();
  AudioModule::Get().SetBackend(nullptr);
  return ok;
}

}  // namespace engine
