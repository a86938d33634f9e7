#include "platform/async/synchronization_context.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "platform/core/log.h"

namespace platform::async {
namespace {

thread_local SynchronizationContext* currentContext = nullptr;
std::atomic<std::thread::id> mainThreadId{};

}  // namespace

void SynchronizationContext::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

std::size_t SynchronizationContext::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    // Released one by one, so what an item held goes away right after it ran.
    work = nullptr;
  }
  return batch.size();
}

std::size_t SynchronizationContext::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

SynchronizationContext* SynchronizationContext::Current() noexcept { return currentContext; }

void SynchronizationContext::SetCurrent(SynchronizationContext* context) noexcept { currentContext = context; }

SynchronizationContext& MainThread::Context() noexcept {
  // Never destroyed: tasks report unobserved faults here from destructors that
  // may run during the process's own tear-down.
  static SynchronizationContext* context = new SynchronizationContext();
  return *context;
}

void MainThread::SetMainThread() noexcept {
  mainThreadId.store(std::this_thread::get_id(), std::memory_order_release);
  SynchronizationContext::SetCurrent(&Context());
}

bool MainThread::IsMainThread() noexcept {
  return mainThreadId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

std::size_t MainThread::Drain() { return Context().RunPending(); }

}  // namespace platform::async
