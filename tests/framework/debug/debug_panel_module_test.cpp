/*
 * Runs the debug panel module the way an application would: set the container, install the
 * bindings, resolve the roots, inject the initializer and call Prepare. Prepare registers the
 * module's options, and the build kind decides whether that has an effect. A last test covers the
 * controller that passes a value on to a view, whichever of the two arrives first.
 */
#include <gtest/gtest.h>

#include "framework/debug/debug_panel.h"
#include "framework/debug/debug_panel_installer.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/time.h"
#include "platform/di/di_container.h"
#include "platform/testing/engine_harness.h"

namespace Cadmora::DebugPanel {
namespace {

TEST(DebugPanelModule, TheStartHookRegistersItsOptionsIntoTheInertLists) {
  platform::testing::EngineHarness harness;
  platform::Application::OverrideBuild(platform::BuildKind::Release, platform::RuntimePlatform::Android);
  auto container = platform::di::DiContainer::Create();
  DebugPanelInstaller installer;
  installer.SetContainer(container);
  installer.InstallBindings();
  container->ResolveRoots();
  EXPECT_EQ(installer.Name(), "Cadmora.DebugPanel");
  EXPECT_EQ(installer.priority(), Core::Priority::Simple);

  auto initializer = installer.ModuleInitializer();
  container->Inject(*initializer);
  // Read before Prepare, so the later comparison shows that the option did not touch the global
  // time scale.
  const float timeScale = platform::Time::timeScale();
  initializer->Prepare();
  // Nothing is kept, no option is initialised, nothing is stored or applied.
  EXPECT_TRUE(container->Resolve<Debug::DebugOptions::RuntimeOptions>()->Options().empty());
  EXPECT_TRUE(container->Resolve<Debug::DebugOptions::ToggleOptions>()->Options().empty());
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Time Scale"));
  EXPECT_EQ(platform::Time::timeScale(), timeScale);
}

TEST(DebugPanelModule, InADebugBuildTheOptionsAreKeptAndTheStoredTimeScaleApplied) {
  platform::testing::EngineHarness harness;
  platform::Application::OverrideBuild(platform::BuildKind::Debug, platform::RuntimePlatform::Android);
  // Stored before Prepare, because adding the option there reads the preference and applies it
  // straight away.
  platform::PlayerPrefs::SetFloat("Time Scale", 0.5f);
  auto container = platform::di::DiContainer::Create();
  DebugPanelInstaller installer;
  installer.SetContainer(container);
  installer.InstallBindings();
  container->ResolveRoots();
  EXPECT_NE(container->Resolve<IDebugPanelFactory>(), nullptr);
  EXPECT_EQ(container->Resolve<DebugTabSettings>()->ids.size(), 4u) << "the shipped tab ids";
  auto initializer = installer.ModuleInitializer();
  container->Inject(*initializer);
  initializer->Prepare();
  auto runtime = container->Resolve<Debug::DebugOptions::RuntimeOptions>();
  ASSERT_EQ(runtime->Options().size(), 2u);
  EXPECT_EQ(runtime->Options()[0]->Name(), "Time Scale");
  EXPECT_EQ(runtime->Options()[1]->Name(), "Panel alpha");
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  // Nothing is stored under "Panel alpha", so the controller ends up with the option's default of
  // 1.
  EXPECT_FLOAT_EQ(container->Resolve<DebugPanelAlphaController>()->Value(), 1.0f);
  EXPECT_EQ(container->Resolve<Debug::DebugOptions::ToggleOptions>()->Options().size(), 1u);
  // The time scale is global, so it is set back to normal speed for the code that follows.
  platform::Time::SetTimeScale(1.0f);
}

// The controller keeps the last value. 0.5 is set without a view and handed over by SetInstance;
// once the view is there, 0.25 reaches it directly.
TEST(DebugViewParameterController, HandsItsValueToTheViewWhenBothExist) {
  platform::testing::EngineHarness harness;
  struct AlphaView : DebugViewParameter<float> {
    // No alpha used here is -1, so this value would mean that ApplyValue was never called.
    float applied = -1;
    void ApplyValue(float value) override { applied = value; }
  };
  DebugPanelAlphaController controller;
  controller.SetNewAlpha(0.5f);  // no view yet: kept
  auto object = platform::GameObject::Create("Panel");
  auto* view = object->AddComponent<AlphaView>();
  controller.SetInstance(platform::Ref<DebugViewParameter<float>>::FromThis(view));
  EXPECT_EQ(view->applied, 0.5f);
  controller.SetNewAlpha(0.25f);
  EXPECT_EQ(view->applied, 0.25f);
}

}  // namespace
}  // namespace Cadmora::DebugPanel
