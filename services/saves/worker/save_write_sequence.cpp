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
  if (newestAccepted_ && ticket < *newestAccepted_) {
    // A newer save is on the file or on its way there: this one would only undo it.
    ++settled_;
    return;
  }
  if (waiting_) ++settled_;  // the waiting, older save will not be needed
  waiting_ = write ? std::move(write) : [] {};
  newestAccepted_ = ticket;
  // One writer at a time: a write in progress picks the waiting one up when done,
  // and a write that starts another save (and completes it at once) only queues it.
  if (writing_) return;
  writing_ = true;
  while (waiting_) {
    auto next = std::move(waiting_);
    waiting_ = nullptr;
    ++settled_;  // settled once its write starts: nothing can drop it any more
    lock.unlock();
    try {
      next();
    } catch (const std::exception& e) {
      platform::Debug::LogException(e);
    }
    lock.lock();
  }
  writing_ = false;
}

void SaveWriteSequence::Drop(std::uint64_t) {
  std::lock_guard lock(mutex_);
  ++settled_;
}

std::size_t SaveWriteSequence::PendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(nextTicket_ - settled_);
}

std::size_t SaveWriteSequence::WaitingCount() const {
  std::lock_guard lock(mutex_);
  return waiting_ ? 1u : 0u;
}

}  // namespace Cadmora::Saves::Worker
