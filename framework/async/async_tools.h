#pragma once
// AsyncTools: makes waits awaitable from any coroutine.
//   co_await AsyncTools::Delay(0.5f);     // real time; resumes on the awaiting context
//   co_await AsyncTools::Delay(0);        // the next frame (on a thread with a context)
//   co_await AsyncTools::NextFrame();
//   co_await AsyncTools::ToThreadPool();  co_await AsyncTools::ToMainThread();
//   co_await AsyncTools::Await(operation);  // an engine loading operation
//   co_await AsyncTools::Await(tasks);      // every task of a set
//   int code = co_await AsyncTools::Await(process);  // an external program's exit
//   auto bytes = co_await AsyncTools::DownloadAsBytesAsync("https://...", stop);
// Awaiting zero, the main thread or the thread pool allocates no awaiter.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/continuation.h"
#include "platform/async/task.h"

namespace platform {
class AsyncOperation;
class Process;
}  // namespace platform
namespace platform::async {
class SynchronizationContext;
}

class AsyncTools {
 public:
  // What every wait of this utility returns.
  class Awaiter {
   public:
    enum class Kind { Delay, NextFrame, Context, ThreadPool, Operation };

    bool await_ready() const;
    // The frame goes to whatever runs the continuation; if that is dropped unrun,
    // the frame of a task is destroyed rather than leaked.
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
      OnCompleted(platform::async::Continuation::For(frame).ToFunction());
    }
    void await_resume() const noexcept {}
    // Registers a plain callback instead of a coroutine.
    void OnCompleted(std::function<void()> continuation) const;
    bool IsCompleted() const { return await_ready(); }

    Kind kind() const { return kind_; }
    float seconds() const { return seconds_; }
    platform::async::SynchronizationContext* context() const { return context_; }

   private:
    friend class AsyncTools;
    Kind kind_ = Kind::NextFrame;
    float seconds_ = 0.0f;
    platform::async::SynchronizationContext* context_ = nullptr;
    std::shared_ptr<platform::AsyncOperation> operation_;
  };

  // Records the main thread and its context (once the first scene has loaded).
  static void Initialize();
  static bool IsMainThread();
  static std::thread::id MainThreadId();
  static platform::async::SynchronizationContext* MainThreadContext();
  static void WhereAmI(const std::string& text);

  static Awaiter Delay(float seconds);
  static Awaiter Delay(int seconds) { return Delay(static_cast<float>(seconds)); }
  static Awaiter NextFrame();
  static Awaiter ToThreadPool();
  static Awaiter ToMainThread();
  static Awaiter On(platform::async::SynchronizationContext* context);
  static Awaiter Await(std::shared_ptr<platform::AsyncOperation> operation);

  // One task that finishes when every task of the set has (the platform's
  // WhenAll: the first fault in order, else a cancellation, else success).
  static platform::async::Task<void> Await(std::vector<platform::async::Task<void>> tasks);
  template <class T>
  static platform::async::Task<void> Await(const std::vector<platform::async::Task<T>>& tasks) {
    return Await(std::vector<platform::async::Task<void>>(tasks.begin(), tasks.end()));
  }
  // A task that finishes with the program's exit code when it exits; at once when
  // it already has. Awaited on the main thread, it resumes there.
  static platform::async::Task<int> Await(const std::shared_ptr<platform::Process>& process);

  // A download of an http or https address on the thread pool. A stop request
  // before the work starts cancels the task without a request; one during the
  // transfer ends the transfer and cancels the task. A failed download, an error
  // status or an address of another scheme ends the task with the error.
  static platform::async::Task<std::vector<std::uint8_t>> DownloadAsBytesAsync(const std::string& address,
                                                                               std::stop_token cancellation = {});
  // The same, the body as text (its bytes as they came, UTF-8 for the servers we talk to).
  static platform::async::Task<std::string> DownloadAsStringAsync(const std::string& address,
                                                                  std::stop_token cancellation = {});
};
