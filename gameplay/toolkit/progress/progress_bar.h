#pragma once
// ProgressBar: a normalised progress shown by a view that never shows less than a
// sliver (`initialViewValue` at progress 0) and is full from `maximumViewValue` on.
// Changes can be animated with an ease; every setting raises OnProgressUpdated, and
// every setting that leaves the bar full raises OnProgressFulfilled.
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace NorwickGames::Quenby::Ui {

class ProgressBar : public platform::Component {
 public:
  float initialViewValue = 0.07f;
  float maximumViewValue = 1.0f;
  float progressDuration = 0.5f;
  platform::tween::Ease progressEase = platform::tween::Ease::InOutQuad;

  platform::Event<float> OnProgressUpdated;
  platform::Event<> OnProgressFulfilled;

  float CurrentProgress() const { return currentProgress_; }
  void Init(float initialNormalizedProgress) { SetCurrentProgressTo(initialNormalizedProgress); }
  // At once; a running animation goes on overwriting it until it ends.
  void SetCurrentProgressTo(float normalizedProgress);
  // Completes when the animation ends or is replaced by a newer one.
  platform::async::Task<void> UpdateProgressTo(float normalizedProgress);
  platform::async::Task<void> UpdateProgressTo(float normalizedProgress, float duration);
  float GetViewValue(float normalizedProgress) const;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  virtual void UpdateView(float normalizedViewValue) = 0;
  void OnDestroy() override { progressTween_.Kill(); }

 private:
  float currentProgress_ = 0.0f;
  platform::tween::Tween progressTween_;
};

// The fill amount of an image. The view value goes through the view mapping once
// more, so the sliver shows twice (0.1351 of the bar when empty with the defaults):
// the bars of the game are drawn with that look, so it is kept.
class ImageFillProgressBar : public ProgressBar {
 public:
  platform::Ref<platform::ui::Image> fillImage;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void UpdateView(float normalizedViewValue) override;
};

// The width of a fill rectangle, a share of the body rectangle's width.
class SizeDeltaProgressBar : public ProgressBar {
 public:
  platform::Ref<platform::ui::RectTransform> body;
  platform::Ref<platform::ui::RectTransform> fillTransform;
  void Reflect(platform::reflect::Reflector& r) override;

 protected:
  void UpdateView(float normalizedViewValue) override;
};

}  // namespace NorwickGames::Quenby::Ui
