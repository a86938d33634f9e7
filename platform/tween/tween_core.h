#pragma once
// TweenCore: the shared state behind a Tween handle, and the time machinery that
// every kind of tween (value tweeners, custom tweeners, sequences) has in common.
// Internal to platform/tween; the public face is Tween (tween.h) and Tweens.
//
// Time model. A tween waits out its delay, then runs `duration` seconds per loop,
// `loops` times (-1: without end). `elapsed` is its time since the delay ended,
// loops included; every state change goes through GotoElapsed, which places the
// tween at an elapsed time and fires the callbacks that placing crosses, so an
// update, a Goto, a Complete and a sequence driving its children all behave alike.
//
// Re-entrancy. Callbacks run user code that may create, kill or complete any tween,
// this one included. Every step re-checks `killed` after each callback and never
// holds an iterator across one; the manager defers removals to the end of its pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_id.h"
#include "platform/tween/tween_types.h"

namespace platform {
class Object;
}

namespace platform::tween::detail {

class SequenceCore;

using Callback = std::function<void()>;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  TweenCore();
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- options ----
  TweenId id;
  EaseParams ease;
  float delay = 0.0f;
  float duration = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  UpdateType updateType = UpdateType::Normal;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool relative = false;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;

  void SetTarget(const Object* object);
  const Object* targetKey() const { return targetKey_; }
  // True when the tween had a target and that target is destroyed or gone.
  bool TargetGone() const;
  bool Matches(const TweenId& key) const;

  // ---- state ----
  bool killed() const { return killed_; }
  bool playing() const { return playing_ && !killed_ && !complete_; }
  bool started() const { return started_; }
  bool complete() const { return complete_; }
  bool nested() const { return parent_ != nullptr; }
  double elapsed() const { return elapsed_; }
  long long completedLoops() const { return completedLoops_; }
  // Loops that count: a tween of no length plays once.
  int effectiveLoops() const { return duration > 0.0f ? loops : 1; }
  double FullDuration() const;  // infinity when endless

  // ---- control (top-level tweens; a nested one refuses with a warning) ----
  void Update(double scaledDelta, double unscaledDelta);
  void Play();
  void Pause();
  void Restart();
  void Rewind();
  void Goto(double elapsed, bool andPlay);
  void Complete();
  void Kill(bool complete);
  // Sets the start values from the target's present ones and jumps there at once.
  void From(bool relativeFrom);

  async::Task<void> AwaitCompletion();  // completes on completion or kill
  async::Task<void> AwaitKill();

  // ---- for sequences ----
  // Time a nested tween spans in its sequence: its delay and all its loops.
  double SpanInSequence() const;
  // Places a nested tween at time `local` since its insertion point.
  void GotoInSequence(double local);
  void AttachTo(SequenceCore* parent);
  void KillNested();
  // Marks the tween dead without calling anything and drops its completion sources
  // (awaiting frames are destroyed, not resumed): the end of an engine run.
  void Abandon();

 protected:
  // Reads the start values (first time the tween plays). May throw.
  virtual void Startup() {}
  // Writes the tween's values for a loop and a position in it (seconds). May throw.
  virtual void Apply(long long loopIndex, double position) = 0;
  virtual void ApplyFrom(bool relativeFrom) { (void)relativeFrom; }
  virtual void OnKilled() {}
  virtual void OnRewound() {}
  virtual void OnAbandoned() {}
  // Drops what the tween holds of the outside world (getters, setters, closures) once
  // it is dead and none of that is running, so that a closure holding the tween's own
  // handle does not keep it alive in a cycle.
  virtual void ReleaseAccessors() {}

  // The eased progress for a loop and position: reversed on odd yoyo loops.
  float EasedAt(long long loopIndex, double position) const;
  // Runs a callback, logging what it throws.
  static void Invoke(const Callback& callback);

  // Places the tween at an elapsed time; fires the crossed callbacks when asked.
  void GotoElapsed(double elapsed, bool fireCallbacks = true);

 private:
  // Back to the start of the first loop, playing or paused; false when a callback
  // run by the jump back killed the tween.
  bool ResetToStart(bool play);
  bool RefusedWhenNested(const char* operation) const;
  // Runs tween code that touches the target; false (the tween killed) when it threw.
  template <class F>
  bool TouchTarget(F&& f);
  void FinishIfComplete();
  void KillInternal(bool quiet);
  void ResolveCompletion();
  void ResolveKill();
  void ClearCallbacks();

  std::weak_ptr<const Object> target_;
  const Object* targetKey_ = nullptr;
  bool hasLiveTarget_ = false;  // target_ was owned by a shared_ptr when set

  bool killed_ = false;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  long long completedLoops_ = 0;
  // Bumped by every placement: a callback that placed the tween again (a Goto or a
  // Complete from inside OnUpdate) supersedes the placement that called it.
  unsigned placement_ = 0;
  int touching_ = 0;  // depth of TouchTarget calls on the stack
  SequenceCore* parent_ = nullptr;

  std::optional<async::TaskCompletionSource<void>> completionSource_;
  std::optional<async::TaskCompletionSource<void>> killSource_;
};

}  // namespace platform::tween::detail
