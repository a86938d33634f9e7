// The analytics modules: how they are found, which are active in which build,
// what the shipped settings make them report, and the whole fan-out installed
// as at start-up.
#include <gtest/gtest.h>

#include "framework/modules/app_context.h"
#include "framework/modules/context_installers_holder.h"
#include "platform/core/application.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"
#include "platform/vendors/android_system_settings.h"
#include "platform/vendors/app_analytics.h"
#include "services/analytics/analytics.h"
#include "services/analytics/appsflyer/apps_flyer_analytics_installer.h"
#include "services/analytics/facebook/analytics_facebook_platform_installer.h"

namespace Cadmora::Analytics::Testing {
namespace {

using Core::BuildType;
using Core::PlatformType;
using Core::Priority;
using Core::Modules::IModuleInstaller;
using platform::BuildKind;
using platform::LogLevel;
using platform::RuntimePlatform;
using platform::vendors::AppAnalytics;

// The analytics modules found by discovery and active under the running build, in installation order.
std::vector<std::shared_ptr<IModuleInstaller>> ActiveAnalyticsModules() {
  std::vector<const platform::reflect::TypeInfo*> candidates;
  // rfind with position 0 tests for a prefix. It accepts "Cadmora.Analytics" itself and names such
  // as "Cadmora.Analytics.DebugLog", and keeps modules of other libraries out of the expected
  // lists.
  for (const auto* info :
       platform::reflect::TypeRegistry::Instance().DerivedFrom(typeid(Core::Modules::ModuleInstaller)))
    if (info->library.rfind("Cadmora.Analytics", 0) == 0) candidates.push_back(info);
  // The same selection the application uses, so the result depends on the build in force at the
  // time of the call. Override the build first.
  return Core::AppContext::FindModules(candidates);
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<IModuleInstaller>>& modules) {
  std::vector<std::string> names;
  for (const auto& module : modules) names.push_back(module->Name());
  return names;
}

// One row for each module. The type is the registry key and also the test's name suffix; the name
// is compared with both the registered library and the module's own Name().
struct ModuleCase {
  std::string type;
  std::string name;
  Priority priority;
  BuildType build;
  PlatformType platform;
  // Whether ModuleInitializer() returns an object, which start-up code then injects and prepares.
  bool hasStartHook;
};

class AnalyticsModuleTableTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(AnalyticsModuleTableTest, IsDiscoveredWithItsNameFiltersAndStartHook) {
  // Looks the module up by its type name, as discovery has no compile-time reference to it. The
  // registration must exist and carry a factory before the module can be created and asked for its
  // filters.
  const auto* info = platform::reflect::TypeRegistry::Instance().Find(GetParam().type);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->factory);
  EXPECT_EQ(info->library, GetParam().name);
  auto module = std::dynamic_pointer_cast<IModuleInstaller>(info->factory());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Name(), GetParam().name);
  EXPECT_EQ(module->priority(), GetParam().priority);
  EXPECT_EQ(module->SupportedBuildType(), GetParam().build);
  EXPECT_EQ(module->SupportedPlatformType(), GetParam().platform);
  EXPECT_EQ(module->ModuleInitializer() != nullptr, GetParam().hasStartHook);
}

// These filters explain the lists in the build table below: DebugLog needs a debug build, the
// three vendor modules need a mobile platform, and the analytics module is active everywhere.
INSTANTIATE_TEST_SUITE_P(Modules, AnalyticsModuleTableTest,
                         ::testing::Values(ModuleCase{"AnalyticsInstaller", "Cadmora.Analytics", Priority::High,
                                                      BuildType::Any, PlatformType::Any, false},
                                           ModuleCase{"DebugLogAnalyticsInstaller", "Cadmora.Analytics.DebugLog",
                                                      Priority::Simple, BuildType::Debug, PlatformType::Any, false},
                                           ModuleCase{"AnalyticsFacebookPlatformInstaller",
                                                      "Cadmora.Analytics.Facebook", Priority::Simple, BuildType::Any,
                                                      PlatformType::Mobile, true},
                                           ModuleCase{"FirebaseAnalyticsInstaller", "Cadmora.Analytics.Firebase",
                                                      Priority::Simple, BuildType::Any, PlatformType::Mobile, true},
                                           ModuleCase{"AppsFlyerAnalyticsInstaller", "Cadmora.Analytics.AppsFlyer",
                                                      Priority::Simple, BuildType::Any, PlatformType::Mobile, true}),
                         [](const auto& info) { return info.param.type; });

