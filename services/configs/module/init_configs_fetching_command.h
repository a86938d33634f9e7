#pragma once
// StartApp step 2: loads the configuration cache, runs the backup fetch to its
// end, hands its texts to the main fetcher as defaults and starts the main fetch.
// It blocks the main thread while the backup fetch runs; the fetch's completion
// handler runs on the completing thread, so it never waits for the main thread.
#include <memory>

#include "framework/commands/command.h"
#include "services/configs/cache/cache_saver.h"
#include "services/configs/fetch/config_provider.h"

namespace Cadmora::Configs {

class InitConfigsFetchingCommand : public Commands::Command {
 public:
  std::shared_ptr<IConfigFetcher> LocalFetcher;
  std::shared_ptr<IConfigFetcher> RemoteFetcher;
  std::shared_ptr<ICacheSaver> CacheSaver;

  void Reflect(platform::reflect::Reflector& r) override;
  // Finished when it returns; a failure of any step faults the task.
  platform::async::Task<> Execute() override;
};

}  // namespace Cadmora::Configs
