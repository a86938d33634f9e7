#include "platform/async/thread_pool.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/log.h"

namespace platform::async {
namespace {

thread_local const ThreadPool* currentPool = nullptr;

}  // namespace

ThreadPool::ThreadPool(std::size_t workers) {
  workers = std::max<std::size_t>(workers, 1);
  workers_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() { Shutdown(); }

ThreadPool& ThreadPool::Instance() {
  // The pool object is never destroyed, so a post that comes late in the exit
  // (from another static's destructor, or the timer thread) is dropped safely
  // instead of touching a dead pool; the workers themselves are joined at exit.
  static ThreadPool* pool = new ThreadPool(std::max(2u, std::thread::hardware_concurrency()));
  static struct ShutdownAtExit {
    ~ShutdownAtExit() {
      if (!pool->IsWorkerThread()) pool->Shutdown();
    }
  } shutdownAtExit;
  return *pool;
}

void ThreadPool::Post(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      queue_.push_back(std::move(work));
      wake_.notify_one();
      return;
    }
  }
  // Destroyed here, outside the lock.
}

void ThreadPool::Shutdown() {
  if (IsWorkerThread()) throw std::logic_error("ThreadPool::Shutdown was called from one of its own workers.");
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  idle_.notify_all();
  for (auto& worker : workers_)
    if (worker.joinable()) worker.join();
  // `dropped` goes last, after the workers: destroying an item may run code
  // (a frame's destructors) that must not race with the items still running.
}

bool ThreadPool::IsWorkerThread() const noexcept { return currentPool == this; }

bool ThreadPool::IsPoolThread() noexcept { return currentPool != nullptr; }

void ThreadPool::Run() {
  currentPool = this;
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      work = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
    }
    try {
      work();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    work = nullptr;  // what it holds is released before the pool counts as idle
    std::lock_guard lock(mutex_);
    if (--running_ == 0 && queue_.empty()) idle_.notify_all();
  }
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds timeout) {
  if (IsWorkerThread()) return false;  // it would wait for itself
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return stopping_ || (queue_.empty() && running_ == 0); });
}

}  // namespace platform::async
