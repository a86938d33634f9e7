#pragma once
// Sequence: tweens and callbacks on one timeline, played, looped, killed and awaited
// as one tween.
//
//   Sequence s = Sequence::Create();
//   s.Append(DOMove(t, a, 1)).Join(DOScale(t, 2.0f, 1)).AppendInterval(0.5f).AppendCallback(f);
//
// Build it before it starts playing (its first frame): a started sequence takes
// nothing more. The tweens put in it are played by it alone; control them through
// the sequence. An endless tween plays one loop in a sequence.
#include "platform/tween/tween.h"

namespace platform::tween {

class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;  // empty; use Create()
  static Sequence Create();

  // At the end of the timeline so far.
  Sequence& Append(const Tween& tween);
  // At the start time of the tween added last (so both begin together).
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& PrependCallback(Callback callback);
  Sequence& InsertCallback(float atSeconds, Callback callback);

  operator Tween() const { return Tween(core_); }

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
  detail::SequenceCore* sequence() const;
};

}  // namespace platform::tween
