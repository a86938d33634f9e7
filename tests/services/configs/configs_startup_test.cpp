// The configuration module in a headless start-up: installed with a test module,
// fetched and applied by the two start-up commands over text assets, with the
// cache written to the data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/modules/app_context.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/json/utf16.h"
#include "platform/testing/engine_harness.h"
#include "platform/vendors/app_analytics.h"
#include "services/configs/fill/configurable_provider.h"
#include "services/configs/fill/configurable_registration.h"
#include "services/configs/module/apply_fetched_configs_command.h"
#include "services/configs/module/configs_module_installer.h"
#include "services/configs/module/init_configs_fetching_command.h"
#include "temp_folder.h"

namespace Cadmora::Configs {
namespace {

namespace fs = std::filesystem;

// The defaults show what the JSON left out: a row such as {"id": 2} sets id and keeps the name
// "unnamed".
struct LevelRow : platform::reflect::Reflectable {
  int id = 0;
  std::string name = "unnamed";
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("id", id);
    r.Field("name", name);
  }
};

// The defaults differ from the wallet asset's values, so coins at 250 proves that the object was
// filled and not merely created.
struct Purse : platform::reflect::Reflectable {
  int coins = 1;
  std::string note;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("coins", coins);
    r.Field("note", note);
  }
};

class StartupTuning : public AutoConfigurable {
 public:
  Purse Wallet;
  std::vector<LevelRow> Levels;
  void DeclareConfigProperties(ConfigProperties& p) override {
    p.Json("Wallet", Wallet, {.Key = "startup_wallet"});
    // With IsMultiConfig the key is a prefix. The assets Level_1 and level_2 both match "level_"
    // and their arrays are joined, giving one row plus two rows in Levels.
    p.Json("Levels", Levels, {.Key = "level_", .IsMultiConfig = true});
  }
};

// Found by discovery. It declares no property, so other start-ups that discover it
// fill nothing and log nothing; PostProcess shows that it was filled.
class IDiscoveredTuning {
 public:
  virtual ~IDiscoveredTuning() = default;
  virtual int PostProcessCount() const = 0;
};
// Counts its PostProcess calls, which is the one visible trace of a fill since it has no
// properties. The count is read through the interface.
class DiscoveredTuning : public AutoConfigurable, public IPostProcessable, public IDiscoveredTuning {
 public:
  int postProcessed = 0;
  void DeclareConfigProperties(ConfigProperties&) override {}
  void PostProcess() override { ++postProcessed; }
  int PostProcessCount() const override { return postProcessed; }
};
// Unlike StartupTuning, this class is not handed to the provider by the test module. This
// registration is its only link to the start-up.
VANTRELS_CONFIGURABLE(DiscoveredTuning).Library("Game.Tests.Configs").Interfaces<IDiscoveredTuning>();

// Carries no data; the type alone selects the commands bound to it.
struct ConfigsTestStartUp : platform::reflect::Reflectable {};

// Binds its own configuration object into the configuration module's list and runs
// the two configuration steps of the start-up on its signal.
class ConfigsTestModule : public Core::Modules::ModuleInstaller {
 public:
  std::string Name() const override { return "Game.Tests.Configs"; }
  // Resolves the configurable provider and the signal bus straight away, so both must already be
  // bound when this runs: the first by the configuration module, the second by Install.
  void InstallBindings() override {
    auto tuning = std::make_shared<StartupTuning>();
    Container().Bind<StartupTuning>().FromInstance(tuning);
    // The bound instance and the one to be filled are the same object, so resolving StartupTuning
    // later shows the filled values.
    Container().Resolve<IConfigurableProvider>()->AddObjectToConfigure(tuning);
    Container().Resolve<platform::di::SignalBus>()->DeclareSignal<ConfigsTestStartUp>();
    Commands::BindSignalToCommand<ConfigsTestStartUp>(Container())
        .To<InitConfigsFetchingCommand>()
        .To<ApplyFetchedConfigsCommand>();
  }
};

