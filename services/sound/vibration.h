#pragma once
// The authored haptics: a transient tap (`Vibration`), a buzz of some length
// (`ContinuousVibration`) and a recorded pattern (`AdvancedVibration`) whose
// parts are assets in the haptics library's own forms.
#include <memory>

#include "platform/core/text_asset.h"
#include "platform/haptics/wave_forms.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Sound {

struct Vibration : platform::reflect::Reflectable {
  float intensity = 0.0f;  // 0..1
  float sharpness = 0.0f;  // 0..1

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("intensity", intensity);
    r.Field("sharpness", sharpness);
  }
};

struct ContinuousVibration : Vibration {
  float duration = 0.0f;  // seconds, not negative

  void Reflect(platform::reflect::Reflector& r) override {
    Vibration::Reflect(r);
    r.Field("duration", duration);
  }
};

struct AdvancedVibration : platform::reflect::Reflectable {
  std::shared_ptr<platform::TextAsset> AHAPFile;  // the pattern for Apple devices
  std::shared_ptr<platform::haptics::WaveFormAsset> waveFormAsset;
  std::shared_ptr<platform::haptics::RumbleWaveFormAsset> rumbleWaveFormAsset;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Ref("AHAPFile", AHAPFile);
    r.Ref("waveFormAsset", waveFormAsset);
    r.Ref("rumbleWaveFormAsset", rumbleWaveFormAsset);
  }
};

}  // namespace Cadmora::Sound
