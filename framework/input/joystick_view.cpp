/*
 * Shows a joystick on screen, driven by its start and end events. Show places the marker and span
 * and starts a routine that redraws them each frame; Hide stops the routine and starts the closing
 * tweens. The two share the tween handles and the routine pointer, which lets a new drag cut off
 * the fade of the one before.
 */
#include "framework/input/joystick_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tweening.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace NorwickGames::Input {

namespace tw = platform::tween;

VANTRELS_REGISTER(JoystickView, platform::Component).Library("NorwickGames.Input");

void JoystickView::Reflect(platform::reflect::Reflector& r) {
  InjectableView::Reflect(r);
  r.Field("size", size);
  r.Field("threshold", threshold);
  r.Field("isVisible", isVisible);
  r.Ref("originMarker", originMarker);
  r.Ref("span", span);
  r.Ref("images", images);
  r.Field("spanCoef", spanCoef);
  r.Inject(Joystick);
}

void JoystickView::Start() {
  InjectableView::Start();
  // Done before the null check, so the images are hidden even when there is no joystick.
  SetAlpha(0.0f);
  if (!Joystick) return;
  Joystick->Size = size;
  Joystick->Threshold = threshold;
  // Kept apart from the public member, so OnDestroy removes the tokens from the joystick they came
  // from even if Joystick has been reassigned.
  subscribed_ = Joystick;
  startToken_ = Joystick->OnStart.AddListener([this] { Show(); });
  endToken_ = Joystick->OnEnd.AddListener([this] { Hide(); });
}

void JoystickView::OnDestroy() {
  if (subscribed_) {
    subscribed_->OnStart.RemoveListener(startToken_);
    subscribed_->OnEnd.RemoveListener(endToken_);
    subscribed_.reset();
  }
  InjectableView::OnDestroy();
}

void JoystickView::SetAlpha(float alpha) {
  for (auto& image : images)
    if (auto* i = image.TryGet()) {
      platform::Color c = i->color();
      c.a = alpha;
      i->SetColor(c);
    }
}

void JoystickView::Show() {
  if (!isVisible) return;
  // A new drag can start within 0.2 s of the last one's end. Tweens left running would go on
  // fading the images and shrinking the span under it.
  scaleTween_.Kill();
  fadeTween_.Kill();
  const glm::vec3 at(Joystick->Position, 0.0f);
  if (auto* marker = originMarker.TryGet()) marker->transform()->SetPosition(at);
  if (auto* s = span.TryGet()) s->transform()->SetPosition(at);
  if (updateView_) StopCoroutine(updateView_);
  updateView_ = StartCoroutine(UpdateView());
  SetAlpha(1.0f);
}

void JoystickView::Hide() {
  if (!isVisible) return;
  // Stopped before the scale tween starts, because the routine writes the span's X scale too and
  // would fight it.
  if (updateView_) StopCoroutine(updateView_);
  updateView_ = nullptr;
  if (auto* s = span.TryGet()) scaleTween_ = tw::DOScaleX(s->transform(), 1.0f, 0.2f);
  // The tween may outlive the view, so its callback holds a checked reference instead of using
  // this directly.
  auto self = platform::Ref<JoystickView>::FromThis(this);
  fadeTween_ = tw::DOVirtual::Float(1.0f, 0.0f, 0.2f, [self](float a) {
                 if (auto* view = self.TryGet()) view->SetAlpha(a);
               }).SetTarget(this);
}

platform::async::Routine JoystickView::UpdateView() {
  while (true) {
    UpdateFrame();
    co_await platform::async::NextFrame{};
  }
}

void JoystickView::UpdateFrame() {
  auto* s = span.TryGet();
  auto* marker = originMarker.TryGet();
  if (!s || !marker || !Joystick) return;
  // With height 100, spanCoef 4 and the knob 50 pixels out, the X scale is 50 / 100 * 4 = 2. At 10
  // pixels it would be 0.4 and is raised to 1.
  const float height = s->rect().height;
  glm::vec3 scale = s->transform()->localScale();
  // A span without height cannot stretch: it keeps its own length.
  scale.x = height > 0.0f ? std::max(Joystick->Distance() / height * spanCoef, 1.0f) : 1.0f;
  s->transform()->SetLocalScale(scale);
  const glm::vec3 origin = marker->transform()->position();
  // In degrees. For a knob straight above the marker atan2 gives 90, so the span is turned to 270
  // and the marker to 90, half a turn apart.
  const float angle =
      std::atan2(Joystick->Position.y - origin.y, Joystick->Position.x - origin.x) * 57.2957795f + 180.0f;
  s->transform()->SetLocalEulerAngles({0, 0, angle});
  marker->transform()->SetLocalEulerAngles({0, 0, angle - 180.0f});
}

}  // namespace NorwickGames::Input
