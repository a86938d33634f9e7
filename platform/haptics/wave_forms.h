#pragma once
// Recorded haptic patterns in the forms the devices take them: an amplitude wave
// form (Android's vibrator: segment durations in ms with amplitudes 0..255), and
// a rumble wave form for game controllers (durations with low- and high-frequency
// motor amplitudes 0..1). Assets of the built-in resources, read from JSON:
//   {"timings": [0, 40, 60], "amplitudes": [0, 255, 80]}
//   {"timings": [40, 60], "lowFrequencyAmplitudes": [1, 0.2], "highFrequencyAmplitudes": [0.5, 0]}
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace platform::haptics {

class WaveFormAsset : public Object {
 public:
  std::vector<long long> timings;
  std::vector<int> amplitudes;

  void Reflect(reflect::Reflector& r) override {
    r.Field("timings", timings);
    r.Field("amplitudes", amplitudes);
  }
};

class RumbleWaveFormAsset : public Object {
 public:
  std::vector<long long> timings;
  std::vector<float> lowFrequencyAmplitudes;
  std::vector<float> highFrequencyAmplitudes;

  void Reflect(reflect::Reflector& r) override {
    r.Field("timings", timings);
    r.Field("lowFrequencyAmplitudes", lowFrequencyAmplitudes);
    r.Field("highFrequencyAmplitudes", highFrequencyAmplitudes);
  }
};

}  // namespace platform::haptics
