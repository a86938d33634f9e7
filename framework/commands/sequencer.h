#pragma once
// Sequencer: one firing of a signal running its command list. Each command is made
// through the container (the signal's values offered for injection), executed and
// awaited; a command that finished at once lets the next one start in the same
// call, one that waits resumes the sequence on the main thread when it is done. A
// cancelled command ends the sequence with a warning naming the skipped types; an
// error ends it with two error lines and is raised again out of the step, where the
// task machinery reports it once more as an unhandled error (logged, never fatal).
#include <cstddef>
#include <memory>

#include "framework/commands/command_list.h"
#include "framework/commands/fired_signal.h"
#include "platform/async/task.h"
#include "platform/di/di_container.h"

namespace Cadmora::Commands {

class Sequencer {
 public:
  Sequencer(std::shared_ptr<platform::di::DiContainer> container, std::shared_ptr<const CommandList> commands,
            FiredSignal signal);

  // Runs the first command (up to its first wait) inside this call; an empty list does nothing.
  static void Start(const std::shared_ptr<Sequencer>& sequencer);

  size_t currentIndex() const { return current_; }

 private:
  // One command step, detached: nobody awaits it, and it holds its sequencer.
  static platform::async::Task<> RunCommand(std::shared_ptr<Sequencer> self);
  void LogCanceled() const;

  std::shared_ptr<platform::di::DiContainer> container_;
  std::shared_ptr<const CommandList> commands_;
  FiredSignal signal_;
  size_t current_ = 0;
};

}  // namespace Cadmora::Commands
