#pragma once
// Awaitables that move a coroutine between threads.
//   co_await SwitchToThreadPool();  // goes on on a pool thread
//   co_await SwitchToMainThread();  // goes on on the main thread
// Each goes on inline when the caller is already where it asks to be; otherwise
// the rest of the coroutine is posted (to the process's pool, or to the main
// context, which runs it at its next drain). Both are plain values: awaiting
// allocates nothing but the posted item.
#include <coroutine>

#include "platform/async/continuation.h"

namespace platform::async {

namespace detail {
void PostToThreadPool(Continuation continuation);
void PostToMainThread(Continuation continuation);
}  // namespace detail

class ThreadPoolSwitch {
 public:
  bool await_ready() const noexcept;
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) const {
    detail::PostToThreadPool(Continuation::For(frame));
  }
  void await_resume() const noexcept {}
};

class MainThreadSwitch {
 public:
  bool await_ready() const noexcept;
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) const {
    detail::PostToMainThread(Continuation::For(frame));
  }
  void await_resume() const noexcept {}
};

inline ThreadPoolSwitch SwitchToThreadPool() noexcept { return {}; }
inline MainThreadSwitch SwitchToMainThread() noexcept { return {}; }

}  // namespace platform::async
