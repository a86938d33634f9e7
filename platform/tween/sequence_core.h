#pragma once
// SequenceCore: a tween whose timeline places other tweens and callbacks. Internal;
// the public face is Sequence (sequence.h).
//
// The sequence owns its nested tweens and places them on every step of its own
// time: forwards in insertion order, backwards (yoyo loops, rewinds) in reverse
// order, so that tweens sharing a value leave the right one showing. A nested tween
// is started (its start values read) when the sequence first reaches it. Callbacks
// fire when the sequence's time passes them going forwards, once per loop.
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace platform::tween::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // Each returns false (and logs why) when the tween cannot be added.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);  // at the start of the last added
  void InsertCallback(double at, Callback callback);
  void AppendCallback(Callback callback);
  void PrependCallback(Callback callback);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);

 protected:
  void Apply(long long loopIndex, double position) override;
  void OnKilled() override;
  void OnRewound() override;
  void OnAbandoned() override;
  void ReleaseAccessors() override;

 private:
  struct Item {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;  // or
    Callback callback;
  };

  bool CanAdd(const std::shared_ptr<TweenCore>& tween) const;
  void Grow(double end);
  // Moves the timeline from one local time to another, placing what lies between.
  void Drive(double from, double to);

  std::vector<Item> items_;
  double lastStart_ = 0.0;
  // Local time last placed; below zero before the first placement of a loop, so
  // that callbacks at time 0 fire.
  double local_ = -1.0;
  long long loop_ = 0;
};

}  // namespace platform::tween::detail
