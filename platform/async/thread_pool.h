#pragma once
// ThreadPool: a fixed set of worker threads running posted work in posting order
// (as far as the workers' interleaving allows). Work that throws is logged and
// the worker goes on.
//
// Instance() is the process's pool, with hardware_concurrency workers (at least
// two). It is shut down when the process exits: work already running finishes,
// work still queued is dropped, and later posts are dropped at once. "Dropped"
// means destroyed unrun, which destroys a coroutine frame waiting in it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::async {

class ThreadPool {
 public:
  explicit ThreadPool(std::size_t workers);
  ~ThreadPool();  // Shutdown()
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  static ThreadPool& Instance();

  void Post(std::function<void()> work);

  // Stops the workers after the items they are running; idempotent. Calling it
  // from one of this pool's own workers is an error (it would wait for itself).
  void Shutdown();

  std::size_t WorkerCount() const noexcept { return workers_.size(); }
  // Waits until nothing is queued or running (or the pool stops); false when the
  // timeout came first. Lets a test frame loop take the same frames whatever the
  // machine's load.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // Whether the calling thread is a worker of this pool.
  bool IsWorkerThread() const noexcept;
  // Whether the calling thread is a worker of any pool.
  static bool IsPoolThread() noexcept;

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform::async
