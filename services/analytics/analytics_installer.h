#pragma once
// The module "Cadmora.Analytics": the fan-out service. The platforms come from
// modules of their own, which bind IAnalyticsPlatform.
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Analytics {

class AnalyticsInstaller : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.Analytics"; }
  Core::Priority priority() const override { return Core::Priority::High; }
  void InstallBindings() override;
};

}  // namespace Cadmora::Analytics
