/*
 * Places UI rectangles in two independent ways. One component converts the screen's safe area from
 * pixels to anchors, once, on waking. The other measures its travel on waking and then tweens a
 * separate body between an out and an in position. Its slides are registered under the body and
 * its timed wait under the component itself, so stopping a slide and ending the wait are separate
 * steps. Awake must have run before a slide is requested, because the targets are built from the
 * anchor and vector it stores.
 */
#include "framework/tools/ui/layout_helpers.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tweening.h"
#include "platform/ui/rect_transform.h"

namespace NorwickGames::Ui {

VANTRELS_ENUM_NAMES(SimDevice, {{SimDevice::None, "None"}, {SimDevice::IPhoneX, "IPhoneX"}});
VANTRELS_REGISTER(SafeAreaScaler, platform::Component).Library("NorwickGames.Ui");

void SafeAreaScaler::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("simulateDevice", simulateDevice);
}

// Lowers the bottom edge and adds the same amount to the height, so the top edge stays put. With y
// 100 and height 800 the result is y 40 and height 860, and the top is 900 both times. An inset
// already below 40 is kept.
platform::Rect SafeAreaScaler::Cropped(const platform::Rect& area) {
  const float y = std::min(40.0f, area.y);
  return {area.x, y, area.width, area.y - y + area.height};
}

void SafeAreaScaler::Awake() {
  auto* rect = platform::ui::GetRectTransform(*this);
  if (!rect) rect = gameObject()->AddComponent<platform::ui::RectTransform>();
  Panel = platform::Ref<platform::ui::RectTransform>::FromThis(rect);
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  // Anchors are fractions of the screen, so a zero size would divide by zero; the old anchors stay
  // in that case.
  if (w <= 0 || h <= 0) return;
  platform::Rect area = platform::Screen::safeArea();
  // The simulated area replaces the real one in the editor only, and it still goes through the
  // same crop.
  if (platform::Application::isEditor() && simulateDevice == SimDevice::IPhoneX)
    area = {0.0f, 0.04187192f * h, 1.0f * w, 0.9039409f * h};
  const platform::Rect crop = Cropped(area);
  rect->SetAnchorMin({crop.x / w, crop.y / h});
  rect->SetAnchorMax({(crop.x + crop.width) / w, (crop.y + crop.height) / h});
}

}  // namespace NorwickGames::Ui

namespace NorwickGames::Shared::Tools::Ui {

namespace tw = platform::tween;

VANTRELS_ENUM_NAMES(SlidingDirection, {{SlidingDirection::Upside, "Upside"},
                                       {SlidingDirection::Downside, "Downside"},
                                       {SlidingDirection::Left, "Left"},
                                       {SlidingDirection::Right, "Right"}});
VANTRELS_REGISTER(SlideOutRectangle, platform::Component).Library("NorwickGames.Shared.Tools");

void SlideOutRectangle::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("slidingBody", slidingBody);
  r.Field("slidingDirection", slidingDirection);
  r.Field("isActiveAtStartup", isActiveAtStartup);
  r.Field("defaultSlidingDuration", defaultSlidingDuration);
  r.Field("defaultToggleDuration", defaultToggleDuration);
  r.Field("normalizedSlidingPart", normalizedSlidingPart);
  r.Field("additionalSlideValue", additionalSlideValue);
  r.Field("slidingEaseType", slidingEaseType);
}

// Gives the direction without any size, so additionalSlideValue is a plain distance that does not
// grow with the rectangle. The last return serves a value outside the enum and adds no movement.
glm::vec2 SlideOutRectangle::Unit() const {
  switch (slidingDirection) {
    case SlidingDirection::Upside: return {0, 1};
    case SlidingDirection::Downside: return {0, -1};
    case SlidingDirection::Left: return {-1, 0};
    case SlidingDirection::Right: return {1, 0};
  }
  return {0, 0};
}

