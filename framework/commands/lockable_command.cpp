#include "framework/commands/lockable_command.h"

namespace Cadmora::Commands {

platform::async::Task<> LockableCommand::ExecuteCommand() {
  Execute();
  // Unlocked already (inside Execute) means the task is complete: this goes on inline.
  if (locked_) co_await completion_.Task();
}

}  // namespace Cadmora::Commands
