#pragma once
// An IConfigProvider over a fixed table, failing like the fetcher for a missing key.
#include "services/configs/config_errors.h"
#include "services/configs/fetch/config_provider.h"
#include "services/configs/fetch/multi_config.h"

namespace Cadmora::Configs::testing {

class DictionaryProvider : public IConfigProvider {
 public:
  explicit DictionaryProvider(ConfigPairs table = {}) : table(std::move(table)) {}
  ConfigPairs table;
  int lookups = 0;

  std::string GetConfigOf(std::string_view key) override {
    ++lookups;
    for (const auto& [k, v] : table)
      if (k == key) return v;
    throw KeyNotFoundException("Config of " + std::string(key) + " wasn't found.");
  }
  std::string GetMultiConfigOf(std::string_view key) override {
    ++lookups;
    return MergeMultiConfig(table, key);
  }
};

}  // namespace Cadmora::Configs::testing
