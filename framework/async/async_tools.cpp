/*
 * Lets a coroutine wait for a delay, a frame, a thread or an engine operation, and wraps process
 * exits and downloads as tasks. The factory functions only fill an Awaiter with a kind and its
 * data; await_ready then decides whether a wait is needed, and OnCompleted sends the continuation
 * down the route for that kind. Downloads go through the thread pool instead and report through a
 * completion source. Initialize has to run on the main thread first, because the thread checks and
 * ToMainThread depend on the id and context it records.
 */
#include "framework/async/async_tools.h"

#include <sstream>

#include "framework/async/next_frame_helper.h"
#include "platform/async/synchronization_context.h"
#include "platform/async/task_completion_source.h"
#include "platform/async/thread_pool.h"
#include "platform/async/timer_service.h"
#include "platform/async/when_all.h"
#include "platform/core/async_operation.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"
#include "platform/net/http_download.h"
#include "platform/process/process.h"

using platform::async::SynchronizationContext;
using platform::async::Task;
using platform::async::TaskCompletionSource;

namespace {

// Written by Initialize and read without a lock, so it must be set before other threads ask. Until
// then the default id matches no running thread, and IsMainThread is false everywhere.
struct ToolsState {
  std::thread::id mainThread;
  SynchronizationContext* mainContext = nullptr;
};

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
ToolsState& S() {
  static ToolsState state;
  return state;
}

// Checks once a frame by queueing itself again until the operation is done. The continuation
// therefore never runs inside this call, and the captured pointer keeps the operation alive
// meanwhile.
void PollOperation(std::shared_ptr<platform::AsyncOperation> operation, std::function<void()> continuation) {
  NextFrameHelper::Enqueue([operation, continuation = std::move(continuation)]() mutable {
    if (operation->isDone())
      continuation();
    else
      PollOperation(operation, std::move(continuation));
  });
}

// Runs the work as a pool task started with the token: cancelled unrun when the
// token is already stopped, and cancelled when the work reports a stop.
template <class T>
Task<T> RunOnPool(std::function<T()> work, std::stop_token token) {
  TaskCompletionSource<T> source;
  auto task = source.Task();
  if (token.stop_requested()) {
    source.SetCanceled();
    return task;
  }
  // The lambda's copy of the source completes the task already handed to the caller. The token is
  // tested again inside because it may be stopped while the work waits in the queue.
  platform::async::ThreadPool::Instance().Post([source, work = std::move(work), token]() mutable {
    if (token.stop_requested()) {
      source.TrySetCanceled();
      return;
    }
    try {
      source.TrySetResult(work());
    } catch (const platform::net::DownloadCanceled&) {
      source.TrySetCanceled();
    } catch (...) {
      // Carries the error to whoever awaits the task instead of letting it escape on the pool
      // thread.
      source.TrySetException(std::current_exception());
    }
  });
  return task;
}

}  // namespace

void AsyncTools::Initialize() {
  S().mainThread = std::this_thread::get_id();
  S().mainContext = SynchronizationContext::Current();
  NextFrameHelper::Initialize();
}

VANTRELS_RUNTIME_HOOK(
    AfterFirstSceneLoad, [] { AsyncTools::Initialize(); }, -100);

bool AsyncTools::IsMainThread() { return std::this_thread::get_id() == S().mainThread; }
std::thread::id AsyncTools::MainThreadId() { return S().mainThread; }
SynchronizationContext* AsyncTools::MainThreadContext() { return S().mainContext; }

void AsyncTools::WhereAmI(const std::string& text) {
  if (IsMainThread()) {
    platform::Debug::Log(platform::Format("{0}: main thread, frame: {1}", text, platform::Time::frameCount()));
  } else {
    std::ostringstream id;
    id << std::this_thread::get_id();
    platform::Debug::Log(platform::Format("{0}: background thread, id: {1}", text, id.str()));
  }
}

// Captures the caller's context now so the wait can return to it. Delay(0) with a context becomes
// a one-frame wait; without one it stays a Delay that await_ready reports as finished, so the
// coroutine goes straight on.
AsyncTools::Awaiter AsyncTools::Delay(float seconds) {
  Awaiter a;
  a.context_ = SynchronizationContext::Current();
  if (seconds <= 0.0f && a.context_) {
    a.kind_ = Awaiter::Kind::NextFrame;
    a.context_ = nullptr;
    return a;
  }
  a.kind_ = Awaiter::Kind::Delay;
  a.seconds_ = seconds;
  return a;
}

// Uses a default-built Awaiter, so the default kind in its declaration decides what this waits
// for.
AsyncTools::Awaiter AsyncTools::NextFrame() { return Awaiter{}; }

