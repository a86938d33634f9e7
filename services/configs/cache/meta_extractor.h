#pragma once
// Separates a configuration text's "_meta" object from the configuration itself.
#include <string>
#include <string_view>

#include "services/configs/cache/config_meta.h"

namespace Cadmora::Configs {

class IMetaExtractor {
 public:
  virtual ~IMetaExtractor() = default;
  // Throws std::runtime_error when the text names "_meta" without a well-formed object.
  virtual Config SplitConfig(const std::string& config) const = 0;
};

class MetaExtractor : public IMetaExtractor {
 public:
  static constexpr std::string_view MetaProperty = "_meta";
  Config SplitConfig(const std::string& config) const override;
};

}  // namespace Cadmora::Configs
