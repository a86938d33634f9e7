#pragma once
// Binding a signal to its command list, in execution order:
//   BindSignalToCommand<LevelCompleted>(container).To<ShiftBackpack>().To<ShowWindow>();
// The first To declares the signal's one wrapper (cached, non-lazy, disposable);
// later ones only extend the shared list, which the wrapper reads at each firing.
// A signal given no command gets no wrapper, so firing it starts nothing.
#include <memory>
#include <string>
#include <type_traits>

#include "framework/commands/command_list.h"
#include "framework/commands/fired_signal.h"
#include "framework/commands/signal_command_wrapper.h"
#include "platform/di/di_container.h"
#include "platform/di/services.h"
#include "platform/di/signal_bus.h"

namespace Cadmora::Commands {

template <class TSignal>
class BindSignalCommandToBinder {
 public:
  explicit BindSignalCommandToBinder(platform::di::DiContainer& container, std::string identifier = {})
      : container_(container), identifier_(std::move(identifier)), commands_(std::make_shared<CommandList>()) {}

  template <class TCommand>
  BindSignalCommandToBinder& To() {
    commands_->push_back(CommandType::Of<TCommand>());
    if (!wrapperBound_) BindWrapper();
    return *this;
  }

  const CommandList& commands() const { return *commands_; }

 private:
  void BindWrapper() {
    wrapperBound_ = true;
    std::shared_ptr<const CommandList> commands = commands_;
    std::string identifier = identifier_;
    container_.Bind<platform::di::IDisposable, SignalCommandWrapper>()
        .FromMethod([commands, identifier](platform::di::DiContainer& c) {
          return std::make_shared<SignalCommandWrapper>(
              c.weak_from_this(), c.Resolve<platform::di::SignalBus>(), typeid(TSignal), identifier, commands,
              [](const void* fired) { return FiredSignal::Of(*static_cast<const TSignal*>(fired)); });
        })
        .AsCached()
        .NonLazy();
  }

  platform::di::DiContainer& container_;
  std::string identifier_;
  std::shared_ptr<CommandList> commands_;
  bool wrapperBound_ = false;
};

template <class TSignal>
BindSignalCommandToBinder<TSignal> BindSignalToCommand(platform::di::DiContainer& container) {
  return BindSignalCommandToBinder<TSignal>(container);
}

}  // namespace Cadmora::Commands
