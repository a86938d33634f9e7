/*
 * Fills the container in three stages: find the modules that fit the running build and platform,
 * log the errors in their set-up, and install them one by one. The list made by FindModules sets
 * the order for the later stages. Verification errors do not stop the installation, and a standard
 * exception thrown while one module installs is logged before the next module's turn.
 */
#include "framework/modules/app_context.h"

#include <algorithm>

#include "framework/modules/context_installers_holder.h"
#include "platform/core/application.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Core {

VANTRELS_REGISTER(AppContext, MonoInstaller);

namespace {

// Every build kind other than Release counts as Debug.
BuildType RunningBuild() {
  return platform::Application::buildKind() == platform::BuildKind::Release ? BuildType::Release : BuildType::Debug;
}

PlatformType RunningPlatform() {
  switch (platform::Application::platform()) {
    case platform::RuntimePlatform::Editor: return PlatformType::Editor;
    case platform::RuntimePlatform::IOS: return PlatformType::IOS;
    case platform::RuntimePlatform::Android: return PlatformType::Android;
  }
  // A platform outside the three cases is filtered as Android.
  return PlatformType::Android;
}

}  // namespace

void AppContext::InstallBindings() {
  auto& container = Container();
  // Bound before the modules, because a module may resolve the bus while it installs, as
  // CoreInstaller does to declare StartApp.
  container.Bind<platform::di::SignalBus>().AsSingle();
  auto modules = FindModules();
  VerifyModules(modules);
  InstallModules(container, modules);
}

bool AppContext::IsGameLibrary(const std::string& library) {
  // The names match anywhere in the string, and the last one needs its dot: "Game.Shop" passes,
  // "GameTools" does not.
  return library.find("Cadmora") != std::string::npos || library.find("NorwickGames") != std::string::npos ||
         library.find("Game.") != std::string::npos;
}

std::vector<std::shared_ptr<Modules::IModuleInstaller>> AppContext::FindModules() {
  std::vector<const platform::reflect::TypeInfo*> candidates;
  for (const auto* info : platform::reflect::TypeRegistry::Instance().DerivedFrom(typeid(Modules::ModuleInstaller)))
    if (IsGameLibrary(info->library)) candidates.push_back(info);
  return FindModules(candidates);
}

std::vector<std::shared_ptr<Modules::IModuleInstaller>> AppContext::FindModules(
    const std::vector<const platform::reflect::TypeInfo*>& candidates) {
  std::vector<std::shared_ptr<Modules::IModuleInstaller>> modules;
  for (const auto* info : candidates) {
    if (!info->factory) continue;  // an abstract base between the modules and ModuleInstaller
    // IModuleInstaller is a separate base of ModuleInstaller, so it is reached by a runtime cast.
    // A null result means a wrong type was registered, and the throw ends the whole search.
    auto made = std::dynamic_pointer_cast<Modules::IModuleInstaller>(info->factory());
    if (!made) throw std::runtime_error("Module type " + info->name + " is not a module installer");
    // The supported sets are virtual methods, so a module has to be created before it can be
    // filtered out. A Mobile module (6) passes on Android (6 & 4 = 4) but not in the editor (6 & 1
    // = 0).
    if (!Contains(made->SupportedBuildType(), RunningBuild())) continue;
    if (!Contains(made->SupportedPlatformType(), RunningPlatform())) continue;
    modules.push_back(std::move(made));
  }
  // Lower numbers come first, so Highest (5) precedes Simple (100). The sort must be stable to
  // keep the discovery order among equal priorities.
  std::stable_sort(modules.begin(), modules.end(),
                   [](auto& a, auto& b) { return static_cast<int>(a->priority()) < static_cast<int>(b->priority()); });
  std::string names;
  for (size_t i = 0; i < modules.size(); ++i) names += (i ? ", " : "") + modules[i]->Name();
  platform::Debug::Log("<color=green>Active modules ordered by priority: " + names + "</color>");
  return modules;
}

void AppContext::VerifyModules(const std::vector<std::shared_ptr<Modules::IModuleInstaller>>& modules) {
  std::vector<std::string> errors;
  for (auto& module : modules) {
    auto result = module->Verifier()->Verify();
    if (!result.Verified && result.Errors) errors.insert(errors.end(), result.Errors->begin(), result.Errors->end());
  }
  if (errors.empty()) return;
  platform::Debug::LogError("<color=red>Some modules wasn't set up correctly, fix following errors:</color>");
  for (auto& e : errors) platform::Debug::Log("<color=red>" + e + "</color>");
}

void AppContext::InstallModules(platform::di::DiContainer& container,
                                const std::vector<std::shared_ptr<Modules::IModuleInstaller>>& modules) {
  // Building the holder calls ModuleInitializer on every module before any of them has installed
  // its bindings, so a hook must not depend on what its module sets up in InstallBindings. This
  // also runs outside the try block below.
  container.Bind<Modules::ContextInstallersHolder>().FromInstance(
      std::make_shared<Modules::ContextInstallersHolder>(modules));
  for (auto& module : modules) {
    // One try per module. Bindings that a module made before it failed are not rolled back here.
    try {
      Installer* installer = module->ContextInstaller();
      if (!installer) throw std::runtime_error("Context installer in " + module->Name() + " is null, not installing");
      // The container must be set before InstallBindings, since Container() dereferences the
      // stored pointer. Injection comes in between, so the module can use its injected members
      // while binding.
      installer->SetContainer(container.shared_from_this());
      container.Inject(*installer);
      installer->InstallBindings();
    } catch (const std::exception& e) {
      platform::Debug::LogError(platform::Format("Error installing {0} module. Exception details:\r\n{1}",
                                                 module->Name(), platform::DemangledName(typeid(e)) + ": " + e.what()));
    }
  }
}

}  // namespace Cadmora::Core
