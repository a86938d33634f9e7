/*
 * Follows game modules from discovery to start. FindModules filters candidate types by build and
 * platform and sorts them, VerifyModules logs their errors, InstallModules runs their bindings,
 * and a holder collects the start hooks that StartModulesCommand prepares. Small fake modules
 * stand in for real ones and write to one shared event list, which the fixture clears before each
 * test. Log lines caught by the harness are the other thing the tests compare.
 */
#include <gtest/gtest.h>

#include "framework/modules/app_context.h"
#include "framework/modules/context_installers_holder.h"
#include "framework/modules/start_modules_command.h"
#include "platform/core/application.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

using namespace Cadmora::Core;
using namespace Cadmora::Core::Modules;
using platform::reflect::TypeRegistry;

namespace {

// Global because FindModules creates modules from type information, which leaves a test no chance
// to hand them a list of its own.
std::vector<std::string> events;

// A stand-in module whose traits a test sets through its template arguments.
template <int Id, Priority P, BuildType B = BuildType::Any, PlatformType Pl = PlatformType::Any>
class StandIn : public ModuleInstaller {
 public:
  // The Id also makes each alias below a distinct type, even where the other traits are equal, so
  // each can be registered separately.
  std::string Name() const override { return "M" + std::to_string(Id); }
  Priority priority() const override { return P; }
  BuildType SupportedBuildType() const override { return B; }
  PlatformType SupportedPlatformType() const override { return Pl; }
  void InstallBindings() override { events.push_back("install M" + std::to_string(Id)); }
};

using Core5 = StandIn<1, Priority::Highest>;
using Configs10 = StandIn<2, Priority::High>;
using Analytics10 = StandIn<3, Priority::High>;
using Simple100 = StandIn<4, Priority::Simple>;
using DebugOnly = StandIn<5, Priority::Low, BuildType::Debug>;
using MobileOnly = StandIn<6, Priority::Simple, BuildType::Any, PlatformType::Mobile>;
using EditorOnly = StandIn<7, Priority::Simple, BuildType::Any, PlatformType::Editor>;

// Covers both failure paths. Verification gets one error, then none, then two, which must come out
// as three messages; installation gets an exception.
class Failing : public ModuleInstaller {
 public:
  std::string Name() const override { return "Failing"; }
  void InstallBindings() override { throw std::runtime_error("cannot bind"); }
  std::vector<ModuleVerificationResult> FindModuleErrors() override {
    return {ModuleVerificationResult::HasError("first"), ModuleVerificationResult::NoErrors(),
            ModuleVerificationResult::HasErrors({"second", "third"})};
  }
};

class Initializer : public IModuleInitializer {
 public:
  explicit Initializer(std::string name, bool fail = false) : name_(std::move(name)), fail_(fail) {}
  void Prepare() override {
    // Throws before the event is recorded, so a failed prepare leaves no trace in the list.
    if (fail_) throw std::runtime_error("prepare failed");
    events.push_back("prepare " + name_);
  }

 private:
  std::string name_;
  bool fail_;
};

class WithHook : public ModuleInstaller {
 public:
  int reads = 0;
  bool failing = false;
  std::string name = "Hooked";
  std::string Name() const override { return name; }
  void InstallBindings() override {}
  // Counts its calls so a test can prove that the hook is read once. The initializer copies name
  // and failing at this moment, so both must be set before a holder is built from the module.
  std::shared_ptr<IModuleInitializer> ModuleInitializer() override {
    ++reads;
    return std::make_shared<Initializer>(name, failing);
  }
};

// Registered under a library outside the game's, so the real discovery never sees them.
const auto registrations = [] {
  // The type travels as an empty tag value, since a lambda called in the ordinary way can only
  // deduce its types from arguments. The whole block runs during static initialization, before the
  // first test.
  auto reg = [](auto tag, const char* name, int position) {
    using T = typename decltype(tag)::type;
    platform::reflect::RegisterType<T, ModuleInstaller>(name).Library("Tests.Modules").Position(position);
  };
  // The positions deliberately disagree with the priorities. M3 comes before M2 though both are
  // High, so the expected M3,M2 shows that ties keep their discovery order.
  reg(std::type_identity<Simple100>{}, "TestSimple100", 1);
  reg(std::type_identity<Analytics10>{}, "TestAnalytics10", 2);
  reg(std::type_identity<Configs10>{}, "TestConfigs10", 3);
  reg(std::type_identity<DebugOnly>{}, "TestDebugOnly", 4);
  reg(std::type_identity<MobileOnly>{}, "TestMobileOnly", 5);
  reg(std::type_identity<Core5>{}, "TestCore5", 6);
  reg(std::type_identity<EditorOnly>{}, "TestEditorOnly", 7);
  return true;
}();

std::vector<const platform::reflect::TypeInfo*> StandIns() {
  std::vector<const platform::reflect::TypeInfo*> out;
  // Keeps the registry's order, on which the expected results for equal priorities depend.
  for (auto* info : TypeRegistry::Instance().DerivedFrom(typeid(ModuleInstaller)))
    if (info->library == "Tests.Modules") out.push_back(info);
  return out;
}

std::string Names(const std::vector<std::shared_ptr<IModuleInstaller>>& modules) {
  std::string out;
  for (auto& m : modules) out += (out.empty() ? "" : ",") + m->Name();
  return out;
}

class ModuleSystem : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  // The override is static and would otherwise carry over into whichever test runs next.
  void TearDown() override { platform::Application::ClearBuildOverride(); }
  platform::testing::EngineHarness harness;
};

}  // namespace

