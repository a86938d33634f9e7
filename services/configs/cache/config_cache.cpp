/*
 * Answers configuration lookups from a map of accepted texts and from the provider. Fetch turns a
 * provider failure into an empty result, so a cached text can still be served. GetConfig stops at
 * a cached entry, while GetOrUpdateConfig also fetches and lets the rule chain choose between the
 * two. Initialize has to build that chain before a cached and a fresh text meet.
 */
#include "services/configs/cache/config_cache.h"

#include "platform/core/log.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {

void ConfigCache::Initialize() { rule_ = BuildRuleChain(VersionProvider); }

std::optional<Config> ConfigCache::Fetch(std::string_view key, bool useMultiConfig) {
  std::string text;
  try {
    if (!Provider) throw InvalidOperationException("ConfigCache has no provider");
    text = useMultiConfig ? Provider->GetMultiConfigOf(key) : Provider->GetConfigOf(key);
  } catch (...) {
    platform::Debug::LogError("Failed to fetch config from provider: " + std::string(key));
    LogExceptionDetails(std::current_exception());
    return std::nullopt;
  }
  // An empty text counts as not provided and so never displaces a cached one.
  if (text.empty()) return std::nullopt;
  try {
    return MetaExtractor->SplitConfig(text);
  } catch (...) {
    platform::Debug::LogError("Failed to parse config with key: " + std::string(key) +
                              ". Please check that config has valid meta or no meta at all.\n" + text);
    LogExceptionDetails(std::current_exception());
    // The text is kept whole, "_meta" included, under the default meta: type "forever", priority
    // 0.
    return Config(ConfigMeta(), text);
  }
}

std::optional<Config> ConfigCache::GetConfig(std::string_view key, bool useMultiConfig) {
  const std::string name(key);
  if (const Config* cached = configs_.Find(key)) return *cached;
  auto fetched = Fetch(key, useMultiConfig);
  if (fetched) configs_.Set(key, *fetched);
  return fetched;
}

std::string ConfigCache::GetOrUpdateConfig(std::string_view key, bool useMultiConfig) {
  const std::string name(key);
  std::optional<Config> result = GetConfig(key, useMultiConfig);
  // After a miss, GetConfig has already fetched and stored a text; this second fetch is then
  // weighed against it like any other.
  std::optional<Config> fresh = Fetch(key, useMultiConfig);
  if (fresh && !result) {
    // Nothing cached (the first lookup failed, this one did not): nothing to keep.
    configs_.Set(key, *fresh);
    result = std::move(fresh);
  } else if (fresh) {
    if (!rule_) throw InvalidOperationException("ConfigCache was not initialized: it has no replacement rules");
    if (rule_->ShouldReplace(result->meta, fresh->meta)) {
      configs_.Set(key, *fresh);
      result = std::move(fresh);
    }
  }
  if (!result) throw KeyNotFoundException("Config of " + name + " is neither cached nor provided");
  return result->value;
}

void ConfigCache::Serialize(const CacheSave& save) { configs_ = save.configs; }

CacheSave ConfigCache::Deserialize() const { return CacheSave{configs_}; }

}  // namespace Cadmora::Configs
