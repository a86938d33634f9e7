#pragma once
// SmartHintButton: the base of HUD buttons that pop a hint object in and out.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Fenholt::View::UI::HUD::Elements::Buttons {

class SmartHintButton : public platform::Component {
 public:
  platform::Ref<platform::GameObject> hintObject;
  platform::tween::Tween moveTween;
  bool IsActive = false;

  virtual void OnClick() = 0;

  void Start() override { Subscribe(); }
  void OnDestroy() override { Unsubscribe(); }
  // Pops the hint in (or punches it when it is still animating), once per showing.
  void TryShow();
  void TryHide();

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  virtual void Subscribe() = 0;
  virtual void Init() = 0;
  virtual void Unsubscribe() = 0;
};

}  // namespace NorwickGames::Fenholt::View::UI::HUD::Elements::Buttons
