#pragma once
// The outcome of a module's check of its own set-up.
#include <optional>
#include <string>
#include <vector>

namespace Cadmora::Core::Modules {

struct ModuleVerificationResult {
  bool Verified = true;
  std::optional<std::vector<std::string>> Errors;  // absent when verified

  static ModuleVerificationResult NoErrors() { return {true, std::nullopt}; }
  static ModuleVerificationResult HasErrors(std::vector<std::string> errors) { return {false, std::move(errors)}; }
  static ModuleVerificationResult HasError(std::string error) {
    return {false, std::vector<std::string>{std::move(error)}};
  }
};

class IModuleVerifier {
 public:
  virtual ~IModuleVerifier() = default;
  virtual ModuleVerificationResult Verify() = 0;
};

}  // namespace Cadmora::Core::Modules