void WriteText(const fs::path& path, const std::string& text) {
  // An output stream doesn't create missing folders, so they are made first. The temporary stream
  // below closes at the end of its statement, so the text is on disk when the function returns.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Lays out a small Resources folder for each test and points the static resource root at it. The
// tests then run the whole start-up on those files.
class ConfigsStartupTest : public ::testing::Test {
 protected:
  ConfigsStartupTest() {
    // The recorded events are static and outlive a test. They are cleared before and after, since
    // a test below expects exactly one.
    platform::vendors::AppAnalytics::ClearRecorded();
    // With the cache disabled, values come from the assets. The cache file is still written, and
    // the tests wait for it.
    WriteText(resources.path() / "Settings" / "CacheSettings.json", R"({"isCacheEnabled": false})");
    WriteText(resources.path() / "Configs" / "startup_wallet.txt",
              R"({"_meta": {"abTestName": "purse", "abVariant": "rich"}, "coins": 250, "note": "a<NEWLINE>b"})");
    // The capital letter is deliberate: the asset must still be found under the lower-case prefix
    // "level_".
    WriteText(resources.path() / "Configs" / "Level_1.txt", R"([{"id": 1, "name": "forest"}])");
    WriteText(resources.path() / "Configs" / "level_2.json", R"([{"id": 2}, {"id": 3}])");
    platform::Resources::SetRoot(resources.path());
  }
  ~ConfigsStartupTest() override {
    // Runs before the members are destroyed, so the static root stops pointing at the folder
    // before the folder goes.
    platform::Resources::SetRoot({});
    platform::vendors::AppAnalytics::ClearRecorded();
  }

  std::shared_ptr<platform::di::DiContainer> Install() {
    auto container = platform::di::DiContainer::Create();
    // The bus has to be bound before the modules are installed, as the test module resolves it
    // inside InstallBindings.
    container->Bind<platform::di::SignalBus>().AsSingle();
    std::vector<std::shared_ptr<Core::Modules::IModuleInstaller>> modules{std::make_shared<ConfigsModuleInstaller>(),
                                                                          std::make_shared<ConfigsTestModule>()};
    Core::AppContext::VerifyModules(modules);
    Core::AppContext::InstallModules(*container, modules);
    container->ResolveRoots();
    container->Initialize();
    return container;
  }

  platform::testing::EngineHarness harness;
  testing::TempFolder resources;
};

TEST_F(ConfigsStartupTest, FillsTheTestModulesObjectAndWritesTheCache) {
  auto container = Install();
  // The resource service is the only one here, so it fills both roles and its name appears twice.
  EXPECT_TRUE(harness.HasLog("RC: Using Resources Configs as main configs provider, Resources Configs as backup."));

  container->Resolve<platform::di::SignalBus>()->Fire<ConfigsTestStartUp>();
  const fs::path cacheFile = harness.dataPath() / "cache.dat";
  // Stops the test if the file never appears, because the checks below open and parse it.
  ASSERT_TRUE(harness.RunUntil([&] { return fs::exists(cacheFile); }, 60));

  auto tuning = container->Resolve<StartupTuning>();
  EXPECT_EQ(tuning->Wallet.coins, 250);
  // The asset holds "a<NEWLINE>b"; the marker has become a carriage return and line feed by the
  // time the field is filled.
  EXPECT_EQ(tuning->Wallet.note, "a\r\nb");
  // Must hold before the rows are indexed: one row from Level_1 and two from level_2.
  ASSERT_EQ(tuning->Levels.size(), 3u);
  EXPECT_EQ(tuning->Levels[0].name, "forest");
  EXPECT_EQ(tuning->Levels[2].id, 3);
  EXPECT_EQ(tuning->Levels[2].name, "unnamed");

  auto discovered = container->Resolve<IDiscoveredTuning>();
  // Exactly one call, so the discovered object is neither skipped nor filled twice.
  EXPECT_EQ(discovered->PostProcessCount(), 1);
  // Resolving by class and by interface must give one shared object; two instances would split the
  // count.
  EXPECT_EQ(container->Resolve<DiscoveredTuning>().get(), dynamic_cast<DiscoveredTuning*>(discovered.get()));

  const auto events = platform::vendors::AppAnalytics::Recorded();
  // Only the wallet asset carries a _meta block with a test name, so one event is expected
  // although several configs are applied.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ab_test_config_applied");

  std::ifstream in(cacheFile, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file is UTF-16 little-endian text and has to be decoded before the JSON parser can read
  // it.
  const auto json = nlohmann::ordered_json::parse(platform::json::DecodeUtf16Le(bytes));
  ASSERT_TRUE(json["configs"].contains("startup_wallet"));
  EXPECT_EQ(json["configs"]["startup_wallet"]["meta"]["abVariant"], "rich");
  // The merged list is cached as one entry under the prefix, not one per asset. The comma joining
  // the two arrays has no space after it, while spaces inside each array are kept.
  EXPECT_EQ(json["configs"]["level_"]["value"], "[{\"id\": 1, \"name\": \"forest\"},{\"id\": 2}, {\"id\": 3}]");
  EXPECT_TRUE(platform::PlayerPrefs::HasKey("_version"));
  // Other libraries' configuration objects are discovered too; their keys are not
  // among this test's texts. None of this test's keys may fail.
  for (const auto& error : harness.LogTexts(platform::LogLevel::Error)) {
    EXPECT_EQ(error.find("key startup_wallet"), std::string::npos) << error;
    EXPECT_EQ(error.find("key level_"), std::string::npos) << error;
  }
}

// Goes through the start-up twice with a changed wallet asset in between. The second container
// must see the new text, not what the first run loaded.
TEST_F(ConfigsStartupTest, TheSecondRunReadsTheCacheFileBack) {
  {
    auto container = Install();
    container->Resolve<platform::di::SignalBus>()->Fire<ConfigsTestStartUp>();
    ASSERT_TRUE(harness.RunUntil([&] { return fs::exists(harness.dataPath() / "cache.dat"); }, 60));
    container->Dispose();
  }
  // Without this the wait in the second run would succeed at once on the first run's file.
  fs::remove(harness.dataPath() / "cache.dat");
  // A cache entry that the texts do not hold any more still comes back from the file.
  WriteText(resources.path() / "Configs" / "startup_wallet.txt", R"({"coins": 5})");
  // Drops the assets already loaded, so that the rewritten wallet text is read from disk.
  platform::Resources::ClearCache();

  auto container = Install();
  container->Resolve<platform::di::SignalBus>()->Fire<ConfigsTestStartUp>();
  ASSERT_TRUE(harness.RunUntil([&] { return fs::exists(harness.dataPath() / "cache.dat"); }, 60));
  // 250 would mean a value left from the first run, and 1 would mean that the object was never
  // filled.
  EXPECT_EQ(container->Resolve<StartupTuning>()->Wallet.coins, 5);
}

TEST_F(ConfigsStartupTest, VerificationReportsAMissingCacheSettingsAsset) {
  // The fixture has already written this asset, so it is removed and the loaded assets are dropped
  // before verifying.
  fs::remove(resources.path() / "Settings" / "CacheSettings.json");
  platform::Resources::ClearCache();
  ConfigsModuleInstaller module;
  const auto result = module.Verify();
  EXPECT_FALSE(result.Verified);
  // Errors is optional and is dereferenced next, so the test has to stop here if it is empty.
  ASSERT_TRUE(result.Errors);
  EXPECT_EQ(*result.Errors,
            (std::vector<std::string>{"Please, add CacheSettings asset to Resources/Settings via Create menu "
                                      "(Cadmora/Configs/Cache/Settings)"}));
}

}  // namespace
}  // namespace Cadmora::Configs
