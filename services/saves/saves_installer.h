#pragma once
// The module "Cadmora.Saves": every piece of the save as one single instance of
// the application's container, its check of the serialization settings, and the
// start hook that offers the "Enable saves" debug toggle.
#include <memory>
#include <string>
#include <vector>

#include "framework/debug/debug_options.h"
#include "framework/modules/module_installer.h"
#include "services/saves/general/save_context.h"

namespace Cadmora::Saves {

class SavesInstaller : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.Saves"; }
  void InstallBindings() override;
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override;

  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    std::shared_ptr<Debug::DebugOptions::ToggleOptions> ToggleOptions;  // absent without the debug panel
    std::shared_ptr<ISaveContext> SaveContext;

    void Reflect(platform::reflect::Reflector& r) override;
    // Offers the "Enable saves" toggle to the debug overlay.
    void Prepare() override;
    // The toggle: off adds the Debug blocker, on lifts it when it is there.
    static std::shared_ptr<Debug::DebugOptions::ToggleOption> EnableSavesOption(std::shared_ptr<ISaveContext> context);
  };

 protected:
  std::vector<Core::Modules::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Cadmora::Saves
