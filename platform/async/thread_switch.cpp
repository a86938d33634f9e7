/*
 * Decides whether a thread switch can be skipped, and if not, hands the suspended coroutine to its
 * target's queue as a plain function.
 */
#include "platform/async/thread_switch.h"

#include <utility>

#include "platform/async/synchronization_context.h"
#include "platform/async/thread_pool.h"

namespace platform::async {

// A worker of any pool passes, not just one of Instance().
bool ThreadPoolSwitch::await_ready() const noexcept { return ThreadPool::IsPoolThread(); }

bool MainThreadSwitch::await_ready() const noexcept { return MainThread::IsMainThread(); }

namespace detail {

void PostToThreadPool(Continuation continuation) { ThreadPool::Instance().Post(std::move(continuation).ToFunction()); }

void PostToMainThread(Continuation continuation) { MainThread::Context().Post(std::move(continuation).ToFunction()); }

}  // namespace detail
}  // namespace platform::async
