/*
 * Checks two helpers that tie engine objects to the container. FromResourceSettings binds a
 * settings type to an asset found by folder and type name, tested against JSON files written into
 * the harness's data folder. InjectableView makes a component register itself in the parent of the
 * container that injected it, tested with a scene container below an app container. Both halves
 * also pin down when a mistake is reported: at installation, at resolving, on waking or on
 * starting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/commands/from_resource_settings.h"
#include "framework/commands/injectable_view.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

namespace commandstest {

// The default of 1.0 differs from both files (0.25 and 0.75), so a load that read nothing would
// show in the test.
struct VolumeSettings : platform::Object {
  float volume = 1.0f;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("volume", volume); }
};

struct ISceneThing {
  virtual ~ISceneThing() = default;
};

struct SceneView : Cadmora::Lazy::InjectableView<SceneView> {
  std::shared_ptr<ISceneThing> thing;  // from the scene's own container
  void Reflect(platform::reflect::Reflector& r) override {
    InjectableView::Reflect(r);
    // Optional, so that the view can also be created from the app container, where no ISceneThing
    // is bound.
    r.InjectOptional(thing);
  }
};

struct SceneThing : ISceneThing {};

}  // namespace commandstest

VANTRELS_REGISTER_AS(commandstest::SceneView, platform::Component, "CommandsTestSceneView");

namespace commandstest {
namespace {

using platform::di::DiContainer;

class ResourceSettings : public ::testing::Test {
 protected:
  // The files are written before the root is set, so the resources folder is complete when it is
  // first used.
  ResourceSettings() {
    root = harness.dataPath() / "resources";
    Write("Settings/VolumeSettings.json", R"({"volume": 0.25})");
    Write("Audio/VolumeSettings.json", R"({"volume": 0.75})");
    platform::Resources::SetRoot(root);
  }
  // The root is static state and would otherwise still point to this test's folder in the next
  // one.
  ~ResourceSettings() override { platform::Resources::SetRoot({}); }

  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }

  platform::testing::EngineHarness harness;
  std::filesystem::path root;
  std::shared_ptr<DiContainer> container = DiContainer::Create();
};

struct PathCase {
  const char* name;
  const char* path;
  float volume;
};

class ResourceSettingsPaths : public ResourceSettings, public ::testing::WithParamInterface<PathCase> {};

// An empty path expects 0.25, the value in the Settings folder; "Audio" expects 0.75 from its own
// file. Resolving twice must give the same pointer, not just equal values.
TEST_P(ResourceSettingsPaths, LoadsTheAssetNamedAfterItsTypeAsOneNonLazyInstance) {
  Cadmora::Commands::FromResourceSettings(container->Bind<VolumeSettings>(), GetParam().path);
  container->ResolveRoots();
  auto settings = container->Resolve<VolumeSettings>();
  EXPECT_FLOAT_EQ(settings->volume, GetParam().volume);
  EXPECT_EQ(settings, container->Resolve<VolumeSettings>());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResourceSettingsPaths,
                         ::testing::Values(PathCase{"NoPath", "", 0.25f}, PathCase{"OwnFolder", "Audio", 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The binding call stands outside the try block on purpose: it has to succeed, and only
// ResolveRoots may throw.
TEST_F(ResourceSettings, AMissingAssetIsAnErrorWhenTheBindingIsResolved) {
  Cadmora::Commands::FromResourceSettings(container->Bind<VolumeSettings>(), "Nowhere");
  try {
    container->ResolveRoots();
    FAIL() << "no error";
  } catch (const platform::di::InjectionError& e) {
    EXPECT_STREQ(e.what(), "Could not load the resource 'Nowhere/VolumeSettings' for 'commandstest.VolumeSettings'.");
  }
}

// Unlike a missing asset, an unsuitable type is refused right away, without ResolveRoots.
TEST_F(ResourceSettings, ABindingWithoutASettingsAssetTypeIsAnErrorAtInstallation) {
  EXPECT_THROW(Cadmora::Commands::FromResourceSettings(container->Bind<ISceneThing>()), platform::di::InjectionError);
}

class InjectableViews : public ::testing::Test {
 protected:
  InjectableViews() {
    scene->Bind<ISceneThing>().To<SceneThing>().AsSingle();
    prototype->AddComponent<SceneView>();
    scene->ResolveRoots();
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<DiContainer> app = DiContainer::Create();
  // Declared after app, since its initializer uses app as the parent.
  std::shared_ptr<DiContainer> scene = DiContainer::Create(app);
  std::shared_ptr<platform::GameObject> prototype = platform::GameObject::CreateDetached("View");
};

// Resolved from app although scene created the copy: the registration goes one level up, while the
// injected thing comes from the scene.
TEST_F(InjectableViews, ACreatedViewRegistersInTheParentContainerAndIsInjected) {
  auto copy = scene->InstantiatePrefab(*prototype);
  auto* view = copy->GetComponent<SceneView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(app->Resolve<SceneView>().get(), view);
  EXPECT_EQ(view->Container, scene);
  EXPECT_NE(view->thing, nullptr);
}

// Destruction takes effect in the next frame, hence the Step before looking. The second copy
// proves that the old registration does not block a new one.
TEST_F(InjectableViews, ADestroyedViewLeavesTheParentContainer) {
  auto copy = scene->InstantiatePrefab(*prototype);
  platform::Object::Destroy(copy);
  harness.Step(1);
  EXPECT_EQ(app->TryResolve<SceneView>(), nullptr);
  auto again = scene->InstantiatePrefab(*prototype);
  EXPECT_EQ(app->Resolve<SceneView>().get(), again->GetComponent<SceneView>());
}

// AddComponent wakes the view while it has no container. That alone is no error, because injection
// may still follow before the view starts in the next frame.
TEST_F(InjectableViews, AViewThatWokeBeforeItsContainerRegistersWhenItStarts) {
  auto object = platform::GameObject::Create("Early");
  auto* view = object->AddComponent<SceneView>();
  EXPECT_FALSE(harness.HasLogContaining("without a container"));
  scene->InjectGameObject(*object);
  harness.Step(1);
  EXPECT_EQ(app->Resolve<SceneView>().get(), view);
}

TEST_F(InjectableViews, AViewThatNeverGetsAContainerIsAnErrorWhenItStarts) {
  platform::GameObject::Create("Orphan")->AddComponent<SceneView>();
  harness.Step(1);
  EXPECT_TRUE(harness.HasLogContaining("'commandstest.SceneView' was created without a container to register in."));
}

TEST_F(InjectableViews, AContainerWithoutParentIsAnErrorAndRegistersNothing) {
  app->InstantiatePrefab(*prototype);
  harness.Step(1);
  EXPECT_EQ(app->TryResolve<SceneView>(), nullptr);
  size_t errors = 0;
  // Each comparison adds 0 or 1, so the sum is the number of log entries with this text.
  for (auto& entry : harness.logs())
    errors += entry.text.find(
                  "The container of 'commandstest.SceneView' has no parent container to register the "
                  "view in.") != std::string::npos;
  EXPECT_EQ(errors, 1u);  // reported when it woke, not again when it started
}

}  // namespace
}  // namespace commandstest
