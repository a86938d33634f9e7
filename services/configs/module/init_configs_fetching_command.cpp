/*
 * Runs the first fetching steps as plain blocking calls rather than as a coroutine, so exceptions
 * are turned into a faulted task by hand.
 */
#include "services/configs/module/init_configs_fetching_command.h"

#include "platform/reflect/type_registry.h"
#include "services/configs/module/configs_module_installer.h"

namespace Cadmora::Configs {

VANTRELS_REGISTER(InitConfigsFetchingCommand, Commands::Command).Library("Cadmora.Configs");

void InitConfigsFetchingCommand::Reflect(platform::reflect::Reflector& r) {
  r.Inject(LocalFetcher, LocalFetcherId);
  r.Inject(RemoteFetcher, RemoteFetcherId);
  r.Inject(CacheSaver);
}

platform::async::Task<> InitConfigsFetchingCommand::Execute() {
  try {
    CacheSaver->Load().Wait();
    LocalFetcher->StartFetching();
    // Must end before the next line reads the texts, which the main fetcher needs as defaults
    // before it starts.
    LocalFetcher->Wait();
    RemoteFetcher->SetDefault(LocalFetcher->GetAllConfigPairs());
    RemoteFetcher->StartFetching();
  } catch (...) {
    return platform::async::Task<>::FromException(std::current_exception());
  }
  return platform::async::Task<>::CompletedTask();
}

}  // namespace Cadmora::Configs
