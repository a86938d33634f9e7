/*
 * Checks how ConfigCache fetches, keeps and replaces configs. A lookup asks the provider once,
 * splits the leading meta from the value and stores both, and later lookups are served from the
 * store. GetOrUpdateConfig consults the provider again and lets the replacement rules choose
 * between the cached and the fresh entry. The scripted provider lets a test change a text between
 * two lookups and count how often it was asked.
 */
#include "services/configs/cache/config_cache.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_version_provider.h"
#include "log_capture.h"
#include "services/configs/config_errors.h"

namespace Cadmora::Configs {
namespace {

using platform::LogLevel;

// A provider whose texts the test changes between lookups.
class ScriptedProvider : public IConfigProvider {
 public:
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> multiTexts;
  // Raised before the lookup in both methods, so failed requests count as well.
  int calls = 0;

  std::string GetConfigOf(std::string_view key) override {
    ++calls;
    auto it = texts.find(std::string(key));
    if (it == texts.end()) throw KeyNotFoundException("no " + std::string(key));
    return it->second;
  }
  std::string GetMultiConfigOf(std::string_view key) override {
    ++calls;
    // A prefix that was not scripted throws std::out_of_range from at.
    return multiTexts.at(std::string(key));
  }
};

class ConfigCacheTest : public ::testing::Test {
 protected:
  ConfigCacheTest() {
    provider = std::make_shared<ScriptedProvider>();
    cache.MetaExtractor = std::make_shared<MetaExtractor>();
    cache.VersionProvider = std::make_shared<testing::FakeVersionProvider>(AppVersion(1, 0, 0), false);
    cache.Provider = provider;
    cache.Initialize();
  }

  testing::LogCapture log;
  std::shared_ptr<ScriptedProvider> provider;
  ConfigCache cache;
};

TEST_F(ConfigCacheTest, GetConfigStoresTheFirstFetchAndThenAnswersFromTheCache) {
  provider->texts["wallet"] = "_meta:{\"abTestName\":\"test\",\"abVariant\":\"b\"}{\"coins\":5}";
  auto first = cache.GetConfig("wallet", false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, "{\"coins\":5}");
  EXPECT_EQ(first->meta.abVariant, "b");

  // The changed text must stay unseen: the second lookup still gives 5 coins and the provider has
  // been called only once.
  provider->texts["wallet"] = "{\"coins\":9}";
  EXPECT_EQ(cache.GetConfig("wallet", false)->value, "{\"coins\":5}");
  EXPECT_EQ(provider->calls, 1);
}

TEST_F(ConfigCacheTest, KeysAreCaseSensitive) {
  provider->texts["Level_1"] = "[1]";
  EXPECT_TRUE(cache.GetConfig("Level_1", false));
  // The lower-case key matches neither the cached entry nor the provider's case-sensitive map, so
  // the fetch throws and the result is empty.
  EXPECT_FALSE(cache.GetConfig("level_1", false));
}

TEST_F(ConfigCacheTest, AFetchFailureIsLoggedAndGivesNone) {
  EXPECT_FALSE(cache.GetConfig("absent", false));
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Failed to fetch config from provider: absent"}));
  EXPECT_EQ(log.Texts(LogLevel::Exception).size(), 1u);
}

TEST_F(ConfigCacheTest, AnEmptyTextGivesNone) {
  provider->texts["blank"] = "";
  EXPECT_FALSE(cache.GetConfig("blank", false));
}

TEST_F(ConfigCacheTest, ABadMetaKeepsTheWholeTextWithADefaultMeta) {
  const std::string text = "_meta: [1]";
  provider->texts["broken"] = text;
  auto config = cache.GetConfig("broken", false);
  ASSERT_TRUE(config);
  // The value keeps the "_meta:" prefix too, because nothing is cut off when the meta cannot be
  // read.
  EXPECT_EQ(config->value, text);
  EXPECT_EQ(config->meta.type, "forever");
  EXPECT_EQ(
      log.Texts(LogLevel::Error),
      (std::vector<std::string>{"Failed to parse config with key: broken. Please check that config has valid meta "
                                "or no meta at all.\n" +
                                text}));
}

TEST_F(ConfigCacheTest, GetOrUpdateReplacesOnlyWhenTheRulesSaySo) {
  provider->texts["k"] = "_meta:{\"priority\":1}\"one\"";
  EXPECT_EQ(cache.GetOrUpdateConfig("k", false), "\"one\"");

  provider->texts["k"] = "_meta:{\"priority\":0,\"type\":\"every_time\"}\"lower\"";
  EXPECT_EQ(cache.GetOrUpdateConfig("k", false), "\"one\"");  // lower priority keeps

  // The priorities are now equal at 1, so the type decides and every_time replaces. In the step
  // before, priority 0 lost to 1 before the type could matter.
  provider->texts["k"] = "_meta:{\"priority\":1,\"type\":\"every_time\"}\"every\"";
  EXPECT_EQ(cache.GetOrUpdateConfig("k", false), "\"every\"");
  EXPECT_EQ(cache.GetConfig("k", false)->value, "\"every\"");
}

TEST_F(ConfigCacheTest, MultiConfigAsksTheProviderForTheMerge) {
  provider->multiTexts["level_"] = "[1,2]";
  EXPECT_EQ(cache.GetMultiConfigOf("level_"), "[1,2]");
  EXPECT_EQ(cache.GetConfig("level_", true)->value, "[1,2]");
}

TEST_F(ConfigCacheTest, NeitherCachedNorProvidedFails) {
  EXPECT_THROW(cache.GetOrUpdateConfig("nowhere", false), KeyNotFoundException);
}

TEST_F(ConfigCacheTest, SerializeReplacesTheMapAndDeserializeCopiesIt) {
  CacheSave loaded;
  loaded.configs.Set("a", Config(ConfigMeta(), "1"));
  // Serialize moves data from the save into the cache, and Deserialize hands it back out. The zero
  // provider calls below prove that "a" came from the save.
  cache.Serialize(loaded);
  EXPECT_EQ(cache.GetConfig("a", false)->value, "1");
  EXPECT_EQ(provider->calls, 0);

  CacheSave saved = cache.Deserialize();
  // Adding "b" changes only the returned save, so a fresh Deserialize still holds one entry.
  saved.configs.Set("b", Config(ConfigMeta(), "2"));
  EXPECT_EQ(cache.Deserialize().configs.size(), 1u);
}

}  // namespace
}  // namespace Cadmora::Configs