TEST_F(ModuleSystem, DiscoveryKeepsTheActiveModulesInStablePriorityOrder) {
  // Release on Android drops M5 (debug only) and M7 (editor only). The debug build brings M5 back
  // in last place because its priority is Low, and the editor swaps M6 for M7.
  struct Case {
    platform::BuildKind build;
    platform::RuntimePlatform platform;
    const char* expected;
  };
  // Candidates are discovered in the order M4, M3, M2, M5, M6, M1, M7.
  const Case cases[] = {
      {platform::BuildKind::Release, platform::RuntimePlatform::Android, "M1,M3,M2,M4,M6"},
      {platform::BuildKind::Debug, platform::RuntimePlatform::Android, "M1,M3,M2,M4,M6,M5"},
      {platform::BuildKind::Release, platform::RuntimePlatform::Editor, "M1,M3,M2,M4,M7"},
  };
  for (const auto& c : cases) {
    platform::Application::OverrideBuild(c.build, c.platform);
    // Without this, a line logged for an earlier row could satisfy the check for the current one.
    harness.ClearLogs();
    auto modules = AppContext::FindModules(StandIns());
    EXPECT_EQ(Names(modules), c.expected);
    EXPECT_TRUE(harness.HasLog("<color=green>Active modules ordered by priority: " + [&] {
      std::string s = c.expected;
      // Turns "M1,M3" into "M1, M3" as the log prints it. Moving on by two skips the comma just
      // written, which find would otherwise match again for ever.
      for (size_t p = 0; (p = s.find(',', p)) != std::string::npos; p += 2) s.replace(p, 1, ", ");
      return s;
    }() + "</color>"));
  }
}

TEST_F(ModuleSystem, OnlyTheGameLibrariesAreSearched) {
  // A library needs a dot and more after the family name: "Game.Flow" passes and "Game" does not.
  // Case matters too.
  const std::pair<const char*, bool> cases[] = {{"Cadmora.Saves", true},  {"NorwickGames.Input", true},
                                                {"Game.Flow", true},      {"Game", false},
                                                {"cadmora.saves", false}, {"Tests.Modules", false}};
  for (auto& [library, searched] : cases) EXPECT_EQ(AppContext::IsGameLibrary(library), searched) << library;
}

TEST_F(ModuleSystem, NoModulesGiveAnEmptyGreenLine) {
  EXPECT_TRUE(AppContext::FindModules({}).empty());
  EXPECT_TRUE(harness.HasLog("<color=green>Active modules ordered by priority: </color>"));
}

TEST_F(ModuleSystem, VerificationReportsEveryErrorUnderOneRedLineAndInstallationGoesOn) {
  std::vector<std::shared_ptr<IModuleInstaller>> modules{std::make_shared<Failing>(), std::make_shared<Simple100>()};
  AppContext::VerifyModules(modules);
  EXPECT_EQ(
      harness.LogTexts(platform::LogLevel::Error),
      (std::vector<std::string>{"<color=red>Some modules wasn't set up correctly, fix following errors:</color>"}));
  // The heading is logged as an error but the single messages as info, so they are looked up
  // separately.
  auto info = harness.LogTexts(platform::LogLevel::Info);
  EXPECT_NE(std::find(info.begin(), info.end(), "<color=red>third</color>"), info.end());
  // rfind with position 0 can only match at the start, so this counts the lines that begin in red:
  // first, second and third.
  EXPECT_EQ(std::count_if(info.begin(), info.end(), [](auto& s) { return s.rfind("<color=red>", 0) == 0; }), 3);

  harness.ClearLogs();
  auto container = platform::di::DiContainer::Create();
  AppContext::InstallModules(*container, modules);
  // Failing comes first in the list and throws, yet M4 is still installed.
  EXPECT_EQ(events, (std::vector<std::string>{"install M4"}));
  auto errors = harness.LogTexts(platform::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error installing Failing module. Exception details:\r\n", 0), 0u);
  EXPECT_NE(errors[0].find("cannot bind"), std::string::npos);
}

TEST_F(ModuleSystem, StartHooksAreReadOnceAndPreparedInOrderUntilOneFails) {
  auto a = std::make_shared<WithHook>();
  a->name = "A";
  auto b = std::make_shared<WithHook>();
  b->name = "B";
  b->failing = true;
  auto c = std::make_shared<WithHook>();
  c->name = "C";
  std::vector<std::shared_ptr<IModuleInstaller>> modules{a, std::make_shared<Simple100>(), b, c};
  // The constructor reads the hooks, which is why a has one read before anything is started.
  auto holder = std::make_shared<ContextInstallersHolder>(modules);
  EXPECT_EQ(a->reads, 1);
  auto copy = holder->ModuleInitializers();
  EXPECT_EQ(copy.size(), 3u) << "a module without a hook is skipped";
  copy.clear();
  EXPECT_EQ(holder->ModuleInitializers().size(), 3u) << "callers get a copy";

  StartModulesCommand command;
  command.holder = holder;
  command.container = platform::di::DiContainer::Create();
  auto task = command.Execute();
  EXPECT_TRUE(task.IsFaulted());
  // A is prepared, B throws before it records anything, and C, which comes after B, is not
  // reached.
  EXPECT_EQ(events, (std::vector<std::string>{"prepare A"}));
  EXPECT_TRUE(harness.HasLog(
      "<color=red>Error occured while starting game modules :( See the next error log for details</color>"));
  // Two calls to ModuleInitializers and one Execute have passed by now, and they all used what the
  // holder had stored.
  EXPECT_EQ(a->reads, 1) << "the hook member is read at installation only";
  (void)task.Exception();
}
