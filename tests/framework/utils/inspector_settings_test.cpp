/*
 * Checks how a settings object finds its data: Create builds the derived type, loads the asset
 * named after the data type from the Settings folder, and runs OnLoaded only if that worked. Each
 * test chooses the outcome by writing the file or leaving it out, and the fixture collects log
 * entries to compare.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "framework/utils/inspector_settings.h"
#include "platform/core/resources.h"
#include "platform/reflect/reflector.h"
#include "platform/testing/temp_folder.h"

namespace Cadmora::Utils {
namespace {

struct InspectorProbeData : platform::Object {
  int speed = 1;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("speed", speed); }
};

class ProbeSettings final : public InspectorSettings<InspectorProbeData> {
 public:
  int loadedCalls = 0;

 protected:
  void OnLoaded() override { ++loadedCalls; }
};

class InspectorSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = platform::testing::UniqueTempFolder("inspector_settings_test");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Settings");
    platform::Resources::SetRoot(root);
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
    token = platform::Debug::AddSink([this](const platform::LogEntry& e) { log.push_back(e); });
  }
  void TearDown() override {
    platform::Debug::RemoveSink(token);
    platform::Resources::SetRoot({});
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::vector<platform::LogEntry> log;
  int token = 0;
};

TEST_F(InspectorSettingsTest, LoadsTheAssetNamedAfterTheTypeAndRunsOnLoaded) {
  // The temporary stream closes at the end of the statement, so the text is on disk before Create
  // reads it.
  std::ofstream(root / "Settings/InspectorProbeData.json") << R"({"speed": 7})";
  auto settings = InspectorSettings<InspectorProbeData>::Create<ProbeSettings>();
  ASSERT_TRUE(settings->Data);
  // 7 differs from the default of 1, so it must come from the file.
  EXPECT_EQ(settings->Data->speed, 7);
  EXPECT_EQ(settings->loadedCalls, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(InspectorSettingsTest, AMissingAssetLeavesDataEmptyAfterTheErrorLine) {
  auto settings = InspectorSettings<InspectorProbeData>::Create<ProbeSettings>();
  EXPECT_FALSE(settings->Data);
  EXPECT_EQ(settings->loadedCalls, 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Error while loading settings from path Settings/InspectorProbeData");
}

}  // namespace
}  // namespace Cadmora::Utils
