/*
 * Checks that components made by the container have their services before they wake, whether they
 * come from a new object, a copied prototype or a template file. Probe records in Awake whether
 * its service was there, so the order of the two steps stays visible afterwards. The fixture binds
 * that service, writes a template with a nested Probe and sets the resources root. The last test
 * works without the fixture and lets engine frames drive a service.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/di/di_container.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"
#include "tests/platform/di/di_test_types.h"

namespace ditest {

// Notes whether its services were there when it woke.
struct Probe : platform::Component {
  std::shared_ptr<INamed> named;
  bool injectedAtAwake = false;
  void Reflect(platform::reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Inject(named);
  }
  // The flag is taken at the moment of waking, so a service that is injected later cannot make it
  // true.
  void Awake() override { injectedAtAwake = named != nullptr; }
};

}  // namespace ditest

// The registered name is the one a template gives as its component "type", and it also becomes the
// name of a game object created for a Probe.
VANTRELS_REGISTER_AS(ditest::Probe, platform::Component, "DiTestProbe");

namespace ditest {
namespace {

using platform::di::DiContainer;

class GameObjectBindings : public ::testing::Test {
 protected:
  GameObjectBindings() {
    container->Bind<INamed>().To<Greeter>().AsSingle();
    root = harness.dataPath() / "resources";
    std::filesystem::create_directories(root / "Probes");
    // The Probe sits on the child "Inner" and not on the root, so the tests have to find it by
    // searching down the copy.
    std::ofstream(root / "Probes/Pair.json") << R"({"name": "Pair",
      "children": [{"name": "Inner", "components": [{"type": "DiTestProbe"}]}]})";
    platform::Resources::SetRoot(root);
  }
  // The root is set through a static call and outlives the fixture, so it is cleared here.
  ~GameObjectBindings() override { platform::Resources::SetRoot({}); }

  // Members are destroyed in reverse order, so the container and the instances it holds go before
  // the engine harness does.
  platform::testing::EngineHarness harness;
  std::filesystem::path root;
  std::shared_ptr<DiContainer> container = DiContainer::Create();
};

TEST_F(GameObjectBindings, NewComponentOnNewGameObjectIsInjectedBeforeItWakes) {
  container->Bind<Probe>().FromNewComponentOnNewGameObject().AsSingle();
  auto probe = container->Resolve<Probe>();
  ASSERT_NE(probe->gameObject(), nullptr);
  EXPECT_EQ(probe->gameObject()->name(), "DiTestProbe");
  EXPECT_TRUE(probe->injectedAtAwake);
  // AsSingle makes the second resolve return the same component, with no second game object.
  EXPECT_EQ(container->Resolve<Probe>(), probe);
}

TEST_F(GameObjectBindings, InstantiatePrefabInjectsEveryComponentOfTheCopyUnderItsParent) {
  auto prototype = platform::GameObject::CreateDetached("Proto");
  prototype->AddComponent<Probe>();
  auto child = platform::GameObject::CreateDetached("Child");
  child->AddComponent<Probe>();
  child->transform()->SetParent(prototype->transform(), false);
  auto parent = platform::GameObject::Create("Parent");

  auto copy = container->InstantiatePrefab(*prototype, parent->transform());
  EXPECT_EQ(copy->Parent(), parent.get());
  auto probes = copy->GetComponentsInChildren<Probe>();
  // One Probe is on the copied root and one on its child, so injection has to reach the whole
  // hierarchy.
  ASSERT_EQ(probes.size(), 2u);
  for (auto* p : probes) EXPECT_TRUE(p->injectedAtAwake);
  EXPECT_EQ(prototype->GetComponent<Probe>()->named, nullptr);  // the template itself is untouched
}

TEST_F(GameObjectBindings, ComponentInNewPrefabResourceIsTheFirstOfItsTypeInTheCopy) {
  // The path is relative to the resources root and leaves out the ".json" of the file.
  container->Bind<Probe>().FromComponentInNewPrefabResource("Probes/Pair").AsSingle();
  auto probe = container->Resolve<Probe>();
  EXPECT_EQ(probe->gameObject()->name(), "Inner");
  EXPECT_TRUE(probe->injectedAtAwake);
}

TEST_F(GameObjectBindings, InstantiatePrefabResourceCopiesTheTemplateAtThePath) {
  auto copy = container->InstantiatePrefabResource("Probes/Pair");
  auto* probe = copy->GetComponentInChildren<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->injectedAtAwake);
  EXPECT_THROW(container->InstantiatePrefabResource("Probes/None"), platform::di::InjectionError);
}

struct ResourceErrorCase {
  const char* name;
  std::function<void(DiContainer&)> bind;
  const char* text;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from the fixture.
class ResourceErrors : public GameObjectBindings, public ::testing::WithParamInterface<ResourceErrorCase> {};

TEST_P(ResourceErrors, NameThePathAndTheType) {
  // Binding to a path that does not exist must succeed, since this call is outside the try block;
  // the load is attempted at Resolve.
  GetParam().bind(*container);
  try {
    container->Resolve<Probe>();
    // FAIL records the failure and returns from the test, so it does not land in the catch below.
    FAIL() << "no error";
  } catch (const platform::di::InjectionError& e) {
    // Both sides are C strings, and EXPECT_EQ would compare their addresses instead of their text.
    EXPECT_STREQ(e.what(), GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceErrors,
    ::testing::Values(
        ResourceErrorCase{"MissingTemplate",
                          [](DiContainer& c) { c.Bind<Probe>().FromComponentInNewPrefabResource("Probes/None"); },
                          "Could not load the template 'Probes/None' for 'ditest.Probe'."},
        ResourceErrorCase{"MissingResource", [](DiContainer& c) { c.Bind<Probe>().FromResource("Probes/None"); },
                          "Could not load the resource 'Probes/None' for 'ditest.Probe'."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiContainerFrames, TickAndLateTickRunEveryFrameUntilDisposed) {
  platform::testing::EngineHarness harness;
  auto c = DiContainer::Create();
  auto journal = std::make_shared<Journal>();
  c->BindInstance(journal);
  c->BindInterfacesTo<FirstService>().AsSingle();
  c->Initialize();
  // The test never calls Tick itself. After Initialize each engine frame runs Tick and then
  // LateTick, so two frames add four lines.
  harness.Step(2);
  c->Dispose();
  // This frame comes after Dispose and must add nothing, which leaves "first.Dispose" as the last
  // line.
  harness.Step(1);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"first.Initialize", "first.Tick", "first.LateTick", "first.Tick",
                                                      "first.LateTick", "first.Dispose"}));
}

}  // namespace
}  // namespace ditest
