/*
 * Turns a progress value into a view value, has the subclass draw it, and then tells listeners.
 * Direct and tweened changes share SetCurrentProgressTo, so both raise the same events.
 */
#include "gameplay/toolkit/progress/progress_bar.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/virtual.h"

namespace NorwickGames::Quenby::Ui {

float ProgressBar::GetViewValue(float p) const {
  float i = platform::InverseLerp(0.0f, maximumViewValue, initialViewValue);
  float t = platform::InverseLerp(0.0f, maximumViewValue, p);
  return i + t * (1.0f - i);
}

void ProgressBar::SetCurrentProgressTo(float normalizedProgress) {
  // Stored before the events so that listeners read the new value. A running tween is not stopped
  // here and overwrites this at its next step.
  currentProgress_ = normalizedProgress;
  float v = GetViewValue(normalizedProgress);
  UpdateView(v);
  OnProgressUpdated.Invoke(currentProgress_);
  if (std::abs(v - 1.0f) < 0.01f) OnProgressFulfilled.Invoke();
}

platform::async::Task<void> ProgressBar::UpdateProgressTo(float normalizedProgress) {
  return UpdateProgressTo(normalizedProgress, progressDuration);
}

// Starts from the progress reached so far, so replacing a running tween causes no jump. The
// duration is not scaled by distance: 0.9 to 1 takes as long as 0 to 1.
platform::async::Task<void> ProgressBar::UpdateProgressTo(float normalizedProgress, float duration) {
  progressTween_.Kill();
  progressTween_ = platform::tween::DOVirtual::Float(currentProgress_, normalizedProgress, duration,
                                                     [this](float p) { SetCurrentProgressTo(p); });
  progressTween_.SetEase(progressEase).SetTarget(this);
  return progressTween_.AwaitCompletion();
}

void ProgressBar::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("initialViewValue", initialViewValue);
  r.Field("maximumViewValue", maximumViewValue);
  r.Field("progressDuration", progressDuration);
  r.Field("progressEase", progressEase);
}

void ImageFillProgressBar::UpdateView(float v) {
  if (auto* image = fillImage.TryGet()) image->SetFillAmount(GetViewValue(v));
}

void ImageFillProgressBar::Reflect(platform::reflect::Reflector& r) {
  ProgressBar::Reflect(r);
  r.Ref("fillImage", fillImage);
}

void SizeDeltaProgressBar::UpdateView(float v) {
  auto* b = body.TryGet();
  auto* fill = fillTransform.TryGet();
  if (!b || !fill) return;
  // A body 200 wide at a view value of 0.55 gives a fill 110 wide. The width is read at each
  // update, so a resized body shows at the next one.
  fill->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, b->rect().width * v);
}

void SizeDeltaProgressBar::Reflect(platform::reflect::Reflector& r) {
  ProgressBar::Reflect(r);
  r.Ref("body", body);
  r.Ref("fillTransform", fillTransform);
}

VANTRELS_REGISTER(ImageFillProgressBar, platform::Component);
VANTRELS_REGISTER(SizeDeltaProgressBar, platform::Component);

}  // namespace NorwickGames::Quenby::Ui
