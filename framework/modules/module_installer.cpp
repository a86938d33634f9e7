/*
 * Merges the results of a module's own checks into one verdict, which is a pass when no error text
 * was collected.
 */
#include "framework/modules/module_installer.h"

namespace Cadmora::Core::Modules {

ModuleVerificationResult ModuleInstaller::Verify() {
  std::vector<std::string> errors;
  for (auto& result : FindModuleErrors()) {
    if (result.Verified) continue;
    // Errors can be absent, so it is tested before use.
    if (result.Errors) errors.insert(errors.end(), result.Errors->begin(), result.Errors->end());
  }
  if (errors.empty()) return ModuleVerificationResult::NoErrors();
  return ModuleVerificationResult::HasErrors(std::move(errors));
}

}  // namespace Cadmora::Core::Modules
