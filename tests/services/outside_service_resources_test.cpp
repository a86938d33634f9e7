// The outside services' settings resources are looked up under the services' own
// names at the top of the built-in resources, not beside the game's settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/resources.h"
#include "platform/testing/engine_harness.h"
#include "services/advertising/providers/applovin/app_lovin_max_settings.h"
#include "services/analytics/appsflyer/apps_flyer_settings.h"
#include "services/analytics/firebase/firebase_io_worker.h"

namespace {

// Each row puts one file into a root of its own, so a successful lookup can only have come from
// the path in that row.
struct ResourceCase {
  const char* file;  // written under an empty resources folder
  bool (*found)();
  bool expected;
};

// These three probes reduce each service's lookup to found or not found with one signature, so the
// table can hold them as plain function pointers.
bool FirebaseConfig() { return Cadmora::Analytics::FirebaseIoWorker().IsConfigExists(); }
bool AppsFlyer() { return Cadmora::Analytics::AppsFlyerSettings::Load() != nullptr; }
bool AppLovin() { return Cadmora::Advertising::ApplovinMax::AppLovinMaxSettings::Load() != nullptr; }

TEST(OutsideServiceResources, AreFoundUnderTheirOwnNamesAtTheTopOfTheResources) {
  const ResourceCase cases[] = {
      {"google-services.json", FirebaseConfig, true}, {"Settings/google-services.json", FirebaseConfig, false},
      {"AppsFlyerSettings.json", AppsFlyer, true},    {"Settings/AppsFlyerSettings.json", AppsFlyer, false},
      {"AppLovinMaxSettings.json", AppLovin, true},   {"Settings/AppLovinMaxSettings.json", AppLovin, false},
  };
  platform::testing::EngineHarness harness;
  // The root is shared by the whole process, so it is kept here and put back after the loop.
  const auto previous = platform::Resources::Root();
  int n = 0;
  for (const auto& c : cases) {
    auto root = harness.dataPath() / ("resources" + std::to_string(n++));
    // An output stream creates no folders; without this the file would silently not be written and
    // the rows expecting false would pass for the wrong reason.
    std::filesystem::create_directories(root / "Settings");
    std::ofstream(root / c.file) << "{}";
    platform::Resources::SetRoot(root);
    platform::Resources::ClearCache();
    EXPECT_EQ(c.found(), c.expected) << c.file;
  }
  platform::Resources::SetRoot(previous);
  platform::Resources::ClearCache();
}

// No root is set here, so the lookups use the resources in force once the harness is up.
TEST(OutsideServiceResources, TheShippedAttributionAndMediationSettingsAreFound) {
  platform::testing::EngineHarness harness;
  EXPECT_TRUE(AppsFlyer());
  EXPECT_TRUE(AppLovin());
}

}  // namespace