AsyncTools::Awaiter AsyncTools::ToThreadPool() {
  Awaiter a;
  a.kind_ = Awaiter::Kind::ThreadPool;
  return a;
}

// Before Initialize the context is null, and awaiting this simply continues on the current thread.
AsyncTools::Awaiter AsyncTools::ToMainThread() { return On(S().mainContext); }

AsyncTools::Awaiter AsyncTools::On(SynchronizationContext* context) {
  Awaiter a;
  a.kind_ = Awaiter::Kind::Context;
  a.context_ = context;
  return a;
}

AsyncTools::Awaiter AsyncTools::Await(std::shared_ptr<platform::AsyncOperation> operation) {
  Awaiter a;
  a.kind_ = Awaiter::Kind::Operation;
  a.operation_ = std::move(operation);
  return a;
}

// True means carry on without suspending. A null context or operation counts as ready, which also
// shields OnCompleted from using it.
bool AsyncTools::Awaiter::await_ready() const {
  switch (kind_) {
    case Kind::Delay: return seconds_ <= 0.0f;
    case Kind::NextFrame: return false;
    case Kind::Context: return !context_ || context_ == SynchronizationContext::Current();
    // Any thread but the main one will do, so a coroutine already in the background is not moved
    // to the pool.
    case Kind::ThreadPool: return !AsyncTools::IsMainThread();
    case Kind::Operation: return !operation_ || operation_->isDone();
  }
  return true;
}

// Expects await_ready to have returned false: the context and operation are used here without a
// null check.
void AsyncTools::Awaiter::OnCompleted(std::function<void()> continuation) const {
  switch (kind_) {
    case Kind::Delay: {
      // Whole milliseconds, truncated: 0.0004 s is a timer of 0 ms, still through the context.
      double ms = static_cast<double>(static_cast<long long>(static_cast<double>(seconds_) * 1000.0));
      // A local copy, so the timer callback captures the pointer and not this Awaiter, which may
      // be gone when it fires.
      SynchronizationContext* context = context_;
      auto timers = platform::async::TimerService::Current();
      if (!timers) {
        // Only before the engine has booted: waiting for a clock that never ticks would hang.
        platform::Debug::LogError("AsyncTools.Delay: no timer service is running; continuing at once");
        continuation();
        return;
      }
      timers->Schedule(ms / 1000.0, [context, continuation = std::move(continuation)] {
        if (context)
          context->Post(continuation);
        else
          continuation();
      });
      return;
    }
    case Kind::NextFrame: NextFrameHelper::Enqueue(std::move(continuation)); return;
    case Kind::Context: context_->Post(std::move(continuation)); return;
    case Kind::ThreadPool: platform::async::ThreadPool::Instance().Post(std::move(continuation)); return;
    case Kind::Operation: PollOperation(operation_, std::move(continuation)); return;
  }
}

Task<void> AsyncTools::Await(std::vector<Task<void>> tasks) { return platform::async::WhenAll(std::move(tasks)); }

// A null process gives a failed task rather than a throw at the call. The exit callback holds only
// the completion source, so waiting does not by itself keep the process object alive.
Task<int> AsyncTools::Await(const std::shared_ptr<platform::Process>& process) {
  if (!process) return Task<int>::FromException(std::make_exception_ptr(std::invalid_argument("No process to await.")));
  TaskCompletionSource<int> exited;
  auto task = exited.Task();
  process->OnExited([exited](int code) mutable { exited.TrySetResult(code); });
  return task;
}

// The token is passed twice: RunOnPool uses it to drop work that has not started, DownloadBytes to
// stop a transfer under way. The address is copied because the caller's string may be gone by
// then.
Task<std::vector<std::uint8_t>> AsyncTools::DownloadAsBytesAsync(const std::string& address,
                                                                 std::stop_token cancellation) {
  platform::net::InitialiseDownloads();
  return RunOnPool<std::vector<std::uint8_t>>(
      [address, cancellation] { return platform::net::DownloadBytes(address, cancellation); }, cancellation);
}

Task<std::string> AsyncTools::DownloadAsStringAsync(const std::string& address, std::stop_token cancellation) {
  platform::net::InitialiseDownloads();
  return RunOnPool<std::string>(
      [address, cancellation] {
        auto bytes = platform::net::DownloadBytes(address, cancellation);
        // Bytes are copied one for one with no decoding, so embedded zeros survive and an empty
        // body gives an empty string.
        return std::string(bytes.begin(), bytes.end());
      },
      cancellation);
}
