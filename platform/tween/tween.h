#pragma once
// Tween: the handle of any tween (a tweener, a sequence, a delayed call).
#include "platform/tween/tween_handle.h"

namespace platform::tween {

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

// The tween's completion or kill, as a task (see AwaitCompletion).
inline async::Task<void> AsTask(const Tween& tween) { return tween.AwaitCompletion(); }

}  // namespace platform::tween
