#pragma once
// The module "Cadmora.Ui": the window factory.
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Ui {

class UiInstaller final : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Cadmora.Ui"; }
  void InstallBindings() override;
};

}  // namespace Cadmora::Ui
