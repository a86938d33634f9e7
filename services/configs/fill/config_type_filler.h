#pragma once
// Fills every configurable property of one configuration object, then runs the
// post-processors and the object's own PostProcess.
#include <memory>
#include <vector>

#include "services/configs/fill/config_property_filler.h"
#include "services/configs/fill/post_processors_factory.h"

namespace Cadmora::Configs {

class ConfigTypeFiller {
 public:
  std::shared_ptr<ConfigPropertyFillerFactory> FillerFactory;
  std::shared_ptr<::Cadmora::Configs::PostProcessorsFactory> PostProcessorsFactory;

  // A failing property is logged and keeps its value; a failing post-processor
  // is logged; a failing PostProcess of the object propagates.
  void Fill(const std::shared_ptr<AutoConfigurable>& classToBeFilled);
  void Add(const ConfigPropertyInfo& property);

 private:
  std::vector<ConfigPropertyInfo> propertiesList_;
};

}  // namespace Cadmora::Configs
