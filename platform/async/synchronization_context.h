#pragma once
// SynchronizationContext: a thread-safe queue of posted work that its owner runs
// at a point of its choosing (the main thread's context runs once per frame).
// Each thread has a "current" context, none by default; awaits that started on a
// thread with a context come back to it.
//
// Contexts are referred to by plain pointer: whoever installs one keeps it alive
// for as long as work can be posted to it. The main thread's context is never
// destroyed, so work posted to it late in the process's life is safe.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::async {

class SynchronizationContext {
 public:
  SynchronizationContext() = default;
  SynchronizationContext(const SynchronizationContext&) = delete;
  SynchronizationContext& operator=(const SynchronizationContext&) = delete;

  // Queues work from any thread. An empty function is ignored.
  void Post(std::function<void()> work);

  // Runs the work that was queued when the call began, in posting order. Work
  // posted meanwhile waits for the next call, so a frame never loops forever on
  // work that re-posts itself. An exception from one item is logged and the rest
  // still run. Returns how many items ran.
  std::size_t RunPending();

  std::size_t PendingCount() const;

  // The calling thread's context, or nullptr.
  static SynchronizationContext* Current() noexcept;
  static void SetCurrent(SynchronizationContext* context) noexcept;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

// Installs a context as the current one for a scope, restoring the previous one.
class ScopedSynchronizationContext {
 public:
  explicit ScopedSynchronizationContext(SynchronizationContext* context) noexcept
      : previous_(SynchronizationContext::Current()) {
    SynchronizationContext::SetCurrent(context);
  }
  ~ScopedSynchronizationContext() { SynchronizationContext::SetCurrent(previous_); }
  ScopedSynchronizationContext(const ScopedSynchronizationContext&) = delete;
  ScopedSynchronizationContext& operator=(const ScopedSynchronizationContext&) = delete;

 private:
  SynchronizationContext* previous_;
};

// The engine's main thread and its context.
class MainThread {
 public:
  // The main thread's context; it exists (and accepts posts) before any thread
  // has been recorded as the main one.
  static SynchronizationContext& Context() noexcept;
  // Records the calling thread as the main thread and makes Context() its
  // current context. Calling it again moves the role to the new caller.
  static void SetMainThread() noexcept;
  // False until SetMainThread has run.
  static bool IsMainThread() noexcept;
  // Runs the main context's pending work once (see RunPending); the frame loop
  // calls this once per frame.
  static std::size_t Drain();
};

}  // namespace platform::async
