/*
 * Runs a signal's commands through a chain of detached coroutines: a RunCommand step creates the
 * command at current_, awaits it, advances the index and starts the next step. The step's shared
 * pointer keeps the container, list and captured signal alive across waits. Cancellation or an
 * error ends the chain by not starting another step.
 */
#include "framework/commands/sequencer.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/di/type_names.h"

namespace Cadmora::Commands {

using platform::Debug;
using platform::di::FullTypeName;

Sequencer::Sequencer(std::shared_ptr<platform::di::DiContainer> container, std::shared_ptr<const CommandList> commands,
                     FiredSignal signal)
    : container_(std::move(container)), commands_(std::move(commands)), signal_(std::move(signal)) {}

void Sequencer::Start(const std::shared_ptr<Sequencer>& sequencer) {
  if (sequencer->commands_->empty()) return;
  RunCommand(sequencer).Forget();
}

platform::async::Task<> Sequencer::RunCommand(std::shared_ptr<Sequencer> self) {
  try {
    const CommandType type = (*self->commands_)[self->current_];
    auto command = type.create(*self->container_, self->signal_.parameters);
    co_await command->ExecuteCommand();
    if (command->IsCanceled()) {
      self->LogCanceled();
      co_return;
    }
    // The size is read after the wait, so a command added meanwhile still runs. With two commands,
    // index 0 becomes 1 and continues; 1 becomes 2 and ends.
    if (++self->current_ < self->commands_->size()) RunCommand(self).Forget();
  } catch (...) {
    Debug::LogError("Error occurred while processing command for signal: " + FullTypeName(self->signal_.type) +
                    ". See next log for more details");
    Debug::LogException(std::current_exception());
    throw;
  }
}

void Sequencer::LogCanceled() const {
  std::string skipped;
  // current_ has not advanced past the cancelled command: at index 1 of 4, types 2 and 3 are
  // listed.
  for (size_t i = current_ + 1; i < commands_->size(); ++i) {
    if (!skipped.empty()) skipped += "\n";
    skipped += FullTypeName((*commands_)[i].type);
  }
  Debug::LogWarning("Command: " + FullTypeName((*commands_)[current_].type) + " was canceled. Commands:\n" + skipped +
                    "\nwere skipped");
}

}  // namespace Cadmora::Commands
