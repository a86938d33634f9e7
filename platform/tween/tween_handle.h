#pragma once
// TweenHandle: what Tween and Sequence share, a counted handle on a tween's state.
// Options chain (`DOMove(t, p, 1).SetEase(Ease::OutBack).OnComplete(f)`); control
// and queries act on the shared state, so every copy of a handle is the same tween.
// An empty handle (default-constructed) ignores everything and reports inactive.
//
// A killed tween stays killed: options and control on it do nothing (so "kill,
// rewind, forget" is safe), queries answer as for an inactive tween.
#include <cmath>
#include <memory>
#include <utility>

#include "platform/async/task.h"
#include "platform/tween/ease_curve.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_manager.h"

namespace platform::tween {

template <class Self>
class TweenHandle {
 public:
  using Callback = detail::Callback;

  bool valid() const { return core_ != nullptr; }
  explicit operator bool() const { return valid(); }

  // ---- options ----
  // Ease::Unset is the library's default ease (Tweens::defaultEase()).
  Self& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
    if (Live()) {
      core_->ease.ease = ease == Ease::Unset ? detail::TweenManager::defaults().ease : ease;
      core_->ease.overshootOrAmplitude = overshootOrAmplitude;
      core_->ease.period = period;
      core_->ease.custom.reset();
    }
    return self();
  }
  Self& SetEase(EaseFunction ease) {
    if (Live() && ease) {
      core_->ease.ease = Ease::Custom;
      core_->ease.custom = std::make_shared<const EaseFunction>(std::move(ease));
    }
    return self();
  }
  Self& SetEase(const EaseCurve& curve) { return SetEase(curve.AsFunction()); }
  Self& SetDelay(float seconds) {
    if (Live()) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return self();
  }
  // -1 (any negative count): without end. 0 counts as 1.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (Live()) {
      core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      core_->loopType = type;
    }
    return self();
  }
  // The end value is added to the start value, read when the tween starts.
  Self& SetRelative(bool relative = true) {
    if (Live()) core_->relative = relative;
    return self();
  }
  Self& SetUpdate(bool ignoreTimeScale) {
    if (Live()) core_->ignoreTimeScale = ignoreTimeScale;
    return self();
  }
  Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false) {
    if (Live()) {
      core_->updateType = type;
      core_->ignoreTimeScale = ignoreTimeScale;
    }
    return self();
  }
  Self& SetId(TweenId id) {
    if (Live()) core_->id = std::move(id);
    return self();
  }
  // The object the tween works on: found by Tweens::Kill(object) and the like, and
  // watched: once it is destroyed the tween is killed quietly, touching nothing.
  Self& SetTarget(const Object* target) {
    if (Live()) core_->SetTarget(target);
    return self();
  }
  Self& SetAutoKill(bool autoKill = true) {
    if (Live()) core_->autoKill = autoKill;
    return self();
  }
  // Plays from the given value to the present one: reads the present value and
  // writes the given one at once. With relativeFrom the given value is added to the
  // present one. Call it after the other options.
  Self& From(bool relativeFrom = false) {
    if (Live()) core_->From(relativeFrom);
    return self();
  }

  // ---- callbacks (one of each; setting one again replaces it) ----
  Self& OnStart(Callback f) { return Set(&detail::TweenCore::onStart, std::move(f)); }
  Self& OnUpdate(Callback f) { return Set(&detail::TweenCore::onUpdate, std::move(f)); }
  Self& OnStepComplete(Callback f) { return Set(&detail::TweenCore::onStepComplete, std::move(f)); }
  Self& OnComplete(Callback f) { return Set(&detail::TweenCore::onComplete, std::move(f)); }
  Self& OnKill(Callback f) { return Set(&detail::TweenCore::onKill, std::move(f)); }
  Self& OnRewind(Callback f) { return Set(&detail::TweenCore::onRewind, std::move(f)); }

  // ---- control ----
  Self& Play() {
    if (core_) core_->Play();
    return self();
  }
  Self& Pause() {
    if (core_) core_->Pause();
    return self();
  }
  Self& Restart() {
    if (core_) core_->Restart();
    return self();
  }
  // Back to the start values, paused.
  Self& Rewind() {
    if (core_) core_->Rewind();
    return self();
  }
  // To `seconds` after the delay (loops included), firing what that crosses.
  Self& Goto(float seconds, bool andPlay = false) {
    if (core_) core_->Goto(seconds, andPlay);
    return self();
  }
  // To the end at once (an endless tween: the end of its present loop): OnComplete
  // runs, then, with auto-kill, the tween is killed.
  void Complete() const {
    if (core_) core_->Complete();
  }
  // Stops the tween for good (OnKill runs); with `complete`, completes it first.
  void Kill(bool complete = false) const {
    if (core_) core_->Kill(complete);
  }

  // ---- queries ----
  bool IsActive() const { return core_ && !core_->killed(); }
  bool IsPlaying() const { return core_ && core_->playing(); }
  bool IsComplete() const { return core_ && !core_->killed() && core_->complete(); }
  bool IsStarted() const { return core_ && core_->started(); }
  // Seconds since the delay ended; with includeLoops false, within the present loop.
  float Elapsed(bool includeLoops = true) const {
    if (!core_) return 0.0f;
    double e = core_->elapsed();
    double length = core_->duration;
    if (!includeLoops && length > 0.0) e = core_->complete() ? length : std::fmod(e, length);
    return static_cast<float>(e);
  }
  // One loop, or all of them (infinity when endless); the delay is not included.
  float Duration(bool includeLoops = true) const {
    if (!core_) return 0.0f;
    return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
  }
  float Delay() const { return core_ ? core_->delay : 0.0f; }
  int Loops() const { return core_ ? core_->loops : 0; }
  long long CompletedLoops() const { return core_ ? core_->completedLoops() : 0; }
  const TweenId& Id() const {
    static const TweenId none;
    return core_ ? core_->id : none;
  }

  // Completes when the tween completes or is killed, whichever comes first; at once
  // when that already happened (or the handle is empty). It never stays pending
  // while the engine runs: every tween ends in one of the two.
  async::Task<void> AwaitCompletion() const {
    return core_ ? core_->AwaitCompletion() : async::Task<void>::CompletedTask();
  }
  // Completes when the tween is killed (auto-kill kills it right after completing).
  async::Task<void> AwaitKill() const { return core_ ? core_->AwaitKill() : async::Task<void>::CompletedTask(); }

  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core_ == b.core_; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  bool Live() const { return core_ && !core_->killed(); }
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(Callback detail::TweenCore::*member, Callback f) {
    if (Live()) (*core_).*member = std::move(f);
    return self();
  }

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace platform::tween
