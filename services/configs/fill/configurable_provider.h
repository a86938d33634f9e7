#pragma once
// The configuration objects to fill at start-up, at most one per exact type.
#include <memory>
#include <vector>

#include "services/configs/fill/config_property.h"

namespace Cadmora::Configs {

class IConfigurableProvider {
 public:
  virtual ~IConfigurableProvider() = default;
  virtual std::vector<std::shared_ptr<AutoConfigurable>> Configurables() const = 0;
  virtual void AddObjectToConfigure(std::shared_ptr<AutoConfigurable> obj) = 0;
};

class ConfigurableProvider : public IConfigurableProvider {
 public:
  std::vector<std::shared_ptr<AutoConfigurable>> Configurables() const override { return configurables_; }
  void AddObjectToConfigure(std::shared_ptr<AutoConfigurable> obj) override;

 private:
  std::vector<std::shared_ptr<AutoConfigurable>> configurables_;
};

}  // namespace Cadmora::Configs
