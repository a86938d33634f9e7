#pragma once
// WhenAll and WhenAny over tasks.
//
// WhenAll completes once every task has completed. Then, if any faulted, it
// faults with the first fault in argument order (the other faults count as
// observed: they are reported through this one); else if any was cancelled it is
// cancelled; else it succeeds, with the results in argument order.
//
// WhenAny completes with the index of the first task to complete; when several
// have already completed, the lowest index. It never faults: the winner's outcome
// is read from the task itself, and is left unobserved.
//
// An empty task among the arguments, or no task at all for WhenAny, is an
// argument error: the returned task faults with std::invalid_argument.
//
// g++ 12 fails ("array used as initializer") on a braced list inside a co_await
// operand: write `std::vector<Task<int>> tasks{a, b}; co_await WhenAll(tasks);`
// or use the variadic forms, `co_await WhenAll(a, b)`.
#include <coroutine>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"

namespace platform::async {

namespace detail {

// Waits for completion without observing the outcome. The awaiting coroutine
// keeps the task (and so the state) alive.
class CompletionAwaiter {
 public:
  explicit CompletionAwaiter(TaskStateBase& state) noexcept : state_(state) {}
  bool await_ready() const noexcept { return state_.IsCompleted(); }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    return state_.TryAwait(frame);
  }
  void await_resume() const noexcept {}

 private:
  TaskStateBase& state_;
};

template <class T>
void RequireTasks(const std::vector<Task<T>>& tasks) {
  for (const auto& task : tasks)
    if (!task.IsValid()) throw std::invalid_argument("The tasks argument included an empty task.");
}

// Rethrows the first fault in order, else a cancellation; marks every fault observed.
template <class T>
void ThrowCombinedOutcome(const std::vector<Task<T>>& tasks) {
  std::exception_ptr firstFault;
  bool anyCanceled = false;
  for (const auto& task : tasks) {
    if (auto fault = task.Exception(); fault && !firstFault) firstFault = fault;
    anyCanceled = anyCanceled || task.IsCanceled();
  }
  if (firstFault) std::rethrow_exception(firstFault);
  if (anyCanceled) throw TaskCanceledException();
}

inline Task<std::size_t> WhenAnyOf(std::vector<std::shared_ptr<TaskStateBase>> states) {
  if (states.empty())
    return Task<std::size_t>::FromException(
        std::make_exception_ptr(std::invalid_argument("The tasks argument contains no tasks.")));
  for (const auto& state : states)
    if (!state)
      return Task<std::size_t>::FromException(
          std::make_exception_ptr(std::invalid_argument("The tasks argument included an empty task.")));
  TaskCompletionSource<std::size_t> winner;
  auto result = winner.Task();
  for (std::size_t i = 0; i < states.size() && !result.IsCompleted(); ++i)
    states[i]->OnCompleted([winner, i]() mutable { winner.TrySetResult(i); });
  return result;
}

}  // namespace detail

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  detail::RequireTasks(tasks);
  for (const auto& task : tasks) co_await detail::CompletionAwaiter(*task.state());
  detail::ThrowCombinedOutcome(tasks);
  std::vector<T> results;
  results.reserve(tasks.size());
  for (const auto& task : tasks) results.push_back(task.Result());
  co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  detail::RequireTasks(tasks);
  for (const auto& task : tasks) co_await detail::CompletionAwaiter(*task.state());
  detail::ThrowCombinedOutcome(tasks);
}

template <class... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
  return WhenAll(std::vector<Task<void>>{Task<void>(tasks)...});
}

template <class T>
Task<std::size_t> WhenAny(const std::vector<Task<T>>& tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  states.reserve(tasks.size());
  for (const auto& task : tasks) states.push_back(task.state());
  return detail::WhenAnyOf(std::move(states));
}

template <class... Ts>
Task<std::size_t> WhenAny(const Task<Ts>&... tasks) {
  return detail::WhenAnyOf({std::shared_ptr<detail::TaskStateBase>(tasks.state())...});
}

}  // namespace platform::async
