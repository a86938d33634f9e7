#pragma once
// Task<T>: the result of an asynchronous operation, and the coroutine type that
// produces one.
//
// Eager: calling a Task coroutine runs its body at once, up to its first real
// suspension. Awaiting a task that has already completed goes on inline, in the
// same call, with no scheduling; so a chain of operations that finish at once
// runs straight through. A pending task resumes its awaiters, in the order they
// came, when it completes: inline when the completing thread has the context the
// awaiter was on (or the awaiter was on none), otherwise posted to that context.
// So main-thread code never wakes on a pool thread.
//
// A Task is a shared handle: copies refer to one state. An exception leaving the
// body ends the task faulted and is rethrown to every awaiter and by Wait/Result;
// TaskCanceledException leaving the body ends it cancelled. A fault nobody
// observed (by awaiting, Wait, Result or Exception) is logged on the main thread
// at its next drain once the last reference to the task is gone; it never ends
// the process.
//
// Frames: a running or suspended frame is not owned by the Task handles. It ends
// itself when the body completes; while suspended, it is owned by what it waits
// for (see continuation.h). So dropping every handle of a pending task (fire and
// forget) lets it run on, and a frame waiting on something that can never
// complete is destroyed when that thing goes away. A frame waiting on something
// that it itself keeps alive (a completion source in its own locals) never ends.
//
// Member coroutines of an Object keep that object alive until they end: the
// promise takes shared_from_this() of the implicit object parameter, so resuming
// after the object was destroyed never touches freed memory. (An object not owned
// by a shared_ptr yet, as in its own constructor, is not kept.)
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/task_state.h"
#include "platform/core/object.h"

namespace platform::async {

template <class T = void>
class Task;

namespace detail {

template <class T>
class TaskPromise;

template <class S>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<S> state) noexcept : state_(std::move(state)) {}
  bool await_ready() const noexcept { return !state_ || state_->IsCompleted(); }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    return state_->TryAwait(frame);
  }
  decltype(auto) await_resume() const {
    if (!state_) throw std::logic_error("An empty task was awaited.");
    state_->ThrowIfNotSucceeded();
    if constexpr (requires { state_->Value(); }) {
      return std::remove_cvref_t<decltype(state_->Value())>(state_->Value());
    }
  }

 private:
  std::shared_ptr<S> state_;
};

// What Task<T> and Task<void> share; S is the state type the handle holds.
template <class S>
class TaskBase {
 public:
  // A default-constructed task has no state: it never completes, and awaiting
  // or waiting on it throws std::logic_error.
  bool IsValid() const noexcept { return state_ != nullptr; }
  TaskStatus Status() const noexcept { return state_ ? state_->Status() : TaskStatus::Pending; }
  bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
  bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::RanToCompletion; }
  bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

  // The fault of a faulted task (which counts as observing it), else nullptr.
  std::exception_ptr Exception() const noexcept {
    if (!IsFaulted()) return nullptr;
    state_->MarkObserved();
    return state_->Error();
  }

  // Blocks until the task completes, then rethrows its fault or cancellation.
  // Blocking the main thread on work that needs the main thread never returns.
  void Wait() const {
    RequireState();
    state_->Wait();
    state_->ThrowIfNotSucceeded();
  }

  // For code that is not a coroutine: runs the callback once the task has
  // completed, on the completing thread (at once when it already has). The
  // callback does not observe a fault; read Exception() in it to do so. An
  // exception from the callback is logged.
  void OnCompleted(std::function<void()> callback) const {
    RequireState();
    state_->OnCompleted(std::move(callback));
  }

  // Lets go of this handle: the operation runs on, and a fault nobody else
  // observes is still logged.
  void Forget() noexcept { state_.reset(); }

  const std::shared_ptr<S>& state() const noexcept { return state_; }

  friend bool operator==(const TaskBase& a, const TaskBase& b) noexcept { return a.state_ == b.state_; }

 protected:
  TaskBase() = default;
  explicit TaskBase(std::shared_ptr<S> state) noexcept : state_(std::move(state)) {}
  void RequireState() const {
    if (!state_) throw std::logic_error("The task is empty.");
  }

  std::shared_ptr<S> state_;
};

}  // namespace detail

