#pragma once
// UiFader: how a window shows and hides itself. Each operation calls `finished`
// once the change is over (DefaultFader at once, the others after their tweens).
#include <functional>

#include "platform/core/component.h"

namespace Cadmora::Ui {

class UiFader : public platform::Component {
 public:
  using Finished = std::function<void()>;
  virtual void FadeIn(Finished finished) = 0;
  virtual void FadeOut(Finished finished) = 0;
  bool WantsFrameCalls() const override { return false; }

 protected:
  static void Finish(const Finished& finished) {
    if (finished) finished();
  }
};

}  // namespace Cadmora::Ui
