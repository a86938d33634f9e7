/*
 * Checks how the configuration module picks its services and its source of values, without
 * installing anything. ChooseProviders turns a list of providers into a main and a backup, and
 * ChoosePrimary then takes such a pair, the optional cache settings and two candidate value
 * sources and returns one of them. The first is tested with stub providers and pointer
 * comparisons, the second with a table of cases.
 */
#include "services/configs/module/configs_module_installer.h"

#include <gtest/gtest.h>

#include "dictionary_provider.h"
#include "services/configs/fetch/resources_configs.h"

namespace Cadmora::Configs {
namespace {

// Stands in for a service where only its name and priority matter. CreateWrapper gives null, so an
// instance can be chosen but can't fetch anything.
class NamedProvider : public IConfigServiceProvider {
 public:
  NamedProvider(std::string name, int priority) : name_(std::move(name)), priority_(priority) {}
  std::string Name() const override { return name_; }
  int Priority() const override { return priority_; }
  std::shared_ptr<IConfigServiceWrapper> CreateWrapper() override { return nullptr; }

 private:
  std::string name_;
  int priority_;
};

using Providers = std::vector<std::shared_ptr<IConfigServiceProvider>>;

TEST(ConfigsModuleInstallerTest, MainIsTheFirstHighestAndBackupTheFirstLowest) {
  auto low = std::make_shared<NamedProvider>("low", 0);
  auto high1 = std::make_shared<NamedProvider>("high1", 5);
  auto high2 = std::make_shared<NamedProvider>("high2", 5);
  auto low2 = std::make_shared<NamedProvider>("low2", 0);
  // Both ends have a tie: 5 for high1 and high2, 0 for low and low2. List order settles each one,
  // so high1 and low win.
  const auto choice = ConfigsModuleInstaller::ChooseProviders(Providers{low, high1, high2, low2});
  EXPECT_EQ(choice.main, high1);
  EXPECT_EQ(choice.backup, low);
}

TEST(ConfigsModuleInstallerTest, OneServiceIsBothMainAndBackup) {
  auto only = std::make_shared<ResourcesConfigs>();
  const auto choice = ConfigsModuleInstaller::ChooseProviders(Providers{only});
  EXPECT_EQ(choice.main, only);
  EXPECT_EQ(choice.backup, only);
}

TEST(ConfigsModuleInstallerTest, NoServiceFailsTheInstallation) {
  try {
    ConfigsModuleInstaller::ChooseProviders({});
    // Reached only if nothing was thrown. The try block is used so that the exact message can be
    // compared too.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "No service providers for Cadmora.Configs. There should be at lease Resource service provider.");
  }
}

struct PrimaryCase {
  const char* name;
  const char* mainName;
  const char* backupName;
  std::optional<bool> cacheEnabled;  // none: no settings asset
  bool cacheIsPrimary;
};

class ChoosePrimaryTest : public ::testing::TestWithParam<PrimaryCase> {};

TEST_P(ChoosePrimaryTest, PicksTheCacheOnlyForTwoNamedServicesWithTheCacheEnabled) {
  const auto& c = GetParam();
  // Two separate objects are made even when the names match, so the "a", "a" case shows that names
  // count, not object identity.
  ConfigsModuleInstaller::ProviderChoice choice{std::make_shared<NamedProvider>(c.mainName, 1),
                                                std::make_shared<NamedProvider>(c.backupName, 0)};
  auto fetcher = std::make_shared<testing::DictionaryProvider>();
  auto cache = std::make_shared<testing::DictionaryProvider>();
  std::optional<CacheSettings> settings;
  if (c.cacheEnabled) {
    settings.emplace();
    settings->isCacheEnabled = *c.cacheEnabled;
  }
  // A missing settings asset is passed as a null pointer, which must act like a disabled cache.
  auto primary = ConfigsModuleInstaller::ChoosePrimary(choice, settings ? &*settings : nullptr, fetcher, cache);
  EXPECT_EQ(primary == cache, c.cacheIsPrimary) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoosePrimaryTest,
                         ::testing::Values(PrimaryCase{"same_names_enabled", "a", "a", true, false},
                                           PrimaryCase{"two_names_enabled", "a", "b", true, true},
                                           PrimaryCase{"two_names_disabled", "a", "b", false, false},
                                           PrimaryCase{"two_names_no_settings", "a", "b", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigsModuleInstallerTest, DeclaresItself) {
  ConfigsModuleInstaller module;
  EXPECT_EQ(module.Name(), "Cadmora.Configs");
  EXPECT_EQ(module.priority(), Core::Priority::High);
  EXPECT_EQ(module.SupportedBuildType(), Core::BuildType::Any);
  EXPECT_NE(module.ModuleInitializer(), nullptr);
  EXPECT_NE(module.ModuleInitializer(), module.ModuleInitializer());  // a new one per read
}

}  // namespace
}  // namespace Cadmora::Configs
