#pragma once
// Fills one configurable property of a configuration object from the text of its
// key, through the applier (primary, then secondary source) and the parser.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/configs/fill/backed_up_config_applier.h"
#include "services/configs/fill/config_parser.h"
#include "services/configs/fill/config_property.h"

namespace Cadmora::Configs {

class ConfigPropertyFiller {
 public:
  virtual ~ConfigPropertyFiller() = default;

  std::shared_ptr<IConfigParser> Parser;
  std::shared_ptr<BackedUpConfigApplier> ConfigApplier;

  // Throws WrappedException "No such key in ConfigFetcher: <key>. ..." or
  // "Failed to fill property with key "<key>". ..." around the failure.
  virtual void Fill(AutoConfigurable* obj, const ConfigPropertyInfo* property, std::string_view key,
                    bool useMultiConfig);

 protected:
  virtual void ThrowIfTypeOfPropertyIsNotCorrect(const ConfigPropertyInfo& property) = 0;
  virtual std::function<void(const std::string&)> GetParserMethodForTypeOf(const ConfigPropertyInfo* property) = 0;
};

// Accepts every property type and parses its text as JSON.
class JsonConfigPropertyFiller : public ConfigPropertyFiller {
 protected:
  void ThrowIfTypeOfPropertyIsNotCorrect(const ConfigPropertyInfo&) override {}
  std::function<void(const std::string&)> GetParserMethodForTypeOf(const ConfigPropertyInfo* property) override;
};

class ConfigPropertyFillerFactory {
 public:
  std::shared_ptr<BackedUpConfigApplier> ConfigApplier;
  std::shared_ptr<IConfigParser> Parser;

  std::shared_ptr<ConfigPropertyFiller> CreateFillerFor(const ConfigPropertyInfo& property) const;
  // Hands the factory's applier and parser to a filler.
  std::shared_ptr<ConfigPropertyFiller> Create(std::shared_ptr<ConfigPropertyFiller> filler) const;
};

}  // namespace Cadmora::Configs
