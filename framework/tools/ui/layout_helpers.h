#pragma once
// Layout helpers of the screens: fitting a panel into the safe area, and a panel
// that slides in and out.
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform::ui {
class RectTransform;
}

namespace NorwickGames::Ui {

enum class SimDevice { None = 0, IPhoneX = 1 };

// Anchors its rectangle to the screen's safe area, with the bottom inset cut down
// to at most 40 pixels (the left, right and top insets stay whole).
class SafeAreaScaler : public platform::Component {
 public:
  SimDevice simulateDevice = SimDevice::None;

  void Awake() override;
  // The safe area as applied: the rectangle after the bottom crop, in pixels.
  static platform::Rect Cropped(const platform::Rect& safeArea);
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  platform::Ref<platform::ui::RectTransform> Panel;
};

}  // namespace NorwickGames::Ui

namespace NorwickGames::Shared::Tools::Ui {

enum class SlidingDirection { Upside = 0, Downside = 1, Left = 2, Right = 3 };

class SlideOutRectangle : public platform::Component {
 public:
  platform::Ref<platform::ui::RectTransform> slidingBody;
  SlidingDirection slidingDirection = SlidingDirection::Upside;
  bool isActiveAtStartup = false;
  float defaultSlidingDuration = 1.0f;
  float defaultToggleDuration = 2.5f;
  float normalizedSlidingPart = 1.0f;
  float additionalSlideValue = 0.0f;
  platform::tween::Ease slidingEaseType = platform::tween::Ease::OutQuint;
  platform::Event<> onTogglingOn;
  platform::Event<> onTogglingOff;

  bool IsCurrentlyOut() const { return isCurrentlyActive; }
  void ToggleSlider() { ToggleSliderFor(defaultToggleDuration, nullptr); }
  // Out, stay `stay` seconds of real time, back in; or, when out, stay then in.
  void ToggleSliderFor(float stay, std::function<void()> callback);
  void SetSliderState(bool out) { SetSliderState(out, defaultSlidingDuration, nullptr); }
  void SetSliderState(bool out, std::function<void()> callback) {
    SetSliderState(out, defaultSlidingDuration, std::move(callback));
  }
  void SetSliderState(bool out, float duration) { SetSliderState(out, duration, nullptr); }
  void SetSliderState(bool out, float duration, std::function<void()> callback);

  glm::vec2 TransitionVector() const { return transitionVector; }

  void Awake() override;
  void OnDestroy() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void StopBody();
  glm::vec2 Unit() const;

  bool isCurrentlyActive = false;
  glm::vec2 transitionVector{0.0f};
  glm::vec2 slidingAnchor{0.0f};
};

}  // namespace NorwickGames::Shared::Tools::Ui
