/*
 * Checks the service that serves text assets from the Configs folder of Resources, using real
 * files in a temporary root. Most tests fetch through the wrapper directly and read keys and
 * values back; one goes through ConfigFetcher to show what it does to the keys.
 */
#include "services/configs/fetch/resources_configs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/resources.h"
#include "services/configs/config_errors.h"
#include "services/configs/fetch/config_fetcher.h"
#include "temp_folder.h"

namespace Cadmora::Configs {
namespace {

namespace fs = std::filesystem;

class ResourcesConfigsTest : public ::testing::Test {
 protected:
  ResourcesConfigsTest() { platform::Resources::SetRoot(folder.path()); }
  // Resets the static root while the folder still exists, as members are destroyed after this
  // body.
  ~ResourcesConfigsTest() override { platform::Resources::SetRoot({}); }
  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = folder.path() / "Configs" / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  testing::TempFolder folder;
};

TEST_F(ResourcesConfigsTest, ServesEveryTextAssetByNameInSortedOrder) {
  Write("b_second.txt", "2");
  Write("a_first.json", "1");
  ResourcesConfigWrapper wrapper;
  EXPECT_TRUE(wrapper.FetchAsync().IsCompletedSuccessfully());
  EXPECT_TRUE(wrapper.ApplyFetched());
  // The files were written in the opposite order, so the sorting is real. The argument matches
  // neither name, yet both keys come back.
  EXPECT_EQ(wrapper.GetKeys("ignored"), (std::vector<std::string>{"a_first", "b_second"}));
  EXPECT_EQ(wrapper.GetValue("b_second", "")->StringValue(), "2");
  EXPECT_THROW(wrapper.GetValue("missing", ""), KeyNotFoundException);
}

TEST_F(ResourcesConfigsTest, ReplacesTheNewLineMarker) {
  Write("text.txt", "{\"a\": \"one<NEWLINE>two\"}<NEWLINE>");
  ResourcesConfigWrapper wrapper;
  wrapper.FetchAsync().Wait();
  // The marker is replaced both inside a JSON string and after the closing brace, since the whole
  // text is treated alike.
  EXPECT_EQ(wrapper.GetValue("text", "")->StringValue(), "{\"a\": \"one\r\ntwo\"}\r\n");
}

// The extension is not part of the key, so both files claim "same" and the fetch fails instead of
// picking one.
TEST_F(ResourcesConfigsTest, TwoAssetsOfOneNameFailTheFetch) {
  Write("same.txt", "1");
  Write("same.json", "2");
  ResourcesConfigWrapper wrapper;
  EXPECT_TRUE(wrapper.FetchAsync().IsFaulted());
}

// Where file names ignore case, the second Write replaces the first file, and the expectations
// hold all the same.
TEST_F(ResourcesConfigsTest, NamesThatDifferInCaseBecomeOneKeyWithTheLaterText) {
  Write("Level_1.txt", "[\"upper\"]");
  Write("level_1.txt", "[\"lower\"]");
  auto fetcher = std::make_shared<ConfigFetcher>();
  fetcher->SetServiceWrapper(ResourcesConfigs().CreateWrapper());
  // The resource fetch completes at once, so the fetcher is loaded when this returns.
  fetcher->StartFetching();
  ASSERT_TRUE(fetcher->IsLoaded());
  EXPECT_EQ(fetcher->GetAllConfigPairs().size(), 1u);
  EXPECT_EQ(fetcher->GetConfigOf("LEVEL_1"), "[\"lower\"]");  // "level_1" sorts after "Level_1"
}

TEST(ResourcesConfigsProviderTest, NameAndPriority) {
  ResourcesConfigs provider;
  EXPECT_EQ(provider.Name(), "Resources Configs");
  EXPECT_EQ(provider.Priority(), 0);
  // Both wrappers live until the comparison ends, so different addresses do mean two objects.
  EXPECT_NE(provider.CreateWrapper(), provider.CreateWrapper());
}

}  // namespace
}  // namespace Cadmora::Configs
