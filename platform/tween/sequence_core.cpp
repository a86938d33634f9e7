#include "platform/tween/sequence_core.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform::tween::detail {

SequenceCore::SequenceCore() {
  // A sequence's own ease warps its whole timeline; by default it does not.
  ease.ease = Ease::Linear;
}

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween) const {
  const char* refusal = nullptr;
  if (!tween)
    refusal = "an empty tween cannot be added to a sequence.";
  else if (started())
    refusal = "a sequence that has started cannot take more tweens.";
  else if (tween.get() == this)
    refusal = "a sequence cannot contain itself.";
  else if (tween->killed())
    refusal = "a killed tween cannot be added to a sequence.";
  else if (tween->nested())
    refusal = "the tween is already in a sequence.";
  else if (tween->started())
    refusal = "a tween that has started cannot be added to a sequence.";
  if (refusal) Debug::LogError(std::string("Tween sequence: ") + refusal);
  return refusal == nullptr;
}

void SequenceCore::Grow(double end) { duration = std::max(duration, static_cast<float>(end)); }

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!CanAdd(tween)) return false;
  at = std::max(at, 0.0);
  tween->AttachTo(this);
  items_.push_back({at, tween, {}});
  lastStart_ = at;
  Grow(at + tween->SpanInSequence());
  return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }

void SequenceCore::InsertCallback(double at, Callback callback) {
  if (started()) {
    Debug::LogError("Tween sequence: a sequence that has started cannot take more callbacks.");
    return;
  }
  at = std::max(at, 0.0);
  items_.push_back({at, nullptr, std::move(callback)});
  Grow(at);
}

void SequenceCore::AppendCallback(Callback callback) { InsertCallback(duration, std::move(callback)); }

void SequenceCore::PrependCallback(Callback callback) { InsertCallback(0.0, std::move(callback)); }

void SequenceCore::AppendInterval(double seconds) {
  if (!started()) Grow(duration + std::max(seconds, 0.0));
}

void SequenceCore::PrependInterval(double seconds) {
  if (started() || seconds <= 0.0) return;
  for (auto& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration += static_cast<float>(seconds);
}

void SequenceCore::Apply(long long loopIndex, double position) {
  const double length = duration;
  double t = position;
  if (loopType == LoopType::Yoyo && loopIndex % 2 != 0) t = length - t;
  if (length > 0.0 && ease.ease != Ease::Linear) t = length * ease(static_cast<float>(t / length));

  // Moving on to a later loop; moving back (a rewind) just drives the timeline back.
  if (loopIndex > loop_ && local_ >= 0.0) {
    if (loopType == LoopType::Yoyo) {
      // The last loop ran to its end, which is the timeline's end or start.
      Drive(local_, loop_ % 2 == 0 ? length : 0.0);
    } else {
      // Restart (and Incremental, which a sequence plays as Restart): finish the last
      // loop, put everything back at its start, and begin again.
      Drive(local_, length);
      if (killed()) return;
      Drive(length, 0.0);
      local_ = -1.0;
    }
    if (killed()) return;
  }
  loop_ = loopIndex;
  Drive(local_, t);
  local_ = t;
}

void SequenceCore::Drive(double from, double to) {
  if (to >= from) {
    // Indexing: a callback may not add items (the sequence has started), but it may
    // kill the sequence, which clears nothing yet leaves the tweens killed.
    for (size_t i = 0; i < items_.size() && !killed(); ++i) {
      Item& item = items_[i];
      if (!item.tween) {
        if (from < item.start && item.start <= to) Invoke(item.callback);
        continue;
      }
      if (to < item.start) continue;
      double end = item.start + item.tween->SpanInSequence();
      if (from >= end && item.tween->complete()) continue;  // already placed at its end
      item.tween->GotoInSequence(std::min(to, end) - item.start);
    }
  } else {
    for (size_t i = items_.size(); i-- > 0 && !killed();) {
      Item& item = items_[i];
      if (!item.tween || !item.tween->started()) continue;
      double end = item.start + item.tween->SpanInSequence();
      if (to >= end) continue;  // stays at its end
      item.tween->GotoInSequence(std::max(to - item.start, 0.0));
    }
  }
}

void SequenceCore::OnKilled() {
  for (auto& item : items_)
    if (item.tween) item.tween->KillNested();
}

void SequenceCore::OnRewound() {
  local_ = -1.0;
  loop_ = 0;
}

void SequenceCore::ReleaseAccessors() {
  // Nothing walks the timeline any more (no placement is on the stack).
  items_.clear();
}

void SequenceCore::OnAbandoned() {
  for (auto& item : items_)
    if (item.tween) item.tween->Abandon();
}

}  // namespace platform::tween::detail
