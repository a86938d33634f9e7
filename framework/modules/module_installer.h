#pragma once
// The module contract and its base. Every feature is a module: it names itself,
// says which builds and platforms it runs in, installs its bindings, may offer a
// start hook run during StartApp, and may check its own set-up.
//
// A module class registers itself for discovery in its source file:
//   VANTRELS_MODULE(SavesInstaller, "Cadmora.Saves", ModuleOrder::Saves);
// where the library name feeds the library filter and the position fixes the
// discovery order behind equal priorities.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/installer.h"
#include "framework/modules/module_types.h"
#include "framework/modules/module_verification.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Core::Modules {

class IModuleInitializer : public virtual platform::reflect::Reflectable {
 public:
  virtual void Prepare() = 0;
};

class IModuleInstaller {
 public:
  virtual ~IModuleInstaller() = default;
  virtual Installer* ContextInstaller() = 0;
  virtual std::shared_ptr<IModuleInitializer> ModuleInitializer() = 0;
  virtual IModuleVerifier* Verifier() = 0;
  virtual Priority priority() const = 0;
  virtual BuildType SupportedBuildType() const = 0;
  virtual PlatformType SupportedPlatformType() const = 0;
  virtual std::string Name() const = 0;
};

class ModuleInstaller : public platform::reflect::Reflectable,
                        public Installer,
                        public IModuleInstaller,
                        public IModuleVerifier {
 public:
  void Reflect(platform::reflect::Reflector&) override {}
  Installer* ContextInstaller() final { return this; }
  IModuleVerifier* Verifier() final { return this; }

  std::shared_ptr<IModuleInitializer> ModuleInitializer() override { return nullptr; }
  BuildType SupportedBuildType() const override { return BuildType::Any; }
  PlatformType SupportedPlatformType() const override { return PlatformType::Any; }
  Priority priority() const override { return Priority::Simple; }

  // Concatenates the errors of every failed result of FindModuleErrors, in order.
  ModuleVerificationResult Verify() final;

 protected:
  // The module's checks; the default finds nothing.
  virtual std::vector<ModuleVerificationResult> FindModuleErrors() { return {ModuleVerificationResult::NoErrors()}; }
};

// Discovery positions of the libraries, in the order the application loads them.
namespace ModuleOrder {
inline constexpr int Core = 100;
inline constexpr int DebugPanel = 200;
inline constexpr int Configs = 300;
inline constexpr int Saves = 400;
inline constexpr int Sound = 500;
inline constexpr int Windows = 600;
inline constexpr int GameFlow = 700;
inline constexpr int Advertising = 800;
inline constexpr int Analytics = 900;
inline constexpr int Wallet = 1000;
inline constexpr int Input = 1100;
inline constexpr int FakeAds = 1200;
inline constexpr int ApplovinMax = 1300;
inline constexpr int AppsFlyer = 1400;
inline constexpr int DebugLogAnalytics = 1500;
inline constexpr int Facebook = 1600;
inline constexpr int Firebase = 1700;
inline constexpr int Game = 1800;
}  // namespace ModuleOrder

}  // namespace Cadmora::Core::Modules

#define VANTRELS_MODULE(T, LIBRARY, POSITION) \
  VANTRELS_REGISTER(T, ::Cadmora::Core::Modules::ModuleInstaller).Library(LIBRARY).Position(POSITION)
