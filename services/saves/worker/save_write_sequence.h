#pragma once
// SaveWriteSequence: the one process-wide save lock, made to keep order.
//
// A plain lock taken when each pack is done is not enough: when a later save
// packs faster than an earlier one, the later one is written first and the
// earlier, older state then overwrites it. So every save takes a ticket when it
// starts, on the main thread, and its writes run only after the writes of every
// earlier ticket (or its drop, when its packing failed). The file therefore
// always ends with the newest save that was started.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace Cadmora::Saves::Worker {

class SaveWriteSequence {
 public:
  // Shared by every SaveWorker of the process.
  static SaveWriteSequence& Shared();

  std::uint64_t Begin();
  // Runs `write` (on the calling thread) as soon as all earlier tickets are done,
  // and with it every later ticket that was waiting for this one.
  void Complete(std::uint64_t ticket, std::function<void()> write);
  // The ticket's save will not be written.
  void Drop(std::uint64_t ticket);
  // Tickets begun and not yet written or dropped.
  std::size_t PendingCount() const;

 private:
  void Drain(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::uint64_t nextTicket_ = 0;
  std::uint64_t nextToWrite_ = 0;
  std::map<std::uint64_t, std::function<void()>> ready_;  // an empty function: dropped
  bool draining_ = false;
};

}  // namespace Cadmora::Saves::Worker
