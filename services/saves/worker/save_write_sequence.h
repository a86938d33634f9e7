#pragma once
// SaveWriteSequence: the one process-wide save lock, made to keep order and to
// write no save that a newer one has already made useless.
//
// A plain lock taken when each pack is done is not enough: when a later save
// packs faster than an earlier one, the later one is written first and the
// earlier, older state then overwrites it. So every save takes a ticket when it
// starts, on the main thread, and a packed save is written only when no later
// ticket has been written or is waiting to be written; an older one that packs
// late is discarded. Writes therefore reach the file in start order, and the file
// always ends with the newest save that was started (and packed).
//
// Every save is the whole state, so of the saves packed while one is being
// written only the newest needs writing: one write is waiting at most, and a
// newer pack takes its place. Queueing them all instead lets packed saves pile up
// when saves come faster than the disk takes them (at 1 ms frames, hundreds
// after a few seconds), each written in turn only to be replaced at once.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace Cadmora::Saves::Worker {

class SaveWriteSequence {
 public:
  // Shared by every SaveWorker of the process.
  static SaveWriteSequence& Shared();

  std::uint64_t Begin();
  // The ticket's save is packed: `write` runs (on the calling thread, or on the
  // thread of the write in progress once that is done) unless a later ticket's
  // write has run or is waiting, or a later one takes its place before it starts.
  void Complete(std::uint64_t ticket, std::function<void()> write);
  // The ticket's save will not be written.
  void Drop(std::uint64_t ticket);
  // Tickets begun and not yet written (or being written), dropped or discarded as superseded.
  std::size_t PendingCount() const;
  // Packed saves waiting for the write in progress: 0 or 1.
  std::size_t WaitingCount() const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t nextTicket_ = 0;
  std::uint64_t settled_ = 0;                    // tickets written, dropped or discarded
  std::optional<std::uint64_t> newestAccepted_;  // the newest ticket written, being written or waiting
  std::function<void()> waiting_;
  bool writing_ = false;
};

}  // namespace Cadmora::Saves::Worker
