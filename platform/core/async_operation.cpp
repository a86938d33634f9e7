/*
 * Collects callbacks until the first Complete, then runs each through Engine::Guard.
 */
#include "platform/core/async_operation.h"

#include "platform/core/engine.h"

namespace platform {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (done_)
    callback(*this);
  else
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete(bool failed) {
  if (done_) return;
  // Set before the callbacks run, so one that registers another has it called at once.
  done_ = true;
  failed_ = failed;
  progress_ = 1.0f;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) Engine::Guard([&] { cb(*this); });
}

}  // namespace platform
