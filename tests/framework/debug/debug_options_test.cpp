/*
 * Checks debug options, whose values are kept in the player preferences under the option's name.
 * UpdateWith limits a new value to the range from Min to Max, stores it and reports it; Init takes
 * the stored value or else the default. The option lists depend on the build kind: a release build
 * drops what is added, a debug build keeps it and initialises it at once.
 */
#include <gtest/gtest.h>

#include "platform/core/application.h"

#include "framework/debug/debug_options.h"
#include "platform/core/player_prefs.h"
#include "platform/testing/engine_harness.h"

namespace Cadmora::Debug::DebugOptions {
namespace {

class DebugOptionsTest : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;  // a fresh data folder and preferences
};

// 5 is limited to 3 before it is stored or reported, so the option, the callback and the
// preferences agree. Likewise -1 ends as 0.
TEST_F(DebugOptionsTest, ARuntimeOptionAboveMaxStoresAndReportsMax) {
  RuntimeOption option;
  option.name = "Time Scale";
  option.Min = 0;
  option.Max = 3;
  std::vector<float> reported;
  option.OnValueChanged = [&](float v) { reported.push_back(v); };
  option.UpdateWith(5);
  EXPECT_EQ(option.Value, 3);
  EXPECT_EQ(reported, std::vector<float>{3});
  EXPECT_EQ(platform::PlayerPrefs::GetFloat("Time Scale"), 3);
  option.UpdateWith(-1);
  EXPECT_EQ(option.Value, 0);
}

// The first Init finds no key and takes the default 1; the second finds 0.5, which wins over both
// the default and the current value.
TEST_F(DebugOptionsTest, ARuntimeOptionStartsFromTheStoredValueElseTheDefault) {
  RuntimeOption option;
  option.name = "Panel alpha";
  option.Min = 0.01f;
  option.Max = 1;
  option.Default = 1;
  option.Init();
  EXPECT_EQ(option.Value, 1);
  platform::PlayerPrefs::SetFloat("Panel alpha", 0.5f);
  option.Init();
  EXPECT_EQ(option.Value, 0.5f);
}

struct ToggleCase {
  const char* name;
  // nullopt means that the key does not exist, which differs from a stored 0: with defaultValue
  // true the first gives on, the second off.
  std::optional<int> stored;
  bool defaultValue;
  bool expected;
};
class ToggleStart : public DebugOptionsTest, public ::testing::WithParamInterface<ToggleCase> {};

// Init reports the value exactly once, even when it equals the default, and writes it back as 1 or
// 0. A stored 2 does not count as on, so it is replaced by 0.
TEST_P(ToggleStart, FromTheStoredIntElseTheDefault) {
  if (GetParam().stored) platform::PlayerPrefs::SetInt("Enable saves", *GetParam().stored);
  ToggleOption option;
  option.name = "Enable saves";
  option.Default = GetParam().defaultValue;
  std::vector<bool> reported;
  option.OnValueChanged = [&](bool v) { reported.push_back(v); };
  option.Init();
  EXPECT_EQ(option.Value, GetParam().expected);
  EXPECT_EQ(reported, std::vector<bool>{GetParam().expected});
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Enable saves"), GetParam().expected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ToggleStart,
                         ::testing::Values(ToggleCase{"NoKeyDefaultOn", std::nullopt, true, true},
                                           ToggleCase{"NoKeyDefaultOff", std::nullopt, false, false},
                                           ToggleCase{"StoredZero", 0, true, false},
                                           ToggleCase{"StoredOne", 1, false, true},
                                           ToggleCase{"StoredTwoIsNotOn", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugOptionsTest, TheOptionListsKeepNothing) {
  platform::Application::OverrideBuild(platform::BuildKind::Release, platform::RuntimePlatform::Android);
  RuntimeOptions runtime;
  ToggleOptions toggles;
  runtime.AddOption(std::make_shared<RuntimeOption>());
  toggles.AddOption(std::make_shared<ToggleOption>());
  EXPECT_TRUE(runtime.Options().empty());
  EXPECT_TRUE(toggles.Options().empty());
  platform::Application::ClearBuildOverride();
}

TEST_F(DebugOptionsTest, ADebugBuildKeepsEachOptionAndAppliesItsStoredValue) {
  platform::Application::OverrideBuild(platform::BuildKind::Debug, platform::RuntimePlatform::Android);
  platform::PlayerPrefs::SetFloat("Speed", 2.5f);
  RuntimeOptions runtime;
  auto speed = std::make_shared<RuntimeOption>();
  speed->name = "Speed";
  speed->Max = 3;
  // Starts outside the expected values, so 2.5 proves that AddOption itself called the callback.
  float applied = -1;
  speed->OnValueChanged = [&](float v) { applied = v; };
  runtime.AddOption(speed);
  ASSERT_EQ(runtime.Options().size(), 1u);
  EXPECT_FLOAT_EQ(applied, 2.5f);
  // A null option is ignored, so the list still has one entry.
  runtime.AddOption(nullptr);
  EXPECT_EQ(runtime.Options().size(), 1u);
  platform::Application::ClearBuildOverride();
}

}  // namespace
}  // namespace Cadmora::Debug::DebugOptions
