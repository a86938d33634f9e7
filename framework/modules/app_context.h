#pragma once
// The installer of the "Loader" scene's container: the signal bus, then every
// discovered module that is active in this build, in priority order.
#include <memory>
#include <vector>

#include "framework/modules/module_installer.h"
#include "framework/modules/scene_context.h"

namespace Cadmora::Core {

class AppContext : public MonoInstaller {
 public:
  void InstallBindings() override;

  // Steps of the installation, public for tests.
  static std::vector<std::shared_ptr<Modules::IModuleInstaller>> FindModules();
  // Whether a library's name marks it as one of the game's (the discovery filter).
  static bool IsGameLibrary(const std::string& library);
  // Creates, filters and orders the given candidate module types (in discovery order).
  static std::vector<std::shared_ptr<Modules::IModuleInstaller>> FindModules(
      const std::vector<const platform::reflect::TypeInfo*>& candidates);
  static void VerifyModules(const std::vector<std::shared_ptr<Modules::IModuleInstaller>>& modules);
  static void InstallModules(platform::di::DiContainer& container,
                             const std::vector<std::shared_ptr<Modules::IModuleInstaller>>& modules);
};

}  // namespace Cadmora::Core
