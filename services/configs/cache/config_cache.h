#pragma once
// ConfigCache: per key, the last accepted configuration text and its meta, kept
// across runs in "cache.dat". A fresh text from the provider replaces the cached
// one only when the replacement rules say so.
//
// Used on the main thread only (loaded in the first configuration step of the
// start-up, consulted while objects are filled, saved after the main fetch).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/di/services.h"
#include "platform/reflect/reflector.h"
#include "services/configs/cache/cache_save.h"
#include "services/configs/cache/config_rules.h"
#include "services/configs/cache/meta_extractor.h"
#include "services/configs/cache/version_provider.h"
#include "services/configs/fetch/config_provider.h"

namespace Cadmora::Configs {

class IConfigCache {
 public:
  virtual ~IConfigCache() = default;
  virtual std::string GetOrUpdateConfig(std::string_view key, bool useMultiConfig) = 0;
  virtual std::optional<Config> GetConfig(std::string_view key, bool useMultiConfig) = 0;
  // Loading: replaces the cache's map with the map of a loaded save.
  virtual void Serialize(const CacheSave& save) = 0;
  // Saving: a new save holding a copy of the map.
  virtual CacheSave Deserialize() const = 0;
};

class ConfigCache : public IConfigCache,
                    public IConfigProvider,
                    public platform::di::IInitializable,
                    public platform::reflect::Reflectable {
 public:
  std::shared_ptr<IMetaExtractor> MetaExtractor;
  std::shared_ptr<IVersionProvider> VersionProvider;
  std::shared_ptr<IConfigProvider> Provider;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(MetaExtractor);
    r.Inject(VersionProvider);
  }

  // Builds the rule chain; the version provider must be injected by then.
  void Initialize() override;

  std::string GetOrUpdateConfig(std::string_view key, bool useMultiConfig) override;
  std::optional<Config> GetConfig(std::string_view key, bool useMultiConfig) override;
  void Serialize(const CacheSave& save) override;
  CacheSave Deserialize() const override;

  std::string GetConfigOf(std::string_view key) override { return GetOrUpdateConfig(key, false); }
  std::string GetMultiConfigOf(std::string_view key) override { return GetOrUpdateConfig(key, true); }

  const IConfigRule* rule() const { return rule_.get(); }

 private:
  std::optional<Config> Fetch(std::string_view key, bool useMultiConfig);

  CacheMap configs_;
  std::unique_ptr<IConfigRule> rule_;
};

}  // namespace Cadmora::Configs
