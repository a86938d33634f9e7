#pragma once
// AnimatedValue: a number label that counts to its new value. Each Add completes
// the count still running (its label jumps to the target) and starts a new one
// from the value shown, over `speed` seconds with an out-cubic ease.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Cadmora::Ui {

class AnimatedValue : public platform::Component {
 public:
  int amount = 0;
  int curValue = 0;
  float speed = 1.0f;  // up to 5 in the editor
  platform::Event<> AnimationComplete;

  int Value() const { return amount; }
  void SetValue(int value) { Add(value - amount); }
  float TimeToAnimate() const { return speed; }
  void Add(int delta);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Show(int value);
};

}  // namespace Cadmora::Ui