// The distance comes from this component's own rectangle multiplied by the body's scale. Without
// either rectangle the vector and anchor stay zero and isActiveAtStartup is not applied.
void SlideOutRectangle::Awake() {
  auto* body = slidingBody.TryGet();
  auto* own = platform::ui::GetRectTransform(*this);
  if (!body || !own) return;
  const glm::vec2 size = own->rect().size();
  const glm::vec3 scale = body->transform()->localScale();
  const float p = normalizedSlidingPart;
  const float H = size.y * scale.y;
  const float W = size.x * scale.x;
  switch (slidingDirection) {
    case SlidingDirection::Upside: transitionVector = {0, p * H}; break;
    case SlidingDirection::Downside: transitionVector = {0, -p * H}; break;
    case SlidingDirection::Left: transitionVector = {-p * W, 0}; break;
    case SlidingDirection::Right: transitionVector = {p * W, 0}; break;
  }
  // The anchor is the midpoint of the travel, found from where the body stands now. For Upside
  // with a height of 200, a body starting in at y 0 gets anchor 100, so out is 200 and in is 0.
  // One starting out at y 0 gets anchor -100, so out is 0 and in is -200.
  slidingAnchor = body->anchoredPosition() + (isActiveAtStartup ? -0.5f : 0.5f) * transitionVector;
  isCurrentlyActive = isActiveAtStartup;
}

void SlideOutRectangle::StopBody() {
  if (auto* body = slidingBody.TryGet()) tw::Tweens::Kill(body);
}

// An additionalSlideValue of 10 widens the travel at both ends: 0 to 200 becomes -10 to 210.
// Without a body nothing happens, and the callback is not called either.
void SlideOutRectangle::SetSliderState(bool out, float duration, std::function<void()> callback) {
  auto* body = slidingBody.TryGet();
  if (!body) return;
  StopBody();
  const float side = out ? 1.0f : -1.0f;
  const glm::vec2 target = slidingAnchor + transitionVector * (0.5f * side) + Unit() * (additionalSlideValue * side);
  // Listeners hear only real changes of state, at the start of the slide. They run before the flag
  // is updated, so IsCurrentlyOut still gives the old value inside them.
  if (out != isCurrentlyActive) {
    if (out)
      onTogglingOn.Invoke();
    else
      onTogglingOff.Invoke();
  }
  isCurrentlyActive = out;
  // The tween outlives this call, so its lambdas hold a reference they can test instead of the raw
  // pointer.
  auto ref = slidingBody;
  tw::To<glm::vec2>([ref] { return ref ? ref->anchoredPosition() : glm::vec2(0.0f); },
                    [ref](const glm::vec2& v) {
                      if (auto* b = ref.TryGet()) b->SetAnchoredPosition(v);
                    },
                    target, duration)
      .SetTarget(body)
      .SetEase(slidingEaseType)
      .OnComplete([callback] {
        if (callback) callback();
      });
}

// Chains the steps through completion callbacks: slide out, wait, slide in, then the caller's
// callback. With the default durations that is 1 + 2.5 + 1 = 4.5 seconds. The lambdas hold a
// checked reference to this component, so the chain ends quietly once it is gone.
void SlideOutRectangle::ToggleSliderFor(float stay, std::function<void()> callback) {
  StopBody();
  auto self = platform::Ref<SlideOutRectangle>::FromThis(this);
  auto slideInThenCall = [self, callback] {
    if (auto* me = self.TryGet()) me->SetSliderState(false, me->defaultSlidingDuration, callback);
  };
  auto stayThen = [self, stay, slideInThenCall] {
    auto* me = self.TryGet();
    if (!me) return;
    tw::DelayedCall(stay, slideInThenCall, true).SetTarget(me);
  };
  if (isCurrentlyActive)
    stayThen();
  else
    SetSliderState(true, defaultSlidingDuration, stayThen);
}

// Slides and the wait have different targets, so each needs its own Complete call.
void SlideOutRectangle::OnDestroy() {
  if (auto* body = slidingBody.TryGet()) tw::Tweens::Complete(body);
  tw::Tweens::Complete(this);
}

}  // namespace NorwickGames::Shared::Tools::Ui
