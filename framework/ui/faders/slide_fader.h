#pragma once
// BottomUpFader and RightLeftFader: a window slides in along one axis by `delta`
// and slides out the same way. `delta` is negated when the fader is created
// unless `invert` is set, so a positive delta from the editor slides in from
// below (from the left) and out downwards (to the left). Game time.
#include "framework/ui/faders/ui_fader.h"

namespace Cadmora::Ui::Faders {

class SlideFader : public UiFader {
 public:
  bool invert = false;
  float duration = 0.2f;
  int delta = 0;

  void Awake() override;
  // From (current + delta) to current on the axis.
  void FadeIn(Finished finished) override;
  // By delta on the axis, then back at the remembered world position.
  void FadeOut(Finished finished) override;
  void Reflect(platform::reflect::Reflector& r) override;

  // The delta in use (after the negation on creation).
  int Delta() const { return delta; }

 protected:
  virtual int Axis() const = 0;  // 0 horizontal, 1 vertical

 private:
  bool adjusted_ = false;
};

class BottomUpFader final : public SlideFader {
 protected:
  int Axis() const override { return 1; }
};

class RightLeftFader final : public SlideFader {
 protected:
  int Axis() const override { return 0; }
};

}  // namespace Cadmora::Ui::Faders
