#pragma once
// The module "Cadmora.DebugPanel": the option lists, the view controllers and
// the start hook that registers the overlay's own options ("Time Scale", "Panel
// alpha", "Visible debug button"). The overlay is inert in this configuration
// (see DebugOptions): the options are made and handed over but never kept.
#include <memory>
#include <string>

#include "framework/debug/debug_options.h"
#include "framework/debug/debug_view_parameter.h"
#include "framework/modules/module_installer.h"

namespace Cadmora::DebugPanel {

class DebugPanelInitializer final : public Core::Modules::IModuleInitializer {
 public:
  std::shared_ptr<Debug::DebugOptions::RuntimeOptions> runtimeOptions;
  std::shared_ptr<Debug::DebugOptions::ToggleOptions> toggleOptions;
  std::shared_ptr<DebugPanelAlphaController> alphaController;
  std::shared_ptr<DebugButtonVisibilityController> visibilityController;

  void Reflect(platform::reflect::Reflector& r) override;
  void Prepare() override;
};

class DebugPanelInstaller final : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.DebugPanel"; }
  void InstallBindings() override;
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override;
};

}  // namespace Cadmora::DebugPanel