struct BuildCase {
  std::string label;
  BuildKind build;
  RuntimePlatform platform;
  // Compared as a vector, so the order counts as well as the names: the High priority module
  // first, then the Simple ones, which here come out alphabetically.
  std::vector<std::string> active;
};

class AnalyticsBuildsTest : public ::testing::TestWithParam<BuildCase> {
 protected:
  // The override is static and outlives the fixture. Left in place, it would change which modules
  // later tests find.
  void TearDown() override { platform::Application::ClearBuildOverride(); }
  platform::testing::EngineHarness harness;
};

TEST_P(AnalyticsBuildsTest, EachBuildHasExactlyThePlatformsOfItsActiveModules) {
  // Must come before the modules are collected, because the filters are applied during that
  // search.
  platform::Application::OverrideBuild(GetParam().build, GetParam().platform);
  EXPECT_EQ(Names(ActiveAnalyticsModules()), GetParam().active);
}

// The four builds cover both filters. Going from debug to release on Android removes only
// DebugLog; going from Android to the editor removes AppsFlyer, Facebook and Firebase.
INSTANTIATE_TEST_SUITE_P(
    Builds, AnalyticsBuildsTest,
    ::testing::Values(BuildCase{"ShippedReleaseOnAndroid",
                                BuildKind::Release,
                                RuntimePlatform::Android,
                                {"Cadmora.Analytics", "Cadmora.Analytics.AppsFlyer", "Cadmora.Analytics.Facebook",
                                 "Cadmora.Analytics.Firebase"}},
                      BuildCase{"DebugOnAndroid",
                                BuildKind::Debug,
                                RuntimePlatform::Android,
                                {"Cadmora.Analytics", "Cadmora.Analytics.AppsFlyer", "Cadmora.Analytics.DebugLog",
                                 "Cadmora.Analytics.Facebook", "Cadmora.Analytics.Firebase"}},
                      BuildCase{"DebugInTheEditor",
                                BuildKind::Debug,
                                RuntimePlatform::Editor,
                                {"Cadmora.Analytics", "Cadmora.Analytics.DebugLog"}},
                      BuildCase{
                          "ReleaseInTheEditor", BuildKind::Release, RuntimePlatform::Editor, {"Cadmora.Analytics"}}),
    [](const auto& info) { return info.param.label; });

// The modules of a debug phone build installed into one container, as the
// application's context does, over the shipped settings assets.
class AnalyticsStartUpTest : public ::testing::Test {
 protected:
  // Recorded events and system settings are static, so they are reset before anything can use
  // them. The build is overridden before the modules are searched for, and the modules are
  // collected but not installed, so a test can check them first.
  void SetUp() override {
    AppAnalytics::ClearRecorded();
    platform::vendors::AndroidSystemSettings::Reset();
    platform::Application::OverrideBuild(BuildKind::Debug, RuntimePlatform::Android);
    modules = ActiveAnalyticsModules();
    // Gives the two vendor modules clients owned by this test. This has to happen before Install,
    // so that the modules are installed with clients whose calls and events the test can read.
    for (auto& module : modules) {
      if (auto* appsFlyer = dynamic_cast<AppsFlyerAnalyticsInstaller*>(module.get())) appsFlyer->Client = attribution;
      if (auto* facebook = dynamic_cast<AnalyticsFacebookPlatformInstaller*>(module.get())) facebook->Client = social;
    }
    // Installed before any module, so the signal bus is already in the container when their
    // bindings are resolved.
    platform::di::SignalBus::Install(*container);
  }
  void TearDown() override {
    // Disposed before the records are cleared, so an event recorded during disposal does not reach
    // the next test.
    container->Dispose();
    AppAnalytics::ClearRecorded();
    platform::Application::ClearBuildOverride();
  }

