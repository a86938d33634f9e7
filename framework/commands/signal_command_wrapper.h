#pragma once
// SignalCommandWrapper: one per signal bound to commands. Made with the container's
// roots, it subscribes to the signal; every firing starts a new Sequencer over the
// shared command list. Dispose (with the container) unsubscribes.
#include <memory>
#include <string>
#include <typeindex>

#include "framework/commands/command_list.h"
#include "framework/commands/fired_signal.h"
#include "platform/di/di_container.h"
#include "platform/di/services.h"
#include "platform/di/signal_bus.h"

namespace Cadmora::Commands {

class SignalCommandWrapper final : public platform::di::IDisposable {
 public:
  // The container is held weakly: it owns this wrapper.
  SignalCommandWrapper(std::weak_ptr<platform::di::DiContainer> container,
                       std::shared_ptr<platform::di::SignalBus> signalBus, std::type_index signal,
                       std::string identifier, std::shared_ptr<const CommandList> commands, SignalCapture capture);
  ~SignalCommandWrapper() override;

  void Dispose() override;

  std::type_index signal() const { return signal_; }
  const std::string& identifier() const { return identifier_; }

 private:
  void OnFired(const void* signal);

  std::weak_ptr<platform::di::DiContainer> container_;
  std::shared_ptr<platform::di::SignalBus> signalBus_;
  std::type_index signal_;
  std::string identifier_;
  std::shared_ptr<const CommandList> commands_;
  SignalCapture capture_;
  platform::di::SignalSubscriptionToken token_;
};

}  // namespace Cadmora::Commands
