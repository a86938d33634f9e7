#pragma once
// TaskCompletionSource<T>: a task completed by hand, from a callback, an event or
// another thread. The first completion wins: a later Set* throws, a later TrySet*
// returns false. Copies share one source.
//
// When the last copy of a source goes away with its task still pending, nothing
// can complete the task any more: it stays pending and the coroutine frames that
// wait on it are destroyed (their locals' destructors run; they never resume).
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/async/task.h"

namespace platform::async {

namespace detail {

inline void ThrowAlreadyCompleted() {
  throw std::logic_error("An attempt was made to transition a task to a final state when it had already completed.");
}

// One per source (shared by its copies); abandons a still-pending task.
template <class S>
class Producer {
 public:
  Producer() : state(std::make_shared<S>()) {}
  Producer(const Producer&) = delete;
  Producer& operator=(const Producer&) = delete;
  ~Producer() { state->Abandon(); }

  const std::shared_ptr<S> state;
};

template <class T>
class CompletionSourceBase {
 public:
  ::platform::async::Task<T> Task() const noexcept { return ::platform::async::Task<T>(producer_->state); }

  bool TrySetException(std::exception_ptr error) {
    if (!error) throw std::invalid_argument("A task cannot fault without an exception.");
    return producer_->state->TryFault(std::move(error));
  }
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) ThrowAlreadyCompleted();
  }
  bool TrySetCanceled() { return producer_->state->TryCancel(); }
  void SetCanceled() {
    if (!TrySetCanceled()) ThrowAlreadyCompleted();
  }

 protected:
  CompletionSourceBase() : producer_(std::make_shared<Producer<TaskState<T>>>()) {}
  const std::shared_ptr<TaskState<T>>& state() const noexcept { return producer_->state; }

 private:
  std::shared_ptr<Producer<TaskState<T>>> producer_;
};

}  // namespace detail

template <class T = void>
class TaskCompletionSource : public detail::CompletionSourceBase<T> {
 public:
  TaskCompletionSource() = default;

  template <class U = T>
  bool TrySetResult(U&& value) {
    return this->state()->TrySetResult(std::forward<U>(value));
  }
  template <class U = T>
  void SetResult(U&& value) {
    if (!TrySetResult(std::forward<U>(value))) detail::ThrowAlreadyCompleted();
  }
};

template <>
class TaskCompletionSource<void> : public detail::CompletionSourceBase<void> {
 public:
  TaskCompletionSource() = default;

  bool TrySetResult() { return state()->TrySetResult(); }
  void SetResult() {
    if (!TrySetResult()) detail::ThrowAlreadyCompleted();
  }
};

}  // namespace platform::async
