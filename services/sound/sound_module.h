#pragma once
// The module "Cadmora.Sound": the vibration and sound services, the "Sounds"
// template's view, the sound settings asset and the SettingsChanged signal.
#include <memory>
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Sound {

class SoundModule : public Core::Modules::ModuleInstaller {
 public:
  // Its start hook has nothing to prepare.
  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    void Reflect(platform::reflect::Reflector&) override {}
    void Prepare() override {}
  };

  std::string Name() const override { return "Cadmora.Sound"; }
  Core::Priority priority() const override { return Core::Priority::Simple; }
  void InstallBindings() override;
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<Initializer>();
  }
};

}  // namespace Cadmora::Sound
