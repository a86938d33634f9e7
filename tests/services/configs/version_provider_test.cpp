/*
 * Runs a version provider against a preference store that may already hold a version, then checks
 * what it reports and what it leaves stored. The fixture points the persistent data path at a
 * temporary folder and wipes the preferences afterwards, since both are shared by the whole
 * process and would leak into the next case. A provider gives its answers after Initialize, which
 * also writes the running version, so the order of the Initialize calls decides what a later
 * provider sees.
 */
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/core/player_prefs.h"
#include "services/configs/cache/version_provider.h"
#include "temp_folder.h"

namespace Cadmora::Configs {
namespace {

class VersionProviderTest : public ::testing::Test {
 protected:
  VersionProviderTest() { platform::SetPersistentDataPath(folder.path()); }
  ~VersionProviderTest() override {
    // The folder is a member and outlives this body, so it still exists while the preferences are
    // deleted.
    platform::PlayerPrefs::DeleteAll();
    platform::SetPersistentDataPath({});
  }
  testing::TempFolder folder;
};

struct VersionCase {
  const char* name;
  const char* stored;  // nullptr: no preference yet
  const char* running;
  bool isNew;
};

class VersionProviderCases : public VersionProviderTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionProviderCases, ComparesWithTheStoredVersionAndStoresTheRunningOne) {
  const auto& c = GetParam();
  if (c.stored) platform::PlayerPrefs::SetString("_version", c.stored);

  VersionProvider provider(c.running);
  provider.Initialize();

  EXPECT_EQ(provider.IsNewVersion(), c.isNew) << c.name;
  EXPECT_EQ(provider.CurrentVersion(), VersionProvider::Parse(c.running)) << c.name;
  EXPECT_EQ(platform::PlayerPrefs::GetString("_version"), c.running) << c.name;
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("local:_version")) << c.name;
}

// "1.1" reads as 1.1.0 and beats 1.0.9 on the minor piece. "garbage" has no numeric piece and
// counts as 0.0.0, just below 0.0.1. A downgrade is not new, yet the lower version is still
// stored.
INSTANTIATE_TEST_SUITE_P(Runs, VersionProviderCases,
                         ::testing::Values(VersionCase{"first_run", nullptr, "1.0.0", true},
                                           VersionCase{"same_version", "1.0.0", "1.0.0", false},
                                           VersionCase{"higher_version", "1.0.9", "1.1", true},
                                           VersionCase{"stored_higher", "2.0.0", "1.5.0", false},
                                           VersionCase{"unreadable_stored", "garbage", "0.0.1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersionProviderTest, TheNextRunIsNoLongerNew) {
  VersionProvider first("3.1.0");
  first.Initialize();
  VersionProvider second("3.1.0");
  second.Initialize();
  EXPECT_TRUE(first.IsNewVersion());
  EXPECT_FALSE(second.IsNewVersion());
}

TEST_F(VersionProviderTest, DefaultsToTheApplicationVersion) {
  VersionProvider provider;
  provider.Initialize();
  EXPECT_EQ(provider.CurrentVersion(), VersionProvider::Parse(platform::PlayerPrefs::GetString("_version")));
}

}  // namespace
}  // namespace Cadmora::Configs
