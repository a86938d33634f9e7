/*
 * Runs the life of one tween: delay, start, loops, completion and kill. Update adds frame time and
 * the public controls choose a time, but all of them place the tween through GotoElapsed, which
 * calls the virtual Startup once and then Apply, and fires the callbacks. User code can re-enter
 * or kill the tween at nearly every step, so the code checks killed_ and placement_ after such
 * calls, and touching_ delays the release of getters and setters in use. A tween with a parent
 * ignores Update and refuses the public controls; its time comes through GotoInSequence.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tween_manager.h"

namespace platform::tween::detail {
namespace {

// Frame times are floats summed in doubles: a tween of 1 s stepped 60 times by
// 1/60 s may stand a hair short of 1. Within this much, a boundary counts as reached.
constexpr double kTimeEpsilon = 1e-6;
// A very short loop under a long frame could cross thousands of loops in one step;
// the step-complete callback is not worth a frozen frame.
constexpr long long kMaxStepCallbacksPerPlacement = 1000;

}  // namespace

// Defaults are taken at creation, so changing them later does not alter tweens that already exist.
TweenCore::TweenCore() {
  auto& d = TweenManager::defaults();
  ease.ease = d.ease;
  autoKill = d.autoKill;
}

TweenCore::~TweenCore() = default;

// Keeps two records: a raw pointer that is only compared, for Matches, and a weak one that tells
// when the object is gone without keeping it alive.
void TweenCore::SetTarget(const Object* object) {
  targetKey_ = object;
  target_.reset();
  hasLiveTarget_ = false;
  if (!object) return;
  target_ = object->weak_from_this();
  // An object not owned by a shared_ptr cannot be watched; it is kept as a key only.
  hasLiveTarget_ = !target_.expired();
}

// An object marked destroyed counts as gone even while something still owns it. Without a watched
// target the answer is false.
bool TweenCore::TargetGone() const {
  if (!hasLiveTarget_) return false;
  auto target = target_.lock();
  return !target || target->destroyed();
}

bool TweenCore::Matches(const TweenId& key) const {
  if (key.empty()) return false;
  if (id == key) return true;
  const Object* object = key.object();
  return object && object == targetKey_;
}

// Leaves out the delay: 0.5 s in 4 loops gives 2 s. Infinity stands for an endless tween, and
// GotoElapsed tests for it.
double TweenCore::FullDuration() const {
  int n = effectiveLoops();
  if (n < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * n;
}

float TweenCore::EasedAt(long long loopIndex, double position) const {
  // A tween without duration is at its end at once. In a yoyo tween odd loops are mirrored before
  // easing, so 0.25 of the way through loop 1 shows the same value as 0.75 of loop 0.
  double t = duration > 0.0f ? position / duration : 1.0;
  if (loopType == LoopType::Yoyo && loopIndex % 2 != 0) t = 1.0 - t;
  return ease(static_cast<float>(t));
}

void TweenCore::Invoke(const Callback& callback) {
  if (!callback) return;
  // A copy: the callback may replace itself (or the tween's other callbacks).
  Callback call = callback;
  // Exceptions end here, so that a faulty callback cannot leave the tween's state half updated.
  try {
    call();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("A tween callback threw an exception that is not a std::exception.");
  }
}

// Runs code that reaches getters and setters. While touching_ is above zero a kill leaves those
// functions in place, since destroying a std::function that is still running would pull its
// captures away. If f throws, the tween is killed quietly, and false tells the caller to stop.
template <class F>
bool TweenCore::TouchTarget(F&& f) {
  bool ok = false;
  ++touching_;
  try {
    f();
    ok = true;
  } catch (const MissingReferenceError&) {
    // A getter or setter found its object gone: the same as a destroyed target.
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("A tween's getter or setter threw an exception that is not a std::exception.");
  }
  --touching_;
  if (!ok)
    KillInternal(true);
  else if (killed_ && touching_ == 0)
    ReleaseAccessors();  // killed from inside f
  return ok;
}

void TweenCore::GotoElapsed(double e, bool fireCallbacks) {
  if (killed_) return;
  if (TargetGone()) {
    KillInternal(true);
    return;
  }
  // Each call takes a new number. If onUpdate calls Goto(0.2), the inner call places the tween and
  // raises placement_; the outer one then sees it is superseded and stops, so it fires no
  // callbacks for an outdated time.
  unsigned placement = ++placement_;
  auto superseded = [&] { return killed_ || placement != placement_; };

  if (!started_) {
    // Set before Startup runs, so that a call from inside it cannot start the tween twice.
    started_ = true;
    if (!TouchTarget([&] { Startup(); })) return;
    if (fireCallbacks) Invoke(onStart);
    if (superseded()) return;
    if (TargetGone()) {
      KillInternal(true);
      return;
    }
  }

  const double total = FullDuration();
  const bool finite = std::isfinite(total);
  const int n = effectiveLoops();
  e = std::max(e, 0.0);
  if (finite && e >= total - kTimeEpsilon) e = total;
  const bool atEnd = finite && e >= total;

  long long loopIndex = 0;
  double position = 0.0;
  if (duration > 0.0f) {
    loopIndex = static_cast<long long>(std::floor(e / duration));
    // At the very end the position belongs to the last loop: with duration 1 and 3 loops, e 3
    // gives loop 2 at position 1, not the start of a fourth loop.
    if (atEnd) loopIndex = n - 1;
    position = std::clamp(e - static_cast<double>(loopIndex) * duration, 0.0, static_cast<double>(duration));
    // A hair before a boundary counts as the next loop: with duration 1, e 0.9999995 becomes loop
    // 1 at position 0.
    if (!atEnd && duration - position < kTimeEpsilon) {
      ++loopIndex;
      position = 0.0;
    }
  }

  if (!TouchTarget([&] { Apply(loopIndex, position); })) return;
  if (superseded()) return;
  elapsed_ = e;
  const long long before = completedLoops_;
  const long long done = atEnd ? n : loopIndex;
  // Stored before the callbacks, so step calls dropped by the cap are not made up later. Going
  // from 1 to 3 completed loops fires onStepComplete twice; going backwards fires none.
  completedLoops_ = done;

  if (fireCallbacks) {
    Invoke(onUpdate);
    if (superseded()) return;
    for (long long k = before; k < done && k - before < kMaxStepCallbacksPerPlacement; ++k) {
      Invoke(onStepComplete);
      if (superseded()) return;
    }
  }
  if (!atEnd) {
    // Moving back from the end clears the flag, so reaching the end again completes again.
    complete_ = false;
    return;
  }
  if (complete_) return;
  complete_ = true;
  if (fireCallbacks) {
    Invoke(onComplete);
    if (superseded()) return;
  }
  ResolveCompletion();
}

bool TweenCore::RefusedWhenNested(const char* operation) const {
  if (!parent_) return false;
  Debug::LogWarning(std::string("A tween inside a sequence is played by its sequence: ") + operation +
                    " the sequence instead.");
  return true;
}

void TweenCore::Update(double scaledDelta, double unscaledDelta) {
  if (killed_ || parent_ || !playing_ || complete_) return;
  // A callback may drop the last outside reference; this one keeps the tween alive until the
  // method returns.
  auto keep = shared_from_this();
  if (TargetGone()) {
    KillInternal(true);
    return;
  }
  double dt = ignoreTimeScale ? unscaledDelta : scaledDelta;
  if (delayElapsed_ < delay) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay - kTimeEpsilon) return;
    // Time beyond the delay goes to the tween: with delay 0.5, 0.4 already waited and a step of
    // 0.2, it advances by 0.1.
    dt = std::max(0.0, delayElapsed_ - delay);
    delayElapsed_ = delay;
  }
  GotoElapsed(elapsed_ + dt);
  FinishIfComplete();
}

// With autoKill off the tween stays alive, stopped at its end, and can be restarted.
void TweenCore::FinishIfComplete() {
  if (killed_ || !complete_ || parent_) return;
  playing_ = false;
  if (autoKill) KillInternal(false);
}

// A completed tween does not move again from this alone, as Update skips it while complete_ is
// set; Restart clears that.
void TweenCore::Play() {
  if (killed_ || RefusedWhenNested("play")) return;
  playing_ = true;
}

void TweenCore::Pause() {
  if (killed_ || RefusedWhenNested("pause")) return;
  playing_ = false;
}

void TweenCore::Restart() {
  if (killed_ || RefusedWhenNested("restart")) return;
  auto keep = shared_from_this();
  if (ResetToStart(true)) OnRewound();
}

void TweenCore::Rewind() {
  if (killed_ || RefusedWhenNested("rewind")) return;
  auto keep = shared_from_this();
  if (!ResetToStart(false)) return;
  OnRewound();
  Invoke(onRewind);
}

// Goes back without firing callbacks. A tween that has not started is not placed, so its start
// value stays unread. A started one keeps started_ set, so Startup does not run again here.
bool TweenCore::ResetToStart(bool play) {
  delayElapsed_ = 0.0;
  if (started_) GotoElapsed(0.0, false);
  if (killed_) return false;  // a callback of the jump back killed it
  elapsed_ = 0.0;
  completedLoops_ = 0;
  complete_ = false;
  playing_ = play;
  return true;
}

void TweenCore::Goto(double to, bool andPlay) {
  if (killed_ || RefusedWhenNested("go to a time of")) return;
  auto keep = shared_from_this();
  // The delay counts as spent, so a target time is measured from the end of the delay.
  delayElapsed_ = delay;
  GotoElapsed(to);
  if (killed_) return;
  playing_ = andPlay;
  FinishIfComplete();
}

void TweenCore::Complete() {
  if (killed_ || RefusedWhenNested("complete")) return;
  auto keep = shared_from_this();
  if (complete_) {
    FinishIfComplete();
    return;
  }
  // An endless tween completes at the end of the loop it is in.
  if (effectiveLoops() < 0) {
    // With duration 2 and elapsed_ 5, the tween is in its third loop: loops becomes 3 and the end
    // is at 6. The tween stays finite afterwards.
    long long current = static_cast<long long>(std::floor(elapsed_ / duration)) + 1;
    loops = static_cast<int>(std::min<long long>(current, std::numeric_limits<int>::max()));
  }
  delayElapsed_ = delay;
  GotoElapsed(FullDuration());
  FinishIfComplete();
}

void TweenCore::Kill(bool complete) {
  if (killed_ || RefusedWhenNested("kill")) return;
  auto keep = shared_from_this();
  if (complete) {
    Complete();
    // With autoKill on, Complete has already killed it.
    if (killed_) return;
  }
  KillInternal(false);
}

// Skips the parent check, which would make Kill refuse a nested tween.
void TweenCore::KillNested() { KillInternal(false); }

// The flag is set first, so a Kill from inside onKill returns at once. Quiet leaves out onKill
// only; waiting tasks are still resolved.
void TweenCore::KillInternal(bool quiet) {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  if (!quiet) Invoke(onKill);
  OnKilled();
  ResolveKill();
  ClearCallbacks();
  if (touching_ == 0) ReleaseAccessors();
}

void TweenCore::ClearCallbacks() {
  // Safe while one of them runs: Invoke runs a copy.
  onStart = onUpdate = onStepComplete = onComplete = onKill = onRewind = nullptr;
}

// Ends the tween without onKill and without resolving the tasks handed out, unlike KillInternal.
void TweenCore::Abandon() {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  completionSource_.reset();
  killSource_.reset();
  OnAbandoned();
  ClearCallbacks();
  if (touching_ == 0) ReleaseAccessors();
}

void TweenCore::From(bool relativeFrom) {
  if (killed_) return;
  if (started_) {
    Debug::LogWarning("From() on a tween that has already started does nothing.");
    return;
  }
  if (TargetGone()) {
    KillInternal(true);
    return;
  }
  TouchTarget([&] { ApplyFrom(relativeFrom); });
}

void TweenCore::ResolveCompletion() {
  if (!completionSource_) return;
  // Moved out first: the awaiting code resumes inside TrySetResult and may await again.
  auto source = std::move(*completionSource_);
  completionSource_.reset();
  source.TrySetResult();
}

// Completion is resolved too, so code awaiting it is not left waiting when the tween is killed
// early.
void TweenCore::ResolveKill() {
  ResolveCompletion();
  if (!killSource_) return;
  auto source = std::move(*killSource_);
  killSource_.reset();
  source.TrySetResult();
}

// The source is made on first demand and shared by later callers until it is resolved.
async::Task<void> TweenCore::AwaitCompletion() {
  if (killed_ || complete_) return async::Task<void>::CompletedTask();
  if (!completionSource_) completionSource_.emplace();
  return completionSource_->Task();
}

async::Task<void> TweenCore::AwaitKill() {
  if (killed_) return async::Task<void>::CompletedTask();
  if (!killSource_) killSource_.emplace();
  return killSource_->Task();
}

// Delay 0.5, duration 1 and 2 loops take up 2.5 s of the sequence.
double TweenCore::SpanInSequence() const { return static_cast<double>(delay) + FullDuration(); }

// An infinite span would leave the sequence's timeline without an end, hence the single loop.
void TweenCore::AttachTo(SequenceCore* parent) {
  parent_ = parent;
  if (effectiveLoops() < 0) {
    Debug::LogWarning("An endless tween cannot be part of a sequence: it plays one loop there.");
    loops = 1;
  }
}

void TweenCore::GotoInSequence(double local) {
  if (killed_) return;
  // The delay is subtracted here, as nested tweens do not use delayElapsed_. With delay 0.5, local
  // 0.3 gives -0.2: an unstarted tween is left alone, while a started one, reached by going
  // backwards, is put at its start.
  double x = local - delay;
  if (x < 0.0) {
    if (!started_) return;
    x = 0.0;
  }
  GotoElapsed(x);
}

}  // namespace platform::tween::detail
