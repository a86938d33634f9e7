#pragma once
// The module "Cadmora.Analytics.DebugLog", of debug builds only: the log platform.
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Analytics {

class DebugLogAnalyticsInstaller : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.Analytics.DebugLog"; }
  Core::BuildType SupportedBuildType() const override { return Core::BuildType::Debug; }
  void InstallBindings() override;
};

}  // namespace Cadmora::Analytics
