// The module "Cadmora.Sound": discovery, bindings and what its absence of
// content does to the start.
#include <filesystem>

#include "framework/modules/module_installer.h"
#include "platform/di/injection_error.h"
#include "platform/reflect/type_registry.h"
#include "services/sound/settings_changed.h"
#include "tests/services/sound/sound_fixture.h"

namespace Cadmora::Sound::Testing {
namespace {

// Checks how the sound module is found in the type registry, what it binds into a container, and
// that a start without its content throws. The binding test uses a complete SoundRun, which
// installs the module, resolves the roots and initialises them. The failure tests first delete a
// file from the fixture's private resources root, so the shipped content stays untouched.
TEST_F(SoundFixture, IsDiscoveredAsTheSimplePriorityModuleOfItsLibrary) {
  const auto* info = platform::reflect::TypeRegistry::Instance().Find("SoundModule");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->library, "Cadmora.Sound");
  SoundModule module;
  EXPECT_EQ(module.Name(), "Cadmora.Sound");
  EXPECT_EQ(module.priority(), Core::Priority::Simple);
  EXPECT_EQ(module.SupportedBuildType(), Core::BuildType::Any);
  EXPECT_EQ(module.SupportedPlatformType(), Core::PlatformType::Any);
  ASSERT_NE(module.ModuleInitializer(), nullptr);
  EXPECT_TRUE(module.Verify().Verified);
}

TEST_F(SoundFixture, BindsOneOfEachAndDeclaresItsSignal) {
  SoundRun run;
  // Two resolves must give the same pointer; with an instance per caller, a switch set through one
  // would be missed by the others.
  EXPECT_EQ(run.container->Resolve<IVibrations>(), run.container->Resolve<IVibrations>());
  EXPECT_NE(dynamic_cast<Vibrations*>(run.vibrations().get()), nullptr);
  EXPECT_EQ(run.container->Resolve<ISounds>(), run.container->Resolve<ISounds>());
  EXPECT_NE(run.sounds(), nullptr);
  EXPECT_EQ(run.view(), run.container->Resolve<SoundsView>());
  EXPECT_TRUE(run.view()->gameObject()->live());  // an instance in the scene, not the template
  EXPECT_NE(run.view()->Mixer(), nullptr);
  auto settings = run.container->Resolve<SoundSettings>();
  // Equal pointers mean the container hands out the very asset that Resources holds, not a second
  // copy.
  EXPECT_EQ(settings, platform::Resources::Load<SoundSettings>("Settings/SoundSettings"));
  EXPECT_TRUE(run.container->Resolve<platform::di::SignalBus>()->IsDeclared(typeid(SettingsChanged)));
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

TEST_F(SoundFixture, AMissingSoundsTemplateFailsTheStart) {
  std::filesystem::remove(root / "Sounds.json");
  // Without this a copy loaded earlier could be served although the file is gone.
  platform::Resources::ClearCache();
  // The throw leaves the SoundRun constructor, so its destructor, and Dispose with it, does not
  // run.
  EXPECT_ANY_THROW(SoundRun());
}

TEST_F(SoundFixture, AMissingSettingsAssetFailsTheStart) {
  std::filesystem::remove(root / "Settings/SoundSettings.json");
  platform::Resources::ClearCache();
  EXPECT_ANY_THROW(SoundRun());
}

}  // namespace
}  // namespace Cadmora::Sound::Testing
