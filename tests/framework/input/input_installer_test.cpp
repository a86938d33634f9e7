/*
 * Checks the input module as the program finds it: looked up by name in the type registry, made by
 * its factory, then installed into a fresh container. The services must come out connected and
 * live.
 */
#include <gtest/gtest.h>

#include "framework/input/hot_key/hot_key_debug.h"
#include "framework/input/input_provider.h"
#include "framework/input/joystick.h"
#include "framework/modules/module_installer.h"
#include "platform/di/di_container.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

using namespace NorwickGames::Input;
using Cadmora::Core::Modules::IModuleInstaller;
using Cadmora::Core::Modules::ModuleInstaller;

namespace {

// Gives null when the name is unknown, has no factory or makes something other than a module, so
// callers assert on the result before using it.
std::shared_ptr<ModuleInstaller> MakeInputModule() {
  auto* info = platform::reflect::TypeRegistry::Instance().Find("InputInstaller");
  if (!info || !info->factory) return nullptr;
  return std::dynamic_pointer_cast<ModuleInstaller>(info->factory());
}

TEST(InputInstaller, IsTheModuleNorwickGamesInputForEveryBuildAndPlatform) {
  auto* info = platform::reflect::TypeRegistry::Instance().Find("InputInstaller");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->library, "NorwickGames.Input");
  auto module = MakeInputModule();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Name(), "NorwickGames.Input");
  EXPECT_EQ(module->priority(), Cadmora::Core::Priority::Simple);
  EXPECT_EQ(module->SupportedBuildType(), Cadmora::Core::BuildType::Any);
  EXPECT_EQ(module->SupportedPlatformType(), Cadmora::Core::PlatformType::Any);
}

TEST(InputInstaller, BindsTheProviderTheHotKeysAndTheJoystickOnce) {
  platform::testing::EngineHarness harness;
  auto container = platform::di::DiContainer::Create();
  auto module = MakeInputModule();
  ASSERT_NE(module, nullptr);
  // The order is fixed: the module needs its container before it can bind, and the bindings must
  // exist before roots are resolved and initialised.
  module->SetContainer(container);
  module->InstallBindings();
  container->ResolveRoots();
  container->Initialize();

  auto provider = container->Resolve<IInputProvider>();
  auto joystick = container->Resolve<Joystick>();
  // Both requests give the same object, so the joystick listens to the provider that everyone else
  // resolves.
  EXPECT_EQ(joystick->InputProvider, provider);
  EXPECT_NE(container->Resolve<HotKey::IHotKeyDebug>(), nullptr);
  EXPECT_FALSE(container->HasBinding(typeid(InputProvider))) << "the provider is bound to its interfaces only";

  int starts = 0;
  // One press must give exactly one start. Zero would mean the joystick is not listening or the
  // provider is not enabled, two that it was hooked up twice.
  joystick->OnStart.AddListener([&] { ++starts; });
  harness.PointerDown({5, 5});
  harness.Step();
  EXPECT_EQ(starts, 1) << "initialised: the provider is live and the joystick listens";
  container->Dispose();
}

}  // namespace
