#include "platform/async/task_state.h"

#include <exception>

#include "platform/async/synchronization_context.h"
#include "platform/core/log.h"

namespace platform::async::detail {

TaskStateBase::~TaskStateBase() {
  if (Status() != TaskStatus::Faulted || observed_.load(std::memory_order_relaxed) || !error_) return;
  // The last reference can drop on any thread, inside any call; the report goes
  // where unhandled errors belong, the main thread, at its next drain.
  MainThread::Context().Post([error = error_] { Debug::LogException(error); });
}

bool TaskStateBase::TryAwait(Continuation& continuation) {
  std::lock_guard lock(mutex_);
  if (IsCompleted()) return false;
  waiters_.push_back(Waiter{std::move(continuation), SynchronizationContext::Current()});
  return true;
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    if (!IsCompleted()) {
      waiters_.push_back(Waiter{Continuation(std::move(callback)), nullptr});
      return;
    }
  }
  try {
    callback();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void TaskStateBase::Wait() const noexcept {
  for (auto status = Status(); status == TaskStatus::Pending; status = Status()) status_.wait(status);
}

void TaskStateBase::ThrowIfNotSucceeded() {
  MarkObserved();
  switch (Status()) {
    case TaskStatus::Faulted: std::rethrow_exception(error_);
    case TaskStatus::Canceled:
      if (error_) std::rethrow_exception(error_);
      throw TaskCanceledException();
    case TaskStatus::Pending: throw std::logic_error("The task has not completed yet.");
    case TaskStatus::RanToCompletion: return;
  }
}

bool TaskStateBase::TrySucceed() {
  std::unique_lock lock(mutex_);
  if (IsCompleted()) return false;
  CompleteLocked(lock, TaskStatus::RanToCompletion, nullptr);
  return true;
}

bool TaskStateBase::TryFault(std::exception_ptr error) {
  if (!error) throw std::invalid_argument("A task cannot fault without an exception.");
  std::unique_lock lock(mutex_);
  if (IsCompleted()) return false;
  CompleteLocked(lock, TaskStatus::Faulted, std::move(error));
  return true;
}

bool TaskStateBase::TryCancel(std::exception_ptr error) {
  std::unique_lock lock(mutex_);
  if (IsCompleted()) return false;
  CompleteLocked(lock, TaskStatus::Canceled, std::move(error));
  return true;
}

void TaskStateBase::Abandon() noexcept {
  std::vector<Waiter> orphans;
  {
    std::lock_guard lock(mutex_);
    if (IsCompleted()) return;
    orphans.swap(waiters_);
  }
  // Destroyed outside the lock: a destroyed frame may drop the last reference
  // to other states and abandon them in turn.
}

void TaskStateBase::CompleteLocked(std::unique_lock<std::mutex>& lock, TaskStatus status, std::exception_ptr error) {
  error_ = std::move(error);
  status_.store(status, std::memory_order_release);
  std::vector<Waiter> waiters;
  waiters.swap(waiters_);
  lock.unlock();
  status_.notify_all();
  SynchronizationContext* here = SynchronizationContext::Current();
  for (auto& waiter : waiters) {
    if (waiter.context && waiter.context != here) {
      waiter.context->Post(std::move(waiter.continuation).ToFunction());
      continue;
    }
    // A coroutine never throws out of resume (its promise keeps the fault), but
    // a plain callback might; the completer and the later waiters are not its
    // business, so the error is only logged.
    try {
      waiter.continuation();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace platform::async::detail
