#pragma once
// Keeps, in module order, the start hooks of the installed modules. Each module's
// hook is read once, when the holder is built.
#include <memory>
#include <vector>

#include "framework/modules/module_installer.h"

namespace Cadmora::Core::Modules {

class ContextInstallersHolder {
 public:
  explicit ContextInstallersHolder(const std::vector<std::shared_ptr<IModuleInstaller>>& modules) {
    for (auto& module : modules)
      if (auto initializer = module->ModuleInitializer()) initializers_.push_back(std::move(initializer));
  }
  // A new copy at every call: changing it leaves the holder as it was.
  std::vector<std::shared_ptr<IModuleInitializer>> ModuleInitializers() const { return initializers_; }

 private:
  std::vector<std::shared_ptr<IModuleInitializer>> initializers_;
};

}  // namespace Cadmora::Core::Modules
