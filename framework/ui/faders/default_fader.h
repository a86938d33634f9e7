#pragma once
// DefaultFader: no animation; both operations finish at once. A window without
// a fader of its own gets one.
#include "framework/ui/faders/ui_fader.h"

namespace Cadmora::Ui::Faders {

class DefaultFader : public UiFader {
 public:
  void FadeIn(Finished finished) override { Finish(finished); }
  void FadeOut(Finished finished) override { Finish(finished); }
};

}  // namespace Cadmora::Ui::Faders

namespace Cadmora::Ui {
using Faders::DefaultFader;
}
