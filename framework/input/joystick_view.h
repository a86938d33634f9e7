#pragma once
// JoystickView: draws the joystick. On a drag's start it shows its images at the
// stick's centre and, every frame of the drag ("UpdateView"), stretches the span
// toward the knob and turns both markers to face it; on the drag's end the span
// shrinks back and the images fade out over 0.2 s. It hands its size and dead
// zone to the joystick when its scene starts.
#include <memory>
#include <vector>

#include "framework/commands/injectable_view.h"
#include "framework/input/joystick.h"
#include "platform/async/routine.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

namespace NorwickGames::Input {

class JoystickView : public Cadmora::Lazy::InjectableView<JoystickView> {
 public:
  float size = 0.0f;
  float threshold = 0.0f;
  bool isVisible = true;
  platform::Ref<platform::ui::RectTransform> originMarker;
  platform::Ref<platform::ui::RectTransform> span;
  std::vector<platform::Ref<platform::ui::Image>> images;
  float spanCoef = 4.0f;

  std::shared_ptr<NorwickGames::Input::Joystick> Joystick;

  void Start() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

  bool Updating() const { return updateView_ != nullptr; }

 private:
  void Show();
  void Hide();
  void UpdateFrame();
  platform::async::Routine UpdateView();
  void SetAlpha(float alpha);

  platform::tween::Tween scaleTween_;
  platform::tween::Tween fadeTween_;
  platform::async::Routine* updateView_ = nullptr;
  platform::ListenerToken startToken_{}, endToken_{};
  std::shared_ptr<NorwickGames::Input::Joystick> subscribed_;
};

}  // namespace NorwickGames::Input
