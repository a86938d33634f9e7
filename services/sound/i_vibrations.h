#pragma once
// IVibrations: the vibration switch and the four kinds of haptic, each of which
// does nothing while the switch is off. The switch is created by ApplySettings;
// until then it reads as off.
#include "platform/haptics/preset_type.h"
#include "services/sound/vibration.h"

namespace Cadmora::Sound {

class IVibrations {
 public:
  virtual ~IVibrations() = default;

  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void Impact(platform::haptics::PresetType type) = 0;
  virtual void Impact(float intensity, float sharpness) = 0;
  virtual void Impact(float intensity, float sharpness, float duration) = 0;
  virtual void Impact(const AdvancedVibration& vibration) = 0;
  virtual void ApplySettings(bool enabled) = 0;
};

}  // namespace Cadmora::Sound
