#pragma once
// The replacement rules: a chain that decides whether a freshly fetched
// configuration replaces the cached one. Each rule answers or asks the next; the
// end of the chain keeps the cached text.
#include <memory>

#include "services/configs/cache/config_meta.h"
#include "services/configs/cache/version_provider.h"

namespace Cadmora::Configs {

class IConfigRule {
 public:
  virtual ~IConfigRule() = default;
  virtual IConfigRule* NextRule() const = 0;
  virtual bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const = 0;
};

class ConfigRule : public IConfigRule {
 public:
  explicit ConfigRule(std::unique_ptr<IConfigRule> next) : next_(std::move(next)) {}
  IConfigRule* NextRule() const override { return next_.get(); }
  // Asks the next rule; false at the end of the chain.
  bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;

 private:
  std::unique_ptr<IConfigRule> next_;
};

// Higher priority wins; equal priorities go on.
class PriorityRule : public ConfigRule {
 public:
  using ConfigRule::ConfigRule;
  bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;
};

// A new "every_time" text always replaces.
class EveryTimeRule : public ConfigRule {
 public:
  using ConfigRule::ConfigRule;
  bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;
};

// A new "concrete_version" text replaces exactly when it names the running version,
// and is final either way.
class ConcreteVersionRule : public ConfigRule {
 public:
  ConcreteVersionRule(std::unique_ptr<IConfigRule> next, std::shared_ptr<IVersionProvider> versionProvider)
      : ConfigRule(std::move(next)), versionProvider_(std::move(versionProvider)) {}
  bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;

 private:
  std::shared_ptr<IVersionProvider> versionProvider_;
};

// A new "single_version" text replaces on the first run of a new version.
class NewVersionRule : public ConfigRule {
 public:
  NewVersionRule(std::unique_ptr<IConfigRule> next, std::shared_ptr<IVersionProvider> versionProvider)
      : ConfigRule(std::move(next)), versionProvider_(std::move(versionProvider)) {}
  bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;

 private:
  std::shared_ptr<IVersionProvider> versionProvider_;
};

// The kind of higher rank wins; equal ranks keep the cached text.
class TypeRule : public ConfigRule {
 public:
  using ConfigRule::ConfigRule;
  bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;
};

// Priority -> every time -> concrete version -> new version -> type -> end.
std::unique_ptr<IConfigRule> BuildRuleChain(std::shared_ptr<IVersionProvider> versionProvider);

}  // namespace Cadmora::Configs
