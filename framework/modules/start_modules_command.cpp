/*
 * Injects and prepares the module initializers one at a time in the holder's order, without
 * suspending in between. An exception ends the loop, so later modules stay unprepared.
 */
#include "framework/modules/start_modules_command.h"

#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Core {

VANTRELS_REGISTER(StartModulesCommand, Cadmora::Commands::Command);

platform::async::Task<> StartModulesCommand::Execute() {
  try {
    for (auto& initializer : holder->ModuleInitializers()) {
      // Injection comes first so that Prepare can use the injected services.
      container->Inject(*initializer);
      initializer->Prepare();
    }
  } catch (...) {
    platform::Debug::LogError(
        "<color=red>Error occured while starting game modules :( See the next error log for details</color>");
    // Rethrown after the log line so that the failure still reaches whoever awaits the task.
    throw;
  }
  co_return;
}

void StartModulesCommand::Reflect(platform::reflect::Reflector& r) {
  Command::Reflect(r);
  r.Inject(holder);
  r.Inject(container);
}

}  // namespace Cadmora::Core
