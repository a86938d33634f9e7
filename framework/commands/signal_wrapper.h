#pragma once
// SignalWrapper<T>: a command that fires signal T (default values) and finishes at
// once. Firing is synchronous, so T's own sequence has started, up to its first
// wait, before this sequence moves on.
#include <memory>

#include "framework/commands/command.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Game::Flow {

template <class T>
class SignalWrapper : public Cadmora::Commands::Command {
 public:
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(signalBus_); }

  platform::async::Task<> Execute() override {
    signalBus_->Fire(T{});
    return platform::async::Task<>::CompletedTask();
  }

 private:
  std::shared_ptr<platform::di::SignalBus> signalBus_;
};

}  // namespace NorwickGames::Game::Flow
