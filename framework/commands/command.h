#pragma once
// Command: the base of commands whose work is itself awaitable; Execute returns
// the task of that work.
#include "framework/commands/i_command.h"

namespace Cadmora::Commands {

class Command : public ICommand {
 public:
  bool IsCanceled() const final { return canceled_; }
  virtual platform::async::Task<> Execute() = 0;
  platform::async::Task<> ExecuteCommand() final { return Execute(); }

 protected:
  void Cancel() { canceled_ = true; }

 private:
  bool canceled_ = false;
};

}  // namespace Cadmora::Commands
