/*
 * Holds the samples in one of two vectors, chosen by _isFloat, and leaves the other empty. Both
 * constructors finish by building the block envelope and the peak from the filled vector.
 * PeakAhead then answers from those alone, so looking ahead costs a few blocks rather than a scan
 * of the samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The rate is raised to at least 1 because Length and PeakAhead divide by it.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _isFloat(true), _floats(std::move(samples)) {
  MeasureEnvelope();
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _isFloat(false), _ints(std::move(samples)) {
  MeasureEnvelope();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

void AudioClip::MeasureEnvelope() {
  const size_t n = SampleCount();
  // Rounds up so that a partial last block gets its own entry: 513 samples give 2 blocks, none
  // give 0.
  _envelope.assign((n + EnvelopeBlock - 1) / EnvelopeBlock, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    const float v = _isFloat ? std::fabs(_floats[i]) : std::fabs(static_cast<float>(_ints[i]) / 32767.0f);
    float& block = _envelope[i / EnvelopeBlock];
    block = std::max(block, v);
  }
  _peak = _envelope.empty() ? 0.0f : *std::max_element(_envelope.begin(), _envelope.end());
}

float AudioClip::PeakAhead(float position, float seconds, bool loop) const {
  const long blocks = static_cast<long>(_envelope.size());
  if (blocks == 0) return 0.0f;
  const float perBlock = static_cast<float>(EnvelopeBlock) / static_cast<float>(_sampleRate);
  long first = static_cast<long>(std::floor(std::max(position, 0.0f) / perBlock));
  // One extra block, because the position may fall inside the first: at 44100 Hz a block lasts
  // about 0.0116 s, so 0.05 s ahead reads 1 + 5 = 6 blocks.
  const long count = 1 + static_cast<long>(std::ceil(std::max(seconds, 0.0f) / perBlock));
  if (count >= blocks && loop) return _peak;
  float loudest = 0.0f;
  for (long k = 0; k < count; ++k) {
    long b = first + k;
    if (b >= blocks) {
      if (!loop) break;
      b %= blocks;
    }
    loudest = std::max(loudest, _envelope[static_cast<size_t>(b)]);
  }
  return loudest;
}

float AudioClip::Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(_sampleRate); }

std::vector<std::int16_t> AudioClip::ToInt16() const {
  if (!_isFloat) return _ints;
  std::vector<std::int16_t> out(_floats.size());
  // Clipping to [-1, 1] before scaling keeps results within -32767 to 32767, so the cast can't
  // overflow.
  for (size_t i = 0; i < _floats.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(_floats[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace engine
