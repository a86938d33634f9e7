#pragma once
// LockableCommand: the base of commands that start work and wait for a callback.
// Execute does the synchronous part and calls Lock() when the sequence must wait;
// Unlock() (from any main-thread callback, or inside Execute itself) lets the
// sequence go on. Only the first Unlock counts.
#include "framework/commands/i_command.h"
#include "platform/async/task_completion_source.h"

namespace Cadmora::Commands {

class LockableCommand : public ICommand {
 public:
  bool IsCanceled() const final { return canceled_; }
  virtual void Execute() = 0;
  // Runs Execute; when it locked the command, waits for Unlock.
  platform::async::Task<> ExecuteCommand() final;

  void Lock() { locked_ = true; }
  void Unlock() { completion_.TrySetResult(true); }

 protected:
  void Cancel() { canceled_ = true; }

 private:
  bool canceled_ = false;
  bool locked_ = false;
  platform::async::TaskCompletionSource<bool> completion_;
};

}  // namespace Cadmora::Commands
