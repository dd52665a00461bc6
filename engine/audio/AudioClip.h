#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A mono sample buffer (the game synthesises its own), as floats in [-1, 1] or 16-bit
/// integers, at a sample rate.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = 44100);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int sampleRate = 44100);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return 1; }
  size_t SampleCount() const { return _isFloat ? _floats.size() : _ints.size(); }
  /// Seconds at pitch 1.
  float Length() const;
  bool IsFloat() const { return _isFloat; }
  const std::vector<float>& FloatSamples() const { return _floats; }
  const std::vector<std::int16_t>& Int16Samples() const { return _ints; }
  /// The samples as 16-bit integers, converting floats with clipping.
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::string _name;
  int _sampleRate;
  bool _isFloat;
  std::vector<float> _floats;
  std::vector<std::int16_t> _ints;
};

}  // namespace engine
