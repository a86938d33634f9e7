#pragma once
// The shared state behind Task<T>: status, fault, result and the waiters to run
// when it completes. Task handles, completion sources and the coroutine that
// produces the task each hold a reference; the state lives while any of them does.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/continuation.h"

namespace platform::async {

class SynchronizationContext;

enum class TaskStatus : std::uint8_t { Pending, RanToCompletion, Faulted, Canceled };

// Thrown to the awaiter of a cancelled task. A coroutine that lets it escape ends
// cancelled rather than faulted, so cancellation travels up a chain of awaits.
class TaskCanceledException : public std::runtime_error {
 public:
  TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

namespace detail {

class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  // Reports a fault nobody observed, on the main thread's context.
  virtual ~TaskStateBase();

  TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
  bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }

  // The fault or cancellation, without marking it observed.
  std::exception_ptr Error() const noexcept { return IsCompleted() ? error_ : nullptr; }
  void MarkObserved() noexcept { observed_.store(true, std::memory_order_relaxed); }

  // Registers a suspended frame to resume on completion. The calling thread's
  // current context is captured: on completion the frame resumes inline when the
  // completing thread has that same context (or none was captured), else it is
  // posted to the captured context. Returns false, leaving the frame untouched,
  // when the task has already completed: the caller then goes on inline.
  template <class Promise>
  bool TryAwait(std::coroutine_handle<Promise> frame) {
    Continuation continuation = Continuation::For(frame);
    if (TryAwait(continuation)) return true;
    continuation.Release();  // the frame goes on inline
    return false;
  }
  // The same with a ready-made continuation, which is moved from only on true.
  bool TryAwait(Continuation& continuation);

  // Runs the callback on completion on the completing thread, or at once when
  // already completed; an exception from it is logged.
  void OnCompleted(std::function<void()> callback);

  // Blocks the calling thread until completion. Never call it on a thread whose
  // posted work the completion needs (the main thread, for main-thread work).
  void Wait() const noexcept;

  // Marks the outcome observed and rethrows a fault or cancellation.
  void ThrowIfNotSucceeded();

  // Completion by a producer; false when the task had already completed.
  bool TryFault(std::exception_ptr error);
  bool TryCancel(std::exception_ptr error = nullptr);

  // The producer is gone without completing: nothing can complete the task any
  // more. The task stays pending; the frames waiting on it are destroyed.
  void Abandon() noexcept;

 protected:
  bool TrySucceed();
  // Publishes the outcome; the caller holds lock, taken on mutex_, and has
  // already checked the task is pending. Releases the lock before waiters run.
  void CompleteLocked(std::unique_lock<std::mutex>& lock, TaskStatus status, std::exception_ptr error);

  std::mutex mutex_;

 private:
  struct Waiter {
    Continuation continuation;
    SynchronizationContext* context = nullptr;
  };

  std::atomic<TaskStatus> status_{TaskStatus::Pending};
  std::atomic<bool> observed_{false};
  std::exception_ptr error_;
  std::vector<Waiter> waiters_;
};

// The result is written before the status is published (release) and read only
// after it was seen completed (acquire), so reads need no lock.
template <class T>
class TaskState : public TaskStateBase {
  static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; use a pointer or std::reference_wrapper");

 public:
  template <class U>
  bool TrySetResult(U&& value) {
    std::unique_lock lock(mutex_);
    if (IsCompleted()) return false;
    value_.emplace(std::forward<U>(value));
    CompleteLocked(lock, TaskStatus::RanToCompletion, nullptr);
    return true;
  }
  // Stores the result without publishing it; PublishEmplaced publishes. Only for
  // a producer that is the task's single completer (its own coroutine).
  template <class U>
  void Emplace(U&& value) {
    value_.emplace(std::forward<U>(value));
  }
  bool PublishEmplaced() {
    if (!value_)
      return TryFault(std::make_exception_ptr(std::logic_error("The task's coroutine ended without a result.")));
    return TrySucceed();
  }
  const T& Value() const noexcept { return *value_; }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
 public:
  bool TrySetResult() { return TrySucceed(); }
};

}  // namespace detail
}  // namespace platform::async
