/*
 * Waits a limited time for the main fetch, fills the configuration objects whether or not it
 * arrived, then starts the cache update without awaiting it. The flag areConfigsLoaded carries the
 * outcome of the wait from one stage to the other.
 */
#include "services/configs/module/apply_fetched_configs_command.h"

#include "platform/async/delay.h"
#include "platform/reflect/type_registry.h"
#include "services/configs/config_errors.h"
#include "services/configs/module/configs_module_installer.h"

namespace Cadmora::Configs {

VANTRELS_REGISTER(ApplyFetchedConfigsCommand, Commands::Command).Library("Cadmora.Configs");

void ApplyFetchedConfigsCommand::Reflect(platform::reflect::Reflector& r) {
  r.Inject(RemoteFetcher, RemoteFetcherId);
  r.Inject(ConfigTypeFiller);
  r.Inject(ConfigurableProvider);
  r.Inject(CacheSaver);
  r.Inject(ConfigCache);
}

platform::async::Task<> ApplyFetchedConfigsCommand::Execute() {
  // Locals, not members, after the first wait: the frame owns what it uses.
  auto fetcher = RemoteFetcher;
  auto filler = ConfigTypeFiller;
  auto configurables = ConfigurableProvider;
  auto saver = CacheSaver;
  auto cache = ConfigCache;

  // Stays false when the wait throws, so UpdateCache then waits for the fetch itself.
  bool areConfigsLoaded = false;
  try {
    co_await fetcher->WaitFor(platform::async::DelayRealtime(WaitSeconds));
    // A fetch done after 3 s gives true and the cache is saved at once; one still running after 5
    // s gives false.
    areConfigsLoaded = fetcher->IsLoaded();
    // One try covers the whole loop: an exception out of Fill leaves the objects after it
    // unfilled.
    for (const auto& object : configurables->Configurables()) filler->Fill(object);
  } catch (...) {
    LogExceptionDetails(std::current_exception());
  }
  UpdateCache(areConfigsLoaded, fetcher, cache, saver).Forget();
}

// The handles come by value because this coroutine can outlive Execute; its frame must own them.
platform::async::Task<> ApplyFetchedConfigsCommand::UpdateCache(bool areConfigsLoaded,
                                                                std::shared_ptr<IConfigFetcher> remoteFetcher,
                                                                std::shared_ptr<IConfigCache> configCache,
                                                                std::shared_ptr<ICacheSaver> cacheSaver) {
  try {
    if (!areConfigsLoaded) {
      // If this throws, the outer catch takes over and neither the key loop nor Save runs.
      co_await remoteFetcher->WaitFetching();
      for (const auto& key : remoteFetcher->ServiceWrapper()->GetKeys("")) {
        try {
          (void)configCache->GetOrUpdateConfig(key, false);
        } catch (...) {
          LogExceptionDetails(std::current_exception());
        }
      }
    }
    cacheSaver->Save();
  } catch (...) {
    LogExceptionDetails(std::current_exception());
  }
}

}  // namespace Cadmora::Configs
