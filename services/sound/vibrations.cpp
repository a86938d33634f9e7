/*
 * Passes haptics on to the platform's Haptics functions while the stored switch is on.
 * ApplySettings creates that switch; until then Enabled is false and each Impact overload returns
 * without playing anything.
 */
#include "services/sound/vibrations.h"

#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Sound {

VANTRELS_REGISTER(Vibrations, void).Library("Cadmora.Sound").Interfaces<IVibrations>();

using platform::haptics::Haptics;
using platform::haptics::PresetType;

bool Vibrations::Enabled() const { return enabled && enabled->Value(); }

void Vibrations::SetEnabled(bool value) {
  // Before ApplySettings there is no stored switch to write: a start-up order
  // fault, reported rather than stored under a default nobody chose.
  if (!enabled) {
    platform::Debug::LogError("Vibrations: the switch was set before ApplySettings created it; ignored");
    return;
  }
  enabled->SetValue(value);
}

void Vibrations::Impact(PresetType type) {
  // The switch is read on each call instead of being cached, so a change takes effect from the
  // next haptic.
  if (!Enabled()) return;
  Haptics::PlayPreset(type, false, false);
}

void Vibrations::Impact(float intensity, float sharpness) {
  if (!Enabled()) return;
  Haptics::PlayTransient(intensity, sharpness, false);
}

void Vibrations::Impact(float intensity, float sharpness, float duration) {
  if (!Enabled()) return;
  Haptics::PlayContinuous(intensity, sharpness, duration, PresetType::None, false, true);
}

void Vibrations::Impact(const AdvancedVibration& vibration) {
  if (!Enabled()) return;
  // Built from whichever of the three assets are set. A missing one is skipped and leaves its part
  // of the pattern at the defaults.
  platform::haptics::HapticPattern pattern;
  if (vibration.AHAPFile) pattern.applePattern = vibration.AHAPFile->text();
  if (vibration.waveFormAsset) {
    pattern.timings = vibration.waveFormAsset->timings;
    pattern.amplitudes = vibration.waveFormAsset->amplitudes;
  }
  // No looping: the wave form plays through once. The rumble part gets the same value below.
  pattern.repeat = -1;
  if (vibration.rumbleWaveFormAsset) {
    pattern.rumbleTimings = vibration.rumbleWaveFormAsset->timings;
    pattern.lowFrequencyAmplitudes = vibration.rumbleWaveFormAsset->lowFrequencyAmplitudes;
    pattern.highFrequencyAmplitudes = vibration.rumbleWaveFormAsset->highFrequencyAmplitudes;
  }
  pattern.rumbleRepeat = -1;
  Haptics::PlayPattern(pattern, PresetType::LightImpact);
}

// No handler is needed, unlike the switches in Sounds: there is no volume to push, since Impact
// asks Enabled each time.
void Vibrations::ApplySettings(bool defaultEnabled) { enabled.emplace("vibrations", defaultEnabled); }

}  // namespace Cadmora::Sound
