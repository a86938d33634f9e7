/*
 * A chainable handle over a SequenceCore, which holds the timeline and does the scheduling. Each
 * builder method fetches the core through sequence(), forwards to it and returns the handle. On a
 * handle that is not live the call does nothing, and the chain still continues.
 */
#include "platform/tween/sequence.h"

#include "platform/tween/sequence_core.h"

namespace platform::tween {

Sequence Sequence::Create() { return Sequence(detail::TweenManager::Create<detail::SequenceCore>()); }

detail::SequenceCore* Sequence::sequence() const {
  // The cast relies on core_ having been made by Create.
  return Live() ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  // The core's bool result is dropped: a refused tween is logged there and leaves the timeline
  // unchanged.
  if (auto* s = sequence()) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = sequence()) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto* s = sequence()) s->Insert(atSeconds, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = sequence()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = sequence()) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (auto* s = sequence()) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::PrependCallback(Callback callback) {
  if (auto* s = sequence()) s->PrependCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
  if (auto* s = sequence()) s->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace platform::tween
