#pragma once
// The StartApp step that runs every module's start hook, in module order.
#include <memory>

#include "framework/commands/command.h"
#include "framework/modules/context_installers_holder.h"
#include "platform/di/di_container.h"

namespace Cadmora::Core {

class StartModulesCommand : public Cadmora::Commands::Command {
 public:
  std::shared_ptr<Modules::ContextInstallersHolder> holder;
  std::shared_ptr<platform::di::DiContainer> container;

  platform::async::Task<> Execute() override;
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace Cadmora::Core
