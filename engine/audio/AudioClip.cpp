#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _isFloat(true), _floats(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(std::max(1, sampleRate)), _isFloat(false), _ints(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

float AudioClip::Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(_sampleRate); }

std::vector<std::int16_t> AudioClip::ToInt16() const {
  if (!_isFloat) return _ints;
  std::vector<std::int16_t> out(_floats.size());
  for (size_t i = 0; i < _floats.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(_floats[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace engine
