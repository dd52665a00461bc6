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

  /// Samples per block of the loudness envelope.
  static constexpr int EnvelopeBlock = 512;
  /// The loudest sample's size, in [0, 1] (and beyond for floats past full scale).
  float Peak() const { return _peak; }
  /// The loudest sample within `seconds` after `position` (seconds at pitch 1; wraps
  /// round when `loop`), from the envelope: what a mixer needs to look ahead.
  float PeakAhead(float position, float seconds, bool loop) const;

 private:
  std::string _name;
  int _sampleRate;
  bool _isFloat;
  std::vector<float> _floats;
  std::vector<std::int16_t> _ints;
  std::vector<float> _envelope;  // the loudest sample of each EnvelopeBlock
  float _peak = 0.0f;
  void MeasureEnvelope();
};

}  // namespace engine
