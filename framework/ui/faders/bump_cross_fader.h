#pragma once
// BumpCrossFader: a window pops in from `scale` with an overshoot while its canvas
// group fades in, and shrinks to 0.9 while fading out. Game time.
#include "framework/ui/faders/ui_fader.h"
#include "platform/core/object.h"

namespace platform::ui {
class CanvasGroup;
}

namespace Cadmora::Ui::Faders {

class BumpCrossFader final : public UiFader {
 public:
  float scale = 0.8f;
  float time = 0.2f;

  void Awake() override;  // adds the canvas group the object lacks (only here: never to a dying object)
  void FadeIn(Finished finished) override;
  // A fader whose component is already destroyed finishes at once: its window
  // must still be able to finish closing.
  void FadeOut(Finished finished) override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  platform::ui::CanvasGroup* Group();
  platform::Ref<platform::ui::CanvasGroup> group_;
};

}  // namespace Cadmora::Ui::Faders
