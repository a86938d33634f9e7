/*
 * Connects a bus subscription to command sequences: a firing is copied through capture_ and
 * handed, with the shared list, to a new Sequencer. Overlapping firings therefore advance
 * independently, each with its own index and signal copy. Dispose ends the subscription but does
 * not stop sequences already started.
 */
#include "framework/commands/signal_command_wrapper.h"

#include "framework/commands/sequencer.h"

namespace Cadmora::Commands {

SignalCommandWrapper::SignalCommandWrapper(std::weak_ptr<platform::di::DiContainer> container,
                                           std::shared_ptr<platform::di::SignalBus> signalBus, std::type_index signal,
                                           std::string identifier, std::shared_ptr<const CommandList> commands,
                                           SignalCapture capture)
    : container_(std::move(container)),
      signalBus_(std::move(signalBus)),
      signal_(signal),
      identifier_(std::move(identifier)),
      commands_(std::move(commands)),
      capture_(capture) {
  token_ = signalBus_->Subscribe(signal_, [this](const void* fired) { OnFired(fired); });
}

// The bus may outlive the wrapper (it lives in the same container); never leave it a dangling handler.
SignalCommandWrapper::~SignalCommandWrapper() { Dispose(); }

void SignalCommandWrapper::Dispose() {
  if (token_) signalBus_->TryUnsubscribe(token_);
  // An empty token makes a repeated Dispose harmless, as when the destructor follows an explicit
  // call.
  token_ = {};
}

void SignalCommandWrapper::OnFired(const void* signal) {
  // The sequencer keeps this locked reference; once the container is gone, a firing is ignored.
  auto container = container_.lock();
  if (!container) return;
  auto sequencer = std::make_shared<Sequencer>(std::move(container), commands_, capture_(signal));
  Sequencer::Start(sequencer);
}

}  // namespace Cadmora::Commands
