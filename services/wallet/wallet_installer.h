#pragma once
// The module "Cadmora.Wallet": the wallet, the backpack, the account factory,
// the run's one money factory (also published through MoneyExt) and the
// TransactionCompleted signal.
#include <memory>
#include <string>

#include "framework/modules/module_installer.h"

namespace Cadmora::Wallet {

class WalletInstaller : public Core::Modules::ModuleInstaller {
 public:
  // Its start hook has nothing to prepare.
  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    void Reflect(platform::reflect::Reflector&) override {}
    void Prepare() override {}
  };

  std::string Name() const override { return "Cadmora.Wallet"; }
  Core::Priority priority() const override { return Core::Priority::Simple; }
  void InstallBindings() override;
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<Initializer>();
  }
};

}  // namespace Cadmora::Wallet
