#pragma once
// Creates post-processors by type through the type registry.
#include <memory>
#include <typeindex>

#include "services/configs/fill/config_property.h"

namespace Cadmora::Configs {

class PostProcessorsFactory {
 public:
  // Throws std::invalid_argument "Argument should be a subtype of
  // IConfigPostProcessor" for a type that is not a registered post-processor.
  std::shared_ptr<IConfigPostProcessor> Create(std::type_index postProcessorType) const;
};

}  // namespace Cadmora::Configs
