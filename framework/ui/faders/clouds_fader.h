#pragma once
// CloudsFader: a window that appears and leaves behind the clouds transition.
// Without clouds in the loaded scenes both operations finish at once. The waits
// are real time, whatever the time scale.
#include "framework/ui/faders/clouds_transition.h"
#include "framework/ui/faders/ui_fader.h"
#include "platform/core/object.h"

namespace Cadmora::Ui::Faders {

class CloudsFader final : public UiFader {
 public:
  float duration = 1.0f;

  void Awake() override;  // finds the clouds
  // Hides its object, shows the clouds; after `duration` shows the object,
  // finishes, hides the clouds.
  void FadeIn(Finished finished) override;
  // Shows the clouds; after `duration` finishes and hides the clouds.
  void FadeOut(Finished finished) override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  platform::Ref<Clouds::CloudsTransition> clouds_;
};

}  // namespace Cadmora::Ui::Faders
