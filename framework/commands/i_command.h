#pragma once
// The command contract of signal sequences. The sequencer calls ExecuteCommand()
// (the contract's Execute), awaits its task, then reads IsCanceled().
//
// The contract's Execute is named ExecuteCommand here because C++ cannot give one
// class both `Task<> Execute()` (what Command subclasses write) and `void Execute()`
// (what LockableCommand subclasses write); every command still overrides Execute.
#include "platform/async/task.h"
#include "platform/reflect/reflectable.h"

namespace Cadmora::Commands {

class ICommand : public platform::reflect::Reflectable {
 public:
  virtual bool IsCanceled() const = 0;
  virtual platform::async::Task<> ExecuteCommand() = 0;
};

}  // namespace Cadmora::Commands
