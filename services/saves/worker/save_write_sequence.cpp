#include "services/saves/worker/save_write_sequence.h"

#include "platform/core/log.h"

namespace Cadmora::Saves::Worker {

SaveWriteSequence& SaveWriteSequence::Shared() {
  static SaveWriteSequence sequence;
  return sequence;
}

std::uint64_t SaveWriteSequence::Begin() {
  std::lock_guard lock(mutex_);
  return nextTicket_++;
}

void SaveWriteSequence::Complete(std::uint64_t ticket, std::function<void()> write) {
  std::unique_lock lock(mutex_);
  ready_[ticket] = write ? std::move(write) : [] {};
  Drain(lock);
}

void SaveWriteSequence::Drop(std::uint64_t ticket) {
  std::unique_lock lock(mutex_);
  ready_[ticket] = nullptr;
  Drain(lock);
}

std::size_t SaveWriteSequence::PendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(nextTicket_ - nextToWrite_);
}

void SaveWriteSequence::Drain(std::unique_lock<std::mutex>& lock) {
  // One drainer at a time; a write that starts another save (and completes it at
  // once) only queues it, and the loop below picks it up in its turn.
  if (draining_) return;
  draining_ = true;
  while (true) {
    auto it = ready_.find(nextToWrite_);
    if (it == ready_.end()) break;
    auto write = std::move(it->second);
    ready_.erase(it);
    ++nextToWrite_;
    if (!write) continue;
    lock.unlock();
    try {
      write();
    } catch (const std::exception& e) {
      platform::Debug::LogException(e);
    }
    lock.lock();
  }
  draining_ = false;
}

}  // namespace Cadmora::Saves::Worker
