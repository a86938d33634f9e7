/*
 * Decides from two metas whether a fresh configuration replaces the cached one. A rule either
 * returns its own verdict or calls the base ShouldReplace, which passes both metas to the next
 * rule. BuildRuleChain works from the last rule to the first, because each rule owns its
 * successor.
 */
#include "services/configs/cache/config_rules.h"

namespace Cadmora::Configs {

bool ConfigRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
  return next_ ? next_->ShouldReplace(oldConfig, newConfig) : false;
}

bool PriorityRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
  if (newConfig.priority > oldConfig.priority) return true;
  // A lower priority is final: a fresh "every_time" text of priority 3 does not replace a cached
  // text of priority 5, as EveryTimeRule is not asked.
  if (newConfig.priority < oldConfig.priority) return false;
  return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

bool EveryTimeRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
  if (newConfig.type == ConfigMetaType::Every) return true;
  return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

bool ConcreteVersionRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
  if (newConfig.type != ConfigMetaType::ConcreteVersion) return ConfigRule::ShouldReplace(oldConfig, newConfig);
  // A missing appVersion is parsed as an empty text, which VersionProvider reads as 0.0.0.
  const AppVersion wanted = versionProvider_->ParseVersionString(newConfig.appVersion.value_or(""));
  return wanted == versionProvider_->CurrentVersion();
}

bool NewVersionRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
  if (newConfig.type == ConfigMetaType::Version && versionProvider_->IsNewVersion()) return true;
  // On a later run of the same version, a "single_version" text can still win by rank in TypeRule:
  // 2 against a cached "forever" with 1.
  return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

bool TypeRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
  const int oldRank = ConfigMetaType::Rank(oldConfig.type);
  const int newRank = ConfigMetaType::Rank(newConfig.type);
  if (oldRank < newRank) return true;
  if (oldRank > newRank) return false;
  return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

std::unique_ptr<IConfigRule> BuildRuleChain(std::shared_ptr<IVersionProvider> versionProvider) {
  std::unique_ptr<IConfigRule> chain = std::make_unique<TypeRule>(nullptr);
  chain = std::make_unique<NewVersionRule>(std::move(chain), versionProvider);
  chain = std::make_unique<ConcreteVersionRule>(std::move(chain), versionProvider);
  chain = std::make_unique<EveryTimeRule>(std::move(chain));
  return std::make_unique<PriorityRule>(std::move(chain));
}

}  // namespace Cadmora::Configs
