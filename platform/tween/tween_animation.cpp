/*
 * Builds a tween from the component's fields and forwards playback commands to it. CreateTween is
 * the one place where fields become a tween; Start, DOPlay and DORestart go through it, so edits
 * to the fields take effect only when a tween is next made. The handle tween_ holds the current
 * tween, and is emptied when the component kills it. The ById operations run the same commands on
 * the matching animations of the game object.
 */
#include "platform/tween/tween_animation.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_effects.h"
#include "platform/tween/transform_tweens.h"

namespace platform::tween {

void TweenAnimation::CreateTween() {
  // The old tween goes first, so that two tweens never drive the same property for this component.
  // Emptying the handle matters for None, which returns without making a new one.
  tween_.Kill();
  tween_ = Tween();
  Transform* t = transform();
  switch (animationType) {
    case TweenAnimationType::None: return;
    case TweenAnimationType::Move: tween_ = DOMove(t, endValue, duration); break;
    case TweenAnimationType::LocalMove: tween_ = DOLocalMove(t, endValue, duration); break;
    case TweenAnimationType::Rotate: tween_ = DORotate(t, endValue, duration); break;
    case TweenAnimationType::LocalRotate: tween_ = DOLocalRotate(t, endValue, duration); break;
    case TweenAnimationType::Scale: tween_ = DOScale(t, endValue, duration); break;
    case TweenAnimationType::PunchPosition: tween_ = DOPunchPosition(t, endValue, duration, vibrato, elasticity); break;
    case TweenAnimationType::PunchScale: tween_ = DOPunchScale(t, endValue, duration, vibrato, elasticity); break;
    case TweenAnimationType::ShakePosition: tween_ = DOShakePosition(t, duration, endValue, vibrato); break;
  }
  // Paused here so that the caller decides when it runs: Start plays it only with autoPlay, DOPlay
  // in any case.
  tween_.Pause().SetDelay(delay).SetLoops(loops, loopType).SetUpdate(isIndependentUpdate).SetAutoKill(autoKill);
  if (easeType == Ease::Custom)
    tween_.SetEase(easeCurve);
  else
    tween_.SetEase(easeType);
  if (!id.empty()) tween_.SetId(id);
  // This relies on the enum's order: punches and shakes come last, so a new plain type has to
  // stand before PunchPosition. For the shaped ones endValue is a strength and not a destination,
  // so relative and from do not apply.
  bool shaped = animationType >= TweenAnimationType::PunchPosition;
  if (isRelative && !shaped) tween_.SetRelative();
  // The core refuses From once a tween has started, so it is applied while this one is still new
  // and paused.
  if (isFrom && !shaped) tween_.From(isRelative);
}

void TweenAnimation::Start() {
  CreateTween();
  if (autoPlay) tween_.Play();
}

void TweenAnimation::DOPlay() {
  if (!tween_.IsActive()) CreateTween();
  tween_.Play();
}

void TweenAnimation::DOPause() { tween_.Pause(); }

// A newly made tween already stands at its start and only needs playing; a live one is taken back,
// and its delay runs again.
void TweenAnimation::DORestart() {
  if (!tween_.IsActive()) {
    CreateTween();
    tween_.Play();
    return;
  }
  tween_.Restart();
}

void TweenAnimation::DORewind() { tween_.Rewind(); }
void TweenAnimation::DOComplete() { tween_.Complete(); }

// Clearing the handle as well makes tween() return an empty one afterwards.
void TweenAnimation::DOKill() {
  tween_.Kill();
  tween_ = Tween();
}

// Looks only at components of this game object, and includes this one when its own id matches. A
// component without a game object does nothing.
template <class F>
void TweenAnimation::ForId(const std::string& animationId, F&& action) {
  if (!gameObject()) return;
  for (auto* animation : gameObject()->GetComponents<TweenAnimation>())
    if (animation->id == animationId) action(*animation);
}

void TweenAnimation::DOPlayById(const std::string& animationId) {
  ForId(animationId, [](TweenAnimation& a) { a.DOPlay(); });
}

void TweenAnimation::DOPauseById(const std::string& animationId) {
  ForId(animationId, [](TweenAnimation& a) { a.DOPause(); });
}

void TweenAnimation::DORestartById(const std::string& animationId) {
  ForId(animationId, [](TweenAnimation& a) { a.DORestart(); });
}

void TweenAnimation::OnDestroy() { DOKill(); }

// The base class's fields come first. The tween_ handle is left out because it is built from these
// fields.
void TweenAnimation::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("animationType", animationType);
  r.Field("endValue", endValue);
  r.Field("duration", duration);
  r.Field("delay", delay);
  r.Field("easeType", easeType);
  r.Field("easeCurve", easeCurve);
  r.Field("loops", loops);
  r.Field("loopType", loopType);
  r.Field("id", id);
  r.Field("isRelative", isRelative);
  r.Field("isFrom", isFrom);
  r.Field("isIndependentUpdate", isIndependentUpdate);
  r.Field("autoPlay", autoPlay);
  r.Field("autoKill", autoKill);
  r.Field("vibrato", vibrato);
  r.Field("elasticity", elasticity);
}

// A new animation type needs an entry here as well as a case in CreateTween.
VANTRELS_ENUM_NAMES(TweenAnimationType, {{TweenAnimationType::None, "None"},
                                         {TweenAnimationType::Move, "Move"},
                                         {TweenAnimationType::LocalMove, "LocalMove"},
                                         {TweenAnimationType::Rotate, "Rotate"},
                                         {TweenAnimationType::LocalRotate, "LocalRotate"},
                                         {TweenAnimationType::Scale, "Scale"},
                                         {TweenAnimationType::PunchPosition, "PunchPosition"},
                                         {TweenAnimationType::PunchScale, "PunchScale"},
                                         {TweenAnimationType::ShakePosition, "ShakePosition"}});
VANTRELS_REGISTER(TweenAnimation, Component);

}  // namespace platform::tween
