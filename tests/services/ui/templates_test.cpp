// Every shipped window, panel and part template loads: its component types,
// fields and references are all known.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/testing/engine_harness.h"

namespace {

TEST(UiTemplates, EveryShippedTemplateLoadsWithoutAnError) {
  platform::testing::EngineHarness harness;
  const auto root = platform::Resources::Root();
  // "Debug Panel" is added by hand because the folder scan below looks only inside the three
  // folders.
  std::vector<std::string> paths{"Debug Panel"};
  for (const char* folder : {"UI", "DebugPanel", "DebugPanelParts"})
    for (auto& entry : std::filesystem::directory_iterator(root / folder))
      if (entry.path().extension() == ".json")
        paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
  // The loop below would pass on an empty list, so a floor on the count makes the test fail when
  // the folders hold too few templates.
  ASSERT_GE(paths.size(), 15u);
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    auto tree = platform::Resources::Load<platform::GameObject>(path);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name(), std::filesystem::path(path).filename().string());
  }
  // A load can log an error and still return a tree, so the log is read once after all of them.
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

}  // namespace
