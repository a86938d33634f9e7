#pragma once
// Haptics: the four kinds of vibration the game asks for (a preset by type, a
// transient tap, a continuous buzz, a recorded pattern). This desktop build has
// no vibration motor, so each request is recorded with exactly the values and
// options it carried, and logged; tests read the record, a player reads the log.
//
// A request for the preset None is no haptic at all and is neither recorded nor
// logged. Intensities and sharpnesses are kept within [0, 1], durations at 0 or
// more. The record keeps the newest 256 requests, so a long session does not grow it.
#include <string>
#include <vector>

#include "platform/haptics/preset_type.h"

namespace platform::haptics {

enum class HapticKind { Preset, Transient, Continuous, Pattern };

// A recorded pattern: the Apple pattern text (AHAP), the amplitude wave form and
// the rumble wave form, each with its repeat index (-1 plays it once).
struct HapticPattern {
  std::string applePattern;
  std::vector<long long> timings;
  std::vector<int> amplitudes;
  int repeat = -1;
  std::vector<long long> rumbleTimings;
  std::vector<float> lowFrequencyAmplitudes;
  std::vector<float> highFrequencyAmplitudes;
  int rumbleRepeat = -1;
};

struct HapticRecord {
  HapticKind kind = HapticKind::Preset;
  PresetType preset = PresetType::None;    // Preset: the type played
  PresetType fallback = PresetType::None;  // Continuous, Pattern: played where the kind is missing
  float intensity = 0.0f;
  float sharpness = 0.0f;
  float duration = 0.0f;
  bool allowFallbackVibration = false;  // Preset: a plain vibration where presets are missing
  bool allowRumble = false;             // also on a game controller
  bool fullIntensity = false;           // Continuous: not scaled by the device's haptics level
  HapticPattern pattern;                // Pattern
};

class Haptics {
 public:
  static void PlayPreset(PresetType type, bool allowFallbackVibration, bool allowRumble);
  static void PlayTransient(float intensity, float sharpness, bool allowRumble);
  static void PlayContinuous(float intensity, float sharpness, float duration, PresetType fallback, bool allowRumble,
                             bool fullIntensity);
  // The rumble wave form plays on a game controller where one is present.
  static void PlayPattern(const HapticPattern& pattern, PresetType fallback);

  static std::vector<HapticRecord> Recorded();
  static void ClearRecorded();
};

}  // namespace platform::haptics
