#pragma once
// Readers of configuration texts by key, and the fetcher contract.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/task.h"
#include "services/configs/fetch/config_service.h"

namespace Cadmora::Configs {

// The identities under which the two fetchers are bound.
enum class FetcherOrigin { Remote = 0, Local = 1 };

class IConfigProvider {
 public:
  virtual ~IConfigProvider() = default;
  virtual std::string GetConfigOf(std::string_view key) = 0;
  // Every text whose key begins with `key`, merged into one JSON array.
  virtual std::string GetMultiConfigOf(std::string_view key) = 0;
};

class IConfigFetcher {
 public:
  virtual ~IConfigFetcher() = default;
  virtual bool IsLoaded() const = 0;
  virtual std::shared_ptr<IConfigServiceWrapper> ServiceWrapper() const = 0;
  virtual void SetServiceWrapper(std::shared_ptr<IConfigServiceWrapper> wrapper) = 0;
  virtual void StartFetching() = 0;
  virtual void SetDefault(const std::vector<std::pair<std::string, std::string>>& pairs) = 0;
  virtual platform::async::Task<void> WaitFor(platform::async::Task<void> delayTask) = 0;
  virtual void Wait() = 0;
  virtual platform::async::Task<void> WaitFetching() = 0;
  virtual std::shared_ptr<IConfigProvider> GetProvider() = 0;
  virtual std::vector<std::pair<std::string, std::string>> GetAllConfigPairs() const = 0;
};

}  // namespace Cadmora::Configs