template <>
class [[nodiscard]] Task<void> : public detail::TaskBase<detail::TaskStateBase> {
 public:
  using promise_type = detail::TaskPromise<void>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskStateBase> state) noexcept : TaskBase(std::move(state)) {}

  static Task CompletedTask() {
    static const auto* completed = [] {
      auto state = std::make_shared<detail::TaskState<void>>();
      state->TrySetResult();
      return new std::shared_ptr<detail::TaskStateBase>(std::move(state));
    }();
    return Task(*completed);
  }
  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->TryFault(std::move(error));
    return Task(std::move(state));
  }
  static Task FromCanceled() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->TryCancel();
    return Task(std::move(state));
  }

  auto operator co_await() const noexcept { return detail::TaskAwaiter<detail::TaskStateBase>(state_); }
};

template <class T>
class [[nodiscard]] Task : public detail::TaskBase<detail::TaskState<T>> {
  using Base = detail::TaskBase<detail::TaskState<T>>;

 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) noexcept : Base(std::move(state)) {}

  // Blocks until completed (see Wait), then the result; rethrows a fault.
  const T& Result() const {
    this->Wait();
    return this->state_->Value();
  }

  static Task FromResult(T value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetResult(std::move(value));
    return Task(std::move(state));
  }
  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TryFault(std::move(error));
    return Task(std::move(state));
  }
  static Task FromCanceled() {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TryCancel();
    return Task(std::move(state));
  }

  // Awaiting yields a copy of the result: other holders may read it too.
  auto operator co_await() const noexcept { return detail::TaskAwaiter<detail::TaskState<T>>(this->state_); }

  // The same operation, result ignored (for WhenAll/WhenAny of mixed types).
  operator Task<void>() const noexcept { return Task<void>(this->state_); }
};

template <class T>
void Forget(Task<T> task) noexcept {
  task.Forget();
}

namespace detail {

// Takes a keep-alive reference when the coroutine's first parameter is an Object
// (for a member coroutine: the implicit object parameter).
class ObjectKeepAlive {
 public:
  ObjectKeepAlive() = default;
  template <class First, class... Rest>
  explicit ObjectKeepAlive(First& first, Rest&...) {
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<First>>) {
      try {
        object_ = static_cast<const Object&>(first).shared_from_this();
      } catch (const std::bad_weak_ptr&) {
        // Not owned by a shared_ptr (yet): nothing to keep.
      }
    }
  }

 private:
  std::shared_ptr<const Object> object_;
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) const noexcept {
    frame.promise().Finish(frame);
  }
  void await_resume() const noexcept {}
};

template <class T>
class PromiseBase : public FrameOwnedWhileSuspended {
 public:
  template <class... Args>
  explicit PromiseBase(Args&... args) : keepAlive_(args...), state_(std::make_shared<TaskState<T>>()) {}
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;
  // Still holding the state here means the frame was destroyed while suspended.
  ~PromiseBase() {
    if (state_) state_->Abandon();
  }

  Task<T> get_return_object() noexcept { return Task<T>(state_); }
  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }

  void unhandled_exception() noexcept {
    error_ = std::current_exception();
    try {
      throw;
    } catch (const TaskCanceledException&) {
      canceled_ = true;
    } catch (...) {
    }
  }

  // The frame ends first (its locals and the keep-alive reference go), then the
  // outcome is published and the awaiters run.
  void Finish(std::coroutine_handle<> frame) noexcept {
    auto state = std::move(state_);
    auto error = std::move(error_);
    bool canceled = canceled_;
    frame.destroy();  // destroys *this
    if (!error)
      Publish(*state);
    else if (canceled)
      state->TryCancel(std::move(error));
    else
      state->TryFault(std::move(error));
  }

 protected:
  static void Publish(TaskState<T>& state) {
    if constexpr (std::is_void_v<T>)
      state.TrySetResult();
    else
      state.PublishEmplaced();
  }

  ObjectKeepAlive keepAlive_;
  std::shared_ptr<TaskState<T>> state_;
  std::exception_ptr error_;
  bool canceled_ = false;
};

template <class T>
class TaskPromise : public PromiseBase<T> {
 public:
  using PromiseBase<T>::PromiseBase;
  template <class U = T>
  void return_value(U&& value) {
    this->state_->Emplace(std::forward<U>(value));
  }
};

template <>
class TaskPromise<void> : public PromiseBase<void> {
 public:
  using PromiseBase<void>::PromiseBase;
  void return_void() const noexcept {}
};

}  // namespace detail
}  // namespace platform::async
