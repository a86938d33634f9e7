#pragma once
// StartApp step 5: waits for the main fetch at most 5000 ms, fills every
// configuration object, then refreshes and writes the cache in the background.
// A failure while waiting or filling is logged and never fails the command.
#include <memory>

#include "framework/commands/command.h"
#include "services/configs/cache/cache_saver.h"
#include "services/configs/cache/config_cache.h"
#include "services/configs/fetch/config_provider.h"
#include "services/configs/fill/config_type_filler.h"
#include "services/configs/fill/configurable_provider.h"

namespace Cadmora::Configs {

class ApplyFetchedConfigsCommand : public Commands::Command {
 public:
  static constexpr double WaitSeconds = 5.0;

  std::shared_ptr<IConfigFetcher> RemoteFetcher;
  std::shared_ptr<Cadmora::Configs::ConfigTypeFiller> ConfigTypeFiller;
  std::shared_ptr<IConfigurableProvider> ConfigurableProvider;
  std::shared_ptr<ICacheSaver> CacheSaver;
  std::shared_ptr<IConfigCache> ConfigCache;

  void Reflect(platform::reflect::Reflector& r) override;
  platform::async::Task<> Execute() override;

  // Saves at once when the main fetch was in time; otherwise waits for it, takes
  // every key of its service through the replacement rules, then saves. Failures
  // are logged; a key that fails does not keep the others from the cache.
  static platform::async::Task<> UpdateCache(bool areConfigsLoaded, std::shared_ptr<IConfigFetcher> remoteFetcher,
                                             std::shared_ptr<IConfigCache> configCache,
                                             std::shared_ptr<ICacheSaver> cacheSaver);
};

}  // namespace Cadmora::Configs