  // Follows the start-up order: bindings first, then the roots that depend on them, then their
  // initialisation. Start hooks are not run here; the tests that need them do it themselves.
  void Install() {
    Core::AppContext::InstallModules(*container, modules);
    container->ResolveRoots();
    container->Initialize();
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::vendors::AttributionClient> attribution = platform::vendors::AttributionClient::Create();
  std::shared_ptr<platform::vendors::SocialClient> social = platform::vendors::SocialClient::Create();
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::vector<std::shared_ptr<IModuleInstaller>> modules;
};

TEST_F(AnalyticsStartUpTest, TheShippedPlaceholderSettingsGiveTheSetUpWarningsAndNoError) {
  // Verification runs on the collected modules alone, without Install. The warnings are compared
  // as a whole list, so an extra, missing or reordered one fails; they follow the installation
  // order, with two from AppsFlyer.
  Core::AppContext::VerifyModules(modules);
  EXPECT_EQ(harness.LogTexts(LogLevel::Warning),
            (std::vector<std::string>{"AppsFlyer configuration parameters is missing. Appsflyer will not work properly",
                                      "AppsFlyer developer key is missing",
                                      "Facebook app id is missing. Facebook will not work properly",
                                      "Firebase configuration file is missing. Firebase will not work properly"}));
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
}

TEST_F(AnalyticsStartUpTest, PlatformsAreInjectedInInstallationOrderAndAllReceiveAnUntaggedEvent) {
  Install();
  // Platforms belongs to the concrete class, so the interface is cast back to it.
  auto analytics = std::dynamic_pointer_cast<Analytics>(container->Resolve<IAnalytics>());
  ASSERT_NE(analytics, nullptr);
  std::vector<std::vector<std::string>> tags;
  for (const auto& p : analytics->Platforms) tags.push_back(p->Tags());
  // Four platforms for five modules: the analytics module provides the service and adds no
  // platform of its own. The order of the rest is the installation order.
  EXPECT_EQ(tags, (std::vector<std::vector<std::string>>{
                      {"af", "appsflyer"}, {"DebugLog", "dl"}, {"Facebook", "fb"}, {"firebase", "fr"}}));

  // No tag is given, so the event is offered to all four platforms. Each is checked by its own
  // trace: the attribution client, the debug log line, the recorded events, and for Facebook the
  // absence of any event.
  container->Resolve<IAnalytics>()->TrackGameEvent("LevelStarted", {{"level", 1}});
  ASSERT_EQ(attribution->SentEvents().size(), 1u);
  EXPECT_TRUE(harness.HasLog("Debug Analytics: <color=green>LevelStarted: ('level' = '1')</color>"));
  ASSERT_EQ(AppAnalytics::Recorded().size(), 1u);
  EXPECT_TRUE(social->AppEvents().empty());  // never initialised: no app id in the shipped settings
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
}

TEST_F(AnalyticsStartUpTest, TheStartHooksReportTheAppOpenAndLeaveUnconfiguredClientsAlone) {
  Install();
  auto holder = container->Resolve<Core::Modules::ContextInstallersHolder>();
  for (auto& initializer : holder->ModuleInitializers()) {
    // The hooks come from the holder without their dependencies, so each must be injected before
    // Prepare is called.
    container->Inject(*initializer);
    initializer->Prepare();
  }
  // Gives work that a hook may have put off time to run, so the checks below also cover late calls
  // and errors.
  harness.StepSeconds(2);
  // An exact comparison: one app_open without parameters, and nothing else recorded by
  // installation or the other hooks.
  EXPECT_EQ(AppAnalytics::Recorded(), (std::vector<platform::vendors::AnalyticsEvent>{{"app_open", {}}}));
  // Without the keys in the shipped settings the hooks must not initialise either client.
  EXPECT_EQ(attribution->InitCalls(), 0);
  EXPECT_EQ(social->InitCalls(), 0);
  EXPECT_TRUE(harness.LogTexts(LogLevel::Error).empty());
  EXPECT_TRUE(harness.LogTexts(LogLevel::Exception).empty());
}

TEST_F(AnalyticsStartUpTest, AFailingAppOpenIsLoggedAndTheStartGoesOn) {
  Install();
  // Set after Install and just before the hooks, so the call that fails is the app open event.
  AppAnalytics::FailNextCall("no analytics today");
  auto holder = container->Resolve<Core::Modules::ContextInstallersHolder>();
  for (auto& initializer : holder->ModuleInitializers()) {
    container->Inject(*initializer);
    // The exception must be caught inside the hook. If it escaped, the hooks after it in this loop
    // would not be prepared.
    EXPECT_NO_THROW(initializer->Prepare());
  }
  // Exactly one entry: the failure is logged once, and the remaining hooks add no exception of
  // their own.
  ASSERT_EQ(harness.LogTexts(LogLevel::Exception).size(), 1u);
  EXPECT_NE(harness.LogTexts(LogLevel::Exception)[0].find("no analytics today"), std::string::npos);
}

}  // namespace
}  // namespace Cadmora::Analytics::Testing
